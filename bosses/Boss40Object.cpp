/*
 * Drives a stage-40 boss through a fixed list of state codes. The pattern index is a position in
 * that list and Code() gives the state found there, so PatternChange must be given indexes, not
 * codes. preBossProcess launches bombs, steps the motion and moves on when the state's goal is
 * met; afterBossProcess moves the body and restarts the walking motion after a full stride. The
 * look states store a landing in m_ptJumpEndPosition for a later CODE_JUMP, so the list must hold
 * a look before each jump.
 */
#include "bosses/Boss40Object.h"

#include "core/SoundManager.h"
#include "engine/Timing.h"
#include "map/MapManager.h"

namespace {

// The values are rows of kMotions as well as entries of the pattern lists, so both must follow a
// change here.
enum enCode {
    CODE_NONE = 0,
    CODE_APPEAR,
    CODE_THROW,
    CODE_WALK,
    CODE_LOOK_UP,
    CODE_LOOK_AHEAD,
    CODE_TURN,
    CODE_JUMP,
    CODE_FALL,
    CODE_DEFEAT_HOP,
    CODE_FALL_OUT
};

// Init enters index 1, the appearance. The length of this list is what makes kDefaultRestart 2.
constexpr int kLead[] = {0, 1};
// Played once by the boss facing left.
constexpr int kOpening[] = {2, 3, 8, 6, 2, 3, 8, 3, 6, 2, 4, 7, 5, 6, 2, 7, 3, 6, 2, 3, 8, 4, 7, 3, 6};
// A 3 is followed by 8 where the walk is to end at an edge and by 6 where it is to end at a wall,
// so the order has to fit the platforms. In 5, 6, 2, 7 the boss finds a landing, turns and throws
// before it jumps. 9 and 10 must stay last, because the fall-out is reached as GetPatternCount() -
// 1.
constexpr int kCommon[] = {2, 3, 8, 6, 2, 3, 8, 3, 6, 2, 3, 8, 6, 2, 3, 8, 3, 6, 2, 3, 6, 2, 4, 7,
                           5, 6, 2, 7, 3, 6, 2, 4, 7, 5, 6, 2, 7, 3, 6, 2, 3, 8, 4, 7, 3, 6, 9, 10};

constexpr int32_t kDisplaySprite = 83;
constexpr int32_t kPartSprites[] = {84, 85, 86, 87, 83};

// Motions by code: frame at a step length (the record's delays by number; 0 the plain
// 0.2 s, -1 the 100-s stride step that ends by distance).
enum enDelay { D_PLAIN, D01, D04, D05, D06, D07, D08, D_STRIDE };
struct sStep {
    int frame;
    enDelay delay;
};
struct sMotionRow {
    int count;
    sStep steps[8];
};
// Row 2 runs from frame 4 up to 7 and back, and one pass of its eight steps is the whole throw
// state.
constexpr sMotionRow kMotions[] = {
    {1, {{0, D_PLAIN}}},
    {1, {{0, D_PLAIN}}},
    {8, {{0, D01}, {4, D05}, {5, D06}, {6, D07}, {7, D08}, {6, D07}, {5, D06}, {4, D05}}},
    {2, {{0, D01}, {1, D_STRIDE}}},
    {2, {{0, D01}, {1, D_STRIDE}}},
    {2, {{0, D01}, {1, D_STRIDE}}},
    {1, {{3, D04}}},
    {1, {{2, D_PLAIN}}},
    {1, {{2, D_PLAIN}}},
    {1, {{2, D_PLAIN}}},
    {1, {{2, D_PLAIN}}},
};
constexpr float kStrideStep = 100.0f;
constexpr int kBombStep = 4;  // the step of motion 2 that shows frame 7
constexpr int kBombs = 2;
constexpr float kBombBack = 44.0f;
constexpr int kDefaultRestart = 2;

bool IsStride(int code) { return code == CODE_WALK || code == CODE_LOOK_UP || code == CODE_LOOK_AHEAD; }

}  // namespace

