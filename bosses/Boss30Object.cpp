/*
 * Runs a stage-30 boss as a state machine in which pattern index and state code are the same
 * number. Init fills the pattern list and the motions and enters index 1. From then on
 * preBossProcess launches the guards, steps the motion and decides when a state ends,
 * PatternChange sets up the next state, and afterBossProcess turns gravity type and speed into
 * movement. The two process methods talk through m_nGravityType: the rise is stopped in the second
 * and noticed by the first. HitObject cuts in by knocking the boss out of its air states.
 */
#include "bosses/Boss30Object.h"

#include <cstdlib>

#include "core/SoundManager.h"
#include "engine/Timing.h"
#include "map/MapManager.h"

namespace {

// The values double as pattern indexes and as rows of kMotions, so a new code needs a row there
// and a new kCodeCount. The jumps counted from the end of the list (- 4 knocked, - 3 turn, - 1 fly
// off) rest on this order too.
enum enCode {
    CODE_APPEAR = 1,
    CODE_LAND,
    CODE_WAIT,
    CODE_RISE,
    CODE_THROW,
    CODE_PAUSE,
    CODE_GLIDE,
    CODE_KNOCKED,
    CODE_TURN,
    CODE_DEFEATED,
    CODE_FLY_OFF
};

constexpr int kCodeCount = 12;  // the pattern list is 0-11: index and code are one number
constexpr int32_t kDisplaySprite = 78;
constexpr int32_t kPartSprites[] = {79, 80, 81, 82, 78};

// Motions by code: frames, all at delay01 but for the plain 0.2 s ones and motion 3.
enum enDelay { D0, D1, D2 };
struct sMotionRow {
    enDelay delay;
    int count;
    int frames[5];
};
// The row number is the code: row 5, CODE_THROW, shows frames 3 and 4 for delay01 each. States
// that end by loop count last that many passes, so the 8 throw passes take 16 times delay01.
constexpr sMotionRow kMotions[kCodeCount] = {
    {D0, 1, {0}},    {D0, 1, {7}},    {D1, 5, {7, 8, 9, 10, 11}},
    {D2, 1, {0}},    {D1, 2, {1, 2}}, {D1, 2, {3, 4}},
    {D1, 2, {3, 4}}, {D1, 2, {3, 4}}, {D1, 2, {5, 6}},
    {D1, 2, {3, 4}}, {D1, 2, {2, 7}}, {D1, 2, {7, 8}},
};

// The three throws of a throw pattern: at which pass of motion 5, with how many left, the
// kinds for facing left and right, and the floor the guard lands on.
struct sThrow {
    int loop;
    int left;
    enTransType leftKind;
    enTransType rightKind;
    int floor;
};
// SpawnGud finds the floor by the left column, so its values must stay distinct.
constexpr sThrow kThrows[] = {
    {2, 3, TRANS_BOSS30_01, TRANS_BOSS30_04, 5},
    {4, 2, TRANS_BOSS30_02, TRANS_BOSS30_05, 3},
    {6, 1, TRANS_BOSS30_03, TRANS_BOSS30_06, 1},
};
constexpr float kThrowBack = 44.0f;
constexpr int kThrowPasses = 8;
constexpr int kPausePasses = 2;
constexpr int kTurnPasses = 2;
constexpr int kDefeatPasses = 3;
constexpr float kDefeatSpeed = 300.0f;
constexpr float kFlyOffSpeed = 450.0f;
constexpr float kLowestFloor = 96.0f;

}  // namespace

CBoss30Object::CBoss30Object() : CBossCharObject("bos_30", "zwoptex/bos_30.plist", OBJECT_TAG_BOSS30) {
    m_bMove = false;
    // Of 12 patterns, 4 from the end is index 8, CODE_KNOCKED, the first one outside the regular
    // round. Index 3 is CODE_WAIT, where that round begins.
    m_nWrapFromEnd = 4;
    m_nRestartIndex = 3;
}

// The order matters: the record is read before its delays go into the motions, and PatternChange
// comes last because the state it enters needs the list, the parts and the motions. Without a
// display sprite Init returns before any of this.
void CBoss30Object::Init(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    CBossCharObject::Init(point, facing, type);
    if (!InitDisplaySprite(kDisplaySprite)) return;
    for (int code = 0; code < kCodeCount; ++code) m_vPattern.push_back(code);
    AddColourParts(kPartSprites);
    CBasicObject::Init(point, facing);
    ReadRecord(&CDBManager::GetBoss30DB, m_sBossInfo);

    StartMotions(0.0f);
    m_nPatternIndex = 1;
    const float delays[] = {0.2f, m_sBossInfo.delay01, m_sBossInfo.delay02};
    for (int motion = 0; motion < kCodeCount; ++motion)
        for (int i = 0; i < kMotions[motion].count; ++i)
            AddMotionFrame(motion, kMotions[motion].frames[i], delays[kMotions[motion].delay], TRANS_NONE);
    PatternChange(1);
}

// The position is the middle of the box, so the feet are 40 below it.
void CBoss30Object::SetCollistionRect() { m_rtCollision = engine::Rect(-20, -40, 40, 80); }

// Gravity is gathered in a local and stored at the end, which lets CODE_WAIT still read the old
// type. States that name none, such as CODE_LAND, CODE_GLIDE and CODE_KNOCKED, get GRAVITY_ON.
void CBoss30Object::PatternChange(int index) {
    m_nPatternIndex = index;
    const int code = Code();
    int gravity = GRAVITY_ON;
    switch (code) {
        case CODE_APPEAR:
            gravity = GRAVITY_NONE;
            // The boss facing right waits 2 s and the one facing left 1 s, so a pair facing each
            // other comes down one second apart.
            m_fIntroTime = m_eDirectionState == DIRECTION_RIGHT ? 2.0f : 1.0f;
            break;
        case CODE_WAIT: {
            gravity = m_nGravityType;
            // Half the waits are 2 s; the others 2 or 3 s: whole seconds, so the division is meant.
            const int r = std::rand();
            const int extraSeconds = r % 2 == 0 ? 0 : std::rand() % 20 / 10;
            m_fWaitLength = 2.0f + static_cast<float>(extraSeconds);
            SetDirectionState(GetPosition().x <= kFieldMiddle ? DIRECTION_RIGHT : DIRECTION_LEFT);
            break;
        }
        case CODE_RISE: gravity = GRAVITY_RISE; break;
        case CODE_THROW:
            m_nThrowsLeft = 3;
            gravity = GRAVITY_NONE;
            break;
        case CODE_PAUSE: gravity = GRAVITY_NONE; break;
        // The exact float compare can match because afterBossProcess stores this same sum in y at
        // the end of a rise, and the throw and the pause run without gravity.
        case CODE_GLIDE:
            // A glide from the rise height draws a new speed pair; one after a turn keeps it.
            if (GetPosition().y == m_sBossInfo.YEnd + m_pDefaultSprite->boundingBox().size.height / 2)
                m_nMoveSet = std::rand() % 4;
            break;
        case CODE_KNOCKED: m_fYSpeed = m_sBossInfo.YSSpd; break;
        case CODE_TURN:
            gravity = GRAVITY_NONE;
            ChangeDirectionState();
            break;
        case CODE_DEFEATED: {
            gravity = GRAVITY_NONE;
            m_fXSpeed = kDefeatSpeed;
            // The boss heads for the farther side, and the climb speed spreads YDead over that
            // flight. At x 450, right of the middle, the left side is 450 / 300 = 1.5 s away, so a
            // YDead of 150 gives 100 a second. Nothing moves yet: gravity is off, and
            // afterBossProcess changes x just for the glide and the fly-off.
            const float x = GetPosition().x;
            if (x <= kFieldMiddle) {
                m_fYSpeed = m_sBossInfo.YDead / ((kFieldWidth - x) / kDefeatSpeed);
                SetDirectionState(DIRECTION_RIGHT);
            } else {
                m_fYSpeed = m_sBossInfo.YDead / (x / kDefeatSpeed);
                SetDirectionState(DIRECTION_LEFT);
            }
            break;
        }
        case CODE_FLY_OFF:
            // UpdateMotion hides colours but never shows one, so the pink picture has to be
            // switched on here.
            SetSpriteVisible(m_pColour[PART_BLUE], false);
            SetSpriteVisible(m_pColour[PART_PINK], true);
            gravity = GRAVITY_RISE;
            break;
        default: break;
    }
    m_nGravityType = gravity;
    StateChange(code);
}