CBoss40Object::CBoss40Object() : CBossCharObject("bos_40", "zwoptex/bos_40.plist", OBJECT_TAG_BOSS40) {
    m_bMove = false;
    // Two from the end is the 9, the defeat hop, whichever way the boss faces, since kCommon
    // closes both lists.
    m_nWrapFromEnd = 2;
    m_nRestartIndex = kDefaultRestart;
}

void CBoss40Object::Init(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    CBossCharObject::Init(point, facing, type);
    if (!InitDisplaySprite(kDisplaySprite)) return;
    m_vPattern.assign(std::begin(kLead), std::end(kLead));
    if (facing == DIRECTION_LEFT) {
        m_vPattern.insert(m_vPattern.end(), std::begin(kOpening), std::end(kOpening));
        // Must be read after the opening is added and before kCommon is. It gives 2 + 25 = 27, the
        // first entry of kCommon, in a list of 75, so a restart there skips the opening. Facing
        // right the list has 50 entries and the restart stays at 2.
        m_nRestartIndex = GetPatternCount();
    }
    m_vPattern.insert(m_vPattern.end(), std::begin(kCommon), std::end(kCommon));

    AddColourParts(kPartSprites);
    CBasicObject::Init(point, facing);
    ReadRecord(&CDBManager::GetBoss40DB, m_sBossInfo);

    StartMotions(kIntroTime);
    m_nPatternIndex = 1;
    const sBoss40Info& info = m_sBossInfo;
    const float delays[] = {0.2f,         info.delay01, info.delay04, info.delay05,
                            info.delay06, info.delay07, info.delay08, kStrideStep};
    for (int motion = 0; motion < static_cast<int>(sizeof kMotions / sizeof kMotions[0]); ++motion)
        for (int i = 0; i < kMotions[motion].count; ++i)
            AddMotionFrame(motion, kMotions[motion].steps[i].frame, delays[kMotions[motion].steps[i].delay],
                           TRANS_NONE);
    PatternChange(1);
}

// The feet are 72 below the position and the top of the box 24 above it. Landings are heights for
// the feet, so code that compares the two has to bring in origin.y.
void CBoss40Object::SetCollistionRect() { m_rtCollision = engine::Rect(-30, -72, 60, 96); }

void CBoss40Object::PatternChange(int index) {
    m_nPatternIndex = index;
    const int code = Code();
    switch (code) {
        case CODE_APPEAR: m_nGravityType = GRAVITY_NONE; break;
        case CODE_THROW:
            m_nBombsLeft = kBombs;
            m_nGravityType = GRAVITY_ON;
            break;
        case CODE_WALK:
        case CODE_LOOK_UP:
        case CODE_LOOK_AHEAD:
            // Strides are measured from here; without this the first one would count from where an
            // earlier walk stopped.
            m_ptStrideStart = GetPosition();
            m_nGravityType = GRAVITY_ON;
            break;
        case CODE_JUMP: m_nGravityType = GRAVITY_RISE; break;
        case CODE_DEFEAT_HOP:
            m_nGravityType = GRAVITY_RISE;
            m_bTileCollision = false;
            m_ptJumpStartPosition = GetPosition();
            // The end is a height for the feet, like a landing from the map. From y 200 it is 200
            // - 72 + 97 = 225, which the feet reach when the position is at 297, a rise of 97.
            m_ptJumpEndPosition =
                engine::Vec2(m_ptJumpStartPosition.x,
                             m_ptJumpStartPosition.y + m_rtCollision.origin.y + static_cast<float>(GetJumpHeight()));
            // Set as the hop begins, so the boss already counts as dead while it is still moving.
            m_bDead = true;
            break;
        case CODE_FALL_OUT:
            m_pDefaultSprite->setFlipY(true);
            for (CAnimationObject* part : m_pColour)
                if (part != nullptr && part->GetDefaultSprite() != nullptr) part->GetDefaultSprite()->setFlipY(true);
            m_nGravityType = GRAVITY_ON;
            break;
        default: m_nGravityType = GRAVITY_ON; break;
    }
    StateChange(code);
}