// The defeat keeps blue and the fly-off pink. The loop stops at 4, which leaves PART_CENTER as it
// is. The motion is stored first because GetMotionFrame gets no argument to tell it which one is
// meant.
void CBoss30Object::UpdateMotion(int motion) {
    m_nCurrentMotion = motion;
    const int hidden = motion == CODE_DEFEATED ? PART_BLUE : (motion == CODE_FLY_OFF ? PART_PINK : -1);
    if (hidden >= 0)
        for (int n = 0; n < 4; ++n)
            if (n != hidden) SetSpriteVisible(m_pColour[n], false);
    const int frame = GetMotionFrame().frame;
    for (CAnimationObject* part : m_pColour) part->SetDisplayFrame(frame);
}

void CBoss30Object::HitVisibleSprite(float dt) { PhaseFlash(dt, Code() == CODE_FLY_OFF ? -1 : PART_BLUE); }

void CBoss30Object::preBossProcess(float dt) {
    if (m_vParts.empty()) return;
    BeginFrame(dt);
    HitVisibleSprite(dt);

    // Frame 0 can last several ticks, so loop count and throws left must both fit. At loop count 2
    // with 3 left the first row matches; then 2 are left and no row fits before loop count 4.
    if (m_nCurrentMotion == CODE_THROW && m_nMotionFrameIndex == 0) {
        for (const sThrow& t : kThrows) {
            if (m_nMotionLoopCount != t.loop || m_nThrowsLeft != t.left) continue;
            SpawnGud(m_eDirectionState == DIRECTION_RIGHT ? t.rightKind : t.leftKind);
            // Counted down after SpawnGud, which reads m_nThrowsLeft for the floor and the sound.
            --m_nThrowsLeft;
            break;
        }
    }
    StepMotion();

    const bool standing = m_bCollBottom;
    switch (Code()) {
        case CODE_APPEAR:
            if (!HasPlayer()) return;
            m_fIntroTime -= dt;
            // The gravity test lets BeginFight run once: GRAVITY_ON, set here, closes the branch
            // for the ticks of the fall.
            if (engine::countdownEnded(m_fIntroTime) && m_nGravityType == GRAVITY_NONE) {
                m_fIntroTime = 0.0f;
                m_nGravityType = GRAVITY_ON;
                BeginFight();
            }
            if (standing) PatternChange(NextPattern());
            break;
        case CODE_LAND:
            if (m_nMotionLoopCount >= 1) PatternChange(NextPattern());
            break;
        case CODE_WAIT:
            m_fWaitTime += dt;
            if (engine::timeReached(m_fWaitTime, m_fWaitLength)) {
                PatternChange(NextPattern());
                m_fWaitTime = 0.0f;
            }
            break;
        case CODE_RISE:
            // afterBossProcess switches gravity off on reaching the top, and that ends the rise.
            if (m_nGravityType == GRAVITY_NONE) PatternChange(NextPattern());
            break;
        case CODE_THROW:
            if (m_nMotionLoopCount >= kThrowPasses) PatternChange(NextPattern());
            break;
        case CODE_PAUSE:
            if (m_nMotionLoopCount >= kPausePasses) PatternChange(NextPattern());
            break;
        case CODE_GLIDE:
            // The floor is tested before the walls, so a boss that reaches both in a corner ends
            // its glide instead of turning. 12 - 3 is index 9, CODE_TURN.
            if (standing) PatternChange(NextPattern());
            else if (TouchesSide()) PatternChange(GetPatternCount() - 3);
            break;
        case CODE_KNOCKED:
            if (standing) PatternChange(CODE_WAIT);
            break;
        case CODE_TURN:
            // Goes back by code, since the index after the turn is CODE_DEFEATED.
            if (m_nMotionLoopCount >= kTurnPasses) PatternChange(CODE_GLIDE);
            break;
        case CODE_DEFEATED:
            if (m_nMotionLoopCount >= kDefeatPasses) PatternChange(GetPatternCount() - 1);
            break;
        case CODE_FLY_OFF:
            // The first touch replaces the speeds computed at the defeat with 450 both ways.
            // m_bDead waits until the boss is as high as the field, while GetBossDead is true from
            // the defeat on.
            if (TouchesSide()) {
                ChangeDirectionState();
                m_fXSpeed = m_fYSpeed = kFlyOffSpeed;
            }
            if (!m_bDead && m_ptCurPosition.y >= kFieldHeight) m_bDead = true;
            break;
        default: break;
    }
}

void CBoss30Object::afterBossProcess(float dt) {
    if (m_vParts.empty()) return;
    const sBoss30Info& info = m_sBossInfo;
    const int code = Code();
    // Appear, rise and glide reload their speed here; the other states move with what
    // PatternChange or an earlier state left in m_fYSpeed.
    if (code == CODE_APPEAR) m_fYSpeed = info.YSSpd;
    if (code == CODE_RISE) m_fYSpeed = info.YUpSpd;
    if (code == CODE_GLIDE) {
        const float xs[] = {info.XMvSpd1, info.XMvSpd2, info.XMvSpd3, info.XMvSpd4};
        const float ys[] = {info.YMvSpd1, info.YMvSpd2, info.YMvSpd3, info.YMvSpd4};
        m_fXSpeed = xs[m_nMoveSet & 3];
        m_fYSpeed = ys[m_nMoveSet & 3];
    }
    float& y = m_ptCurPosition.y;
    if (m_nGravityType == GRAVITY_ON) {
        y -= m_fYSpeed * dt;
    } else if (m_nGravityType == GRAVITY_RISE) {
        y += m_fYSpeed * dt;
        const float top = info.YEnd + m_pDefaultSprite->boundingBox().size.height / 2;
        // The cap is tied to CODE_RISE because the fly-off also uses GRAVITY_RISE and has to climb
        // past this height.
        if (code == CODE_RISE && y >= top) {
            y = top;
            m_nGravityType = GRAVITY_NONE;
        }
    }
    if (code == CODE_GLIDE || code == CODE_FLY_OFF)
        m_ptCurPosition.x += (m_eDirectionState == DIRECTION_RIGHT ? m_fXSpeed : -m_fXSpeed) * dt;
    SetPosition(m_ptCurPosition, false);
}

// The fire point is mirrored by facing, and facing right it is also set 44 back: at x 400 with
// FireX01 60 the guard starts at 416, facing left at 340.
void CBoss30Object::SpawnGud(enTransType trans) {
    const engine::Vec2 at = GetPosition();
    const sBoss30Info& info = m_sBossInfo;
    const engine::Vec2 from = m_eDirectionState == DIRECTION_RIGHT
                                  ? engine::Vec2(at.x + info.FireX01 - kThrowBack, at.y + info.FireY01)
                                  : engine::Vec2(at.x - info.FireX01, at.y + info.FireY01);
    int floor = 1;
    for (const sThrow& t : kThrows)
        if (t.left == m_nThrowsLeft) floor = t.floor;
    CSingleton<CObjectManager>::GetSingleton()->SpawnGud(from, MONSTER_GUD30, floor, trans, m_eDirectionState);
    if (m_nThrowsLeft == 3) PlayEffect(FX_BOSS3_ENEMY);
}

// With the box bottom at -40 the limit is 96 + 40 = 136, the position at which the feet reach 96.
bool CBoss30Object::GetTileCollstion(const sTileObjectInfo* /*tile*/) const {
    // Only the lowest floor: the boss passes through every higher platform.
    return GetPosition().y <= kLowestFloor - m_rtCollision.origin.y;
}

bool CBoss30Object::GetBossDead() const { return Code() == CODE_DEFEATED || Code() == CODE_FLY_OFF; }

void CBoss30Object::HitObject(CBasicObject* other) {
    if (m_vParts.empty()) return;
    const int code = Code();
    if (code == CODE_APPEAR) return;
    bool beaten = false;
    if (!TakeHit(other, beaten)) return;
    // Codes 4 to 7 are the air states, and 12 - 4 = 8 is CODE_KNOCKED. A hit survived while
    // landing, waiting, knocked or turning changes no pattern here.
    if (m_nHP >= 1 && code >= CODE_RISE && code <= CODE_GLIDE) PatternChange(GetPatternCount() - 4);
    HitPointLost(beaten, 3000, FX_BOSS3_DEATH);
    PlayEffect(FX_BOSS3_SNOW);
}