// In the two defeat motions the gray picture alone gets the frame, and PART_CENTER is left
// untouched.
void CBoss40Object::UpdateMotion(int motion) {
    m_nCurrentMotion = motion;
    const int frame = GetMotionFrame().frame;
    if (motion == CODE_DEFEAT_HOP || motion == CODE_FALL_OUT) {
        for (int n = PART_GREEN; n <= PART_PINK; ++n) SetSpriteVisible(m_pColour[n], false);
        m_pColour[PART_GRAY]->SetDisplayFrame(frame);
        return;
    }
    for (CAnimationObject* part : m_pColour) part->SetDisplayFrame(frame);
}

void CBoss40Object::HitVisibleSprite(float dt) { PhaseFlash(dt, PART_GRAY); }

void CBoss40Object::preBossProcess(float dt) {
    if (m_vParts.empty()) return;
    BeginFrame(dt);
    HitVisibleSprite(dt);

    // The two bombs leave at one half and three quarters of the step showing frame 7.
    if (m_nCurrentMotion == CODE_THROW && m_nMotionFrameIndex == kBombStep) {
        // With a step of 0.4 s the bombs leave at 0.2 and 0.3 s. The bombs-left test makes each
        // time fire once, and a tick that passes both times launches just one bomb. All this comes
        // before StepMotion, which can move on from the step.
        const float q = GetMotionFrame().delay / 4;
        if ((engine::timeReached(m_fMotionTime, 2 * q) && m_nBombsLeft == 2) ||
            (engine::timeReached(m_fMotionTime, 3 * q) && m_nBombsLeft == 1)) {
            SpawnGud(TRANS_BOSS40_01);
            --m_nBombsLeft;
        }
    }
    StepMotion();

    const bool standing = m_bCollBottom;
    const float bodyBottom = m_ptCurPosition.y + m_rtCollision.origin.y;
    // The gravity test ends this with the landing: the branches that use it set GRAVITY_ON, so it
    // cannot hold twice in one jump.
    auto landed = [&]() { return m_ptJumpEndPosition.y <= bodyBottom && m_nGravityType == GRAVITY_RISE; };
    CMapManager* maps = CSingleton<CMapManager>::GetSingleton();
    switch (Code()) {
        case CODE_APPEAR:
            if (!HasPlayer()) return;
            m_fIntroTime -= dt;
            if (engine::countdownEnded(m_fIntroTime)) {
                m_fIntroTime = 0.0f;
                m_nGravityType = GRAVITY_ON;
                BeginFight();
            }
            if (standing) PatternChange(NextPattern());
            break;
        case CODE_THROW:
            if (m_nMotionLoopCount >= 1) PatternChange(NextPattern());
            break;
        case CODE_WALK:
            // Losing the floor and touching a wall both end the walk. Whether a fall or a turn
            // follows is up to the list, not to which of the two happened.
            if (!standing || m_bCollLeft || m_bCollRight) PatternChange(NextPattern());
            break;
        case CODE_LOOK_UP:
        case CODE_LOOK_AHEAD: {
            engine::Vec2 landing;
            const enJumpDirection kind = Code() == CODE_LOOK_UP ? JUMP_DIR_UP : JUMP_DIR_FRONT;
            // Asked on every tick of the look states, so the boss strides on until the map finds a
            // landing. The result outlives this state and still serves when a turn and a throw
            // come before the jump.
            if (maps->GetJumpDirection(this, kind, landing, false)) {
                m_ptJumpStartPosition = GetPosition();
                m_ptJumpEndPosition = landing;
                PatternChange(NextPattern());
            }
            break;
        }
        case CODE_TURN:
            if (m_nMotionLoopCount >= 1) {
                // Turned when the pass is over but before the next pattern is entered, so a walk
                // or throw that follows uses the new facing.
                ChangeDirectionState();
                PatternChange(NextPattern());
            }
            break;
        case CODE_JUMP:
            if (landed()) {
                // Takes back any overshoot so that the feet are exactly at the landing height.
                // GRAVITY_ON then makes tiles count again, and the state lasts until the boss
                // stands.
                m_ptCurPosition.y = m_ptJumpEndPosition.y - m_rtCollision.origin.y;
                m_nGravityType = GRAVITY_ON;
            }
            if (standing) PatternChange(NextPattern());
            break;
        case CODE_FALL:
            if (standing) PatternChange(NextPattern());
            break;
        case CODE_DEFEAT_HOP:
            if (landed()) {
                m_ptCurPosition.y = m_ptJumpEndPosition.y - m_rtCollision.origin.y;
                m_nGravityType = GRAVITY_ON;
                // The last entry is the 10, the fall-out. It has no case in this switch, so the
                // boss just keeps falling.
                PatternChange(GetPatternCount() - 1);
            }
            break;
        default: break;
    }
}

void CBoss40Object::afterBossProcess(float dt) {
    if (m_vParts.empty()) return;
    const sBoss40Info& info = m_sBossInfo;
    const int code = Code();
    // Rising and falling share one speed: JpSpd in play, JpSpd2 for the appearance and the defeat.
    // Outside strides x is not changed here, so jumps and falls go straight up and down.
    const float v =
        (code == CODE_APPEAR || code == CODE_DEFEAT_HOP || code == CODE_FALL_OUT) ? info.JpSpd2 : info.JpSpd;
    if (m_nGravityType == GRAVITY_ON) m_ptCurPosition.y -= v * dt;
    if (m_nGravityType == GRAVITY_RISE) m_ptCurPosition.y += v * dt;

    // Step 0 is the standing frame, so the body moves during step 1 alone.
    if (IsStride(code) && m_nMotionFrameIndex == 1) {
        const float stride = static_cast<float>(info.XMove);
        bool ended = false;
        if (m_eDirectionState == DIRECTION_RIGHT) {
            m_ptCurPosition.x += info.MvSpd * dt;
            // Clamping makes a stride exactly XMove long: from 200 with XMove 30, a tick that ends
            // at 231 is set back to 230, and the next stride is measured from there.
            if (m_ptStrideStart.x + stride <= m_ptCurPosition.x) {
                m_ptCurPosition.x = m_ptStrideStart.x + stride;
                ended = true;
            }
        } else {
            m_ptCurPosition.x -= info.MvSpd * dt;
            if (m_ptStrideStart.x - stride >= m_ptCurPosition.x) {
                m_ptCurPosition.x = m_ptStrideStart.x - stride;
                ended = true;
            }
        }
        if (ended) {
            // The standing step again; the pass is not counted.
            m_fMotionTime = 0.0f;
            m_nMotionFrameIndex = 0;
            m_ptStrideStart = m_ptCurPosition;
            // The frame index was changed by hand, so the picture has to be refreshed here. The
            // standing frame then shows for delay01 before the next stride.
            UpdateMotion(m_nCurrentMotion);
        }
    }
    SetPosition(m_ptCurPosition, false);
}

// Facing left the start lies another 44 out: at x 400 with FireX01 50 the bomb starts at 306,
// facing right at 450.
void CBoss40Object::SpawnGud(enTransType trans) {
    const engine::Vec2 at = GetPosition();
    const sBoss40Info& info = m_sBossInfo;
    const engine::Vec2 from = m_eDirectionState == DIRECTION_RIGHT
                                  ? engine::Vec2(at.x + info.FireX01, at.y + info.FireY01)
                                  : engine::Vec2(at.x - info.FireX01 - kBombBack, at.y + info.FireY01);
    CSingleton<CObjectManager>::GetSingleton()->SpawnGud(from, MONSTER_GUD40_FIRE, -1, trans, m_eDirectionState);
    PlayEffect(FX_BOSS4_ENEMY);
}

// Platforms hold the boss while it falls or stands and let it through while it rises, so a jump
// can pass them from below.
bool CBoss40Object::GetTileCollstion(const sTileObjectInfo* /*tile*/) const { return m_nGravityType == GRAVITY_ON; }

bool CBoss40Object::GetBossDead() const { return Code() == CODE_DEFEAT_HOP || Code() == CODE_FALL_OUT; }

void CBoss40Object::HitObject(CBasicObject* other) {
    if (m_vParts.empty()) return;
    bool beaten = false;
    if (!TakeHit(other, beaten)) return;
    HitPointLost(beaten, 10000, FX_BOSS4_DEATH);
    PlayEffect(FX_BOSS_SNOW);
}
