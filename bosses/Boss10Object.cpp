/*
 * Runs a boss fight as a fixed list of numbered patterns, each choosing a state, a gravity
 * direction and the event that ends it. Init builds the parts, frame tables, motions and throw
 * records, and the frame methods return at once while no parts exist. Each frame preBossProcess
 * reads the landing flag and decides on pattern changes and throws, then afterBossProcess moves
 * the boss by the gravity type left set. HitObject lowers the hit points and, at zero, jumps to
 * the last list entry, which plays the fall and ends by setting m_bDead.
 */
#include "bosses/Boss10Object.h"

#include <cmath>

#include "core/SoundManager.h"
#include "engine/Timing.h"
#include "map/MapManager.h"
#include "world/BasicEffectObject.h"

namespace {

// Codes of the pattern list.
enum enCode {
    CODE_PAUSE,
    CODE_ENTRANCE,
    CODE_TAUNT,
    CODE_TRIPLE_JUMP,
    CODE_DROP,
    CODE_RISE_LEFT,
    CODE_RISE,
    CODE_DROP_RIGHT,
    CODE_DEFEAT
};

// Drops and rises alternate, and the two left drifts (5) balance the two right ones (7), so a
// round ends where it began. All ten of these jumps sit at the even indexes 2 to 20, which
// ThrowTest relies on to turn an index into a throw record; inserting or removing a single entry
// would shift that pairing.
constexpr int kPatternList[] = {1, 2, 4, 3, 5, 2, 4, 0, 5, 2, 4, 0, 6, 3, 7, 2, 6, 3, 7, 2, 6, 3, 0, 8};
constexpr int kDefeatIndex = static_cast<int>(sizeof kPatternList / sizeof kPatternList[0]) - 1;

struct sPartRow {
    int32_t type;
    bool shown;
    float dy;  // above the centre point
};
// By part number, which is also the z-order and tag under the display sprite.
constexpr sPartRow kParts[] = {
    {62, true, 0},  {63, true, 0},  {64, true, 0},  {65, true, 0},  {66, true, 0},   {67, false, 90}, {68, false, 0},
    {69, false, 0}, {70, false, 0}, {71, false, 0}, {72, false, 0}, {73, false, 90}, {61, false, 0},
};
constexpr int32_t kDisplaySprite = 61;
constexpr int32_t kDamageSprite = 119;

// Part-frame tables by state (horn, body, leg, jaw, head).
struct sPartRows {
    // States fill one or three rows; only this many are copied into the tables, so the zero rows
    // after them are not taken for poses.
    int count;
    int rows[3][5];
};
// The outer index is the state number 0-3. A motion step names a row here, not a picture: the
// jump's third step has row 2, {1, 0, 2, 1, 1}, so horn, jaw and head show frame 1, the body frame
// 0 and the leg frame 2.
constexpr sPartRows kPartFrames[] = {
    {1, {{0, 0, 0, 0, 0}}},
    {3, {{0, 0, 0, 0, 0}, {1, 0, 1, 1, 0}, {1, 0, 2, 1, 1}}},
    {3, {{0, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 1, 1}}},
    {3, {{0, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {1, 0, 1, 1, 0}}},
};

constexpr int kIdleRows[5] = {0, 0, 0, 0, 0};
// Runs through a table and back, so the last step has the same pose as the first and the loop
// closes smoothly.
constexpr int kSwingRows[5] = {0, 1, 2, 1, 0};

// Damage pictures: where they are made, and where they follow the boss from then on.
constexpr float kDamageStart[3][2] = {{-20, 270}, {40, 240}, {10, 160}};
constexpr float kDamageFollow[3][2] = {{-25, 165}, {20, 130}, {10, 40}};

constexpr float kPauseTime = 0.7f;
constexpr float kOutStepTime = 1.0f;
constexpr float kOutFloorY = 96.0f;
constexpr int kOutSteps = 2;
constexpr int kTauntPasses = 4;
constexpr int kTripleJumps = 3;
constexpr float kThrowOffset = 88.0f;
constexpr float kThrowRaise = 50.0f;
constexpr float kDefaultStep = 0.2f;

// num / den, or fallback when den is not above 0 or the result is not a finite number:
// a record with a zero speed must neither stall nor corrupt the fight.
float Ratio(float num, float den, float fallback) {
    // The negated comparison also sends a NaN divisor to the fallback; the finite test then
    // catches a NaN numerator or an overflowing quotient.
    if (!(den > 0.0f)) return fallback;
    const float value = num / den;
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

CBoss10Object::CBoss10Object() : CBossCharObject("bos_10", "zwoptex/bos_10.plist", OBJECT_TAG_BOSS10) {}

void CBoss10Object::Init(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    CBossCharObject::Init(point, facing, type);
    // Without the display sprite no part is added here, and an empty m_vParts is what makes the
    // frame methods and HitObject return early.
    if (!InitDisplaySprite(kDisplaySprite)) return;
    m_nCurrentMotion = BOSS10_STATE_IDLE;
    m_nPatternIndex = 0;
    m_vPattern.assign(std::begin(kPatternList), std::end(kPatternList));

    for (int n = 0; n < PART_COUNT; ++n) {
        CAnimationObject* part = AddPart(kParts[n].type, n, n, facing, kParts[n].shown);
        part->SetPosition(engine::Vec2(m_ptCenter.x, m_ptCenter.y + kParts[n].dy), false);
    }
    for (int state = 0; state < 4; ++state) {
        for (int row = 0; row < kPartFrames[state].count; ++row) {
            const int* r = kPartFrames[state].rows[row];
            AddBossFrameIndex(static_cast<enBoss10State>(state), r[0], r[1], r[2], r[3], r[4]);
        }
    }

    CBasicObject::Init(point, facing);
    SetPosition(point, false);

    m_fRisingHeight = kRisingHeight;
    ReadRecord(&CDBManager::GetBoss10DB, m_sBossInfo);
    for (int k = 0; k < kPatternCount; ++k) CSingleton<CDBManager>::GetSingleton()->GetBossPattern(k, m_sPattern[k]);
    // Placed a second time because its offset comes from the record, which had not been read when
    // the parts were added.
    GetPart(PART_FIRE)->SetPosition(
        engine::Vec2(m_ptCenter.x + m_sBossInfo.FireX01, m_ptCenter.y + m_sBossInfo.FireY01), false);

    const sBoss10Info& info = m_sBossInfo;
    // Seconds needed to cover the rise height plus Jump01 at MvSpd, the path of one jump between
    // floors. With Jump01 96, MvSpd 480 and XMove 240, (384 + 96) / 480 is 1 s, so the drift is
    // 240 a second and each of the five swing steps lasts 0.2 s. A zero speed gives time 0, hence
    // no drift and the default step.
    const float jumpTime = Ratio(m_fRisingHeight + info.Jump01, info.MvSpd, 0.0f);
    m_fDriftSpeed = Ratio(info.XMove, jumpTime, 0.0f);
    // A motion gets its number from the order of adding, so these five calls must keep the order
    // of enBoss10State.
    AddBossMotion(kIdleRows, info.idle);
    AddBossMotion(kSwingRows, jumpTime > 0.0f ? jumpTime / 5 : kDefaultStep);
    AddBossMotion(kSwingRows, info.provoke);
    // Going up and down by Jump02 covers twice that distance, so one pass of the motion lasts one
    // jump. The fallback, five default steps divided by five, gives 0.2 s a row.
    AddBossMotion(kSwingRows, Ratio(2 * info.Jump02, info.MvSpd2, 5 * kDefaultStep) / 5);
    AddBossMotion(kSwingRows, info.out);

    StartMotions(kIntroTime);
    // Needs the pattern list, which Code() reads, and the motions, which the states name by
    // number, so it follows both.
    PatternChange(0);
    m_nThrowCount = 0;

    const engine::Vec2 at = GetPosition();
    for (int n = 0; n < 3; ++n) {
        CBasicEffectObject* damage = AddEffect(kDamageSprite, true, REMOVE_NONE);
        m_pDamage[n] = damage;
        if (damage != nullptr) damage->SetPosition(at + engine::Vec2(kDamageStart[n][0], kDamageStart[n][1]), false);
    }
}

void CBoss10Object::AddBossFrameIndex(enBoss10State state, int horn, int body, int leg, int jaw, int head) {
    if (state < BOSS10_STATE_IDLE || state > BOSS10_STATE_HIGH_JUMP) return;
    m_vPartFrame[state].push_back(sBoss10PartFrame{{horn, body, leg, jaw, head}});
}

void CBoss10Object::AddBossMotion(const int (&rows)[5], float length) {
    // Read once before the loop: the first row added makes the list grow, and a fresh reading
    // would put the next row into another motion.
    const int motion = static_cast<int>(m_vMotion.size());
    for (int row : rows) AddMotionFrame(motion, row, length, TRANS_NONE);
}

const sBossPattern& CBoss10Object::GetPattern(int index) const {
    return m_sPattern[index >= 0 && index < kPatternCount ? index : 0];
}

CBasicEffectObject* CBoss10Object::GetDamagePicture(int n) const {
    return n >= 0 && n < 3 ? m_pDamage[n].Get() : nullptr;
}

// The box depends on the code and, in defeat, on the step, so this must be called again after
// either changes. Its bottom stays at -60 through the fall, which keeps the boss on its floor
// while the box moves left and flattens from 250 to 192 and then 82.
void CBoss10Object::SetCollistionRect() {
    if (Code() != CODE_DEFEAT) {
        m_rtCollision = engine::Rect(-48, -60, 96, 192);
        return;
    }
    switch (m_nMotionFrameIndex) {
        case 0: m_rtCollision = engine::Rect(-48, -60, 96, 250); break;
        case 1: m_rtCollision = engine::Rect(-180, -60, 160, 192); break;
        case 2: m_rtCollision = engine::Rect(-200, -60, 160, 82); break;
        default: break;
    }
}

// Enters a list entry. Each jump notes its start height, against which the turning point and a
// drop's landing floor are judged. Here only the jumps and the defeat set a gravity type.
void CBoss10Object::PatternChange(int index) {
    m_nPatternIndex = index;
    m_nThrowCount = 0;
    switch (Code()) {
        case CODE_PAUSE: StateChange(BOSS10_STATE_IDLE); break;
        case CODE_ENTRANCE:
        case CODE_TAUNT: StateChange(BOSS10_STATE_PROVOKE); break;
        case CODE_TRIPLE_JUMP:
            m_ptJumpStartPosition = GetPosition();
            StateChange(BOSS10_STATE_HIGH_JUMP);
            m_nGravityType = GRAVITY_RISE;
            break;
        case CODE_DROP:
        case CODE_RISE_LEFT:
        case CODE_RISE:
        case CODE_DROP_RIGHT:
            m_ptJumpStartPosition = GetPosition();
            StateChange(BOSS10_STATE_JUMP);
            m_nGravityType = GRAVITY_RISE;
            break;
        case CODE_DEFEAT:
            StateChange(BOSS10_STATE_OUT);
            m_nGravityType = GRAVITY_ON;
            break;
        default: break;
    }
}

void CBoss10Object::MotionChange(int state) {
    // The taunt roars on the second row of every pass; the entrance shows it silently.
    if (Code() == CODE_TAUNT && m_nMotionFrameIndex + 1 == 1) PlayEffect(FX_BOSS_MOUSE);
    CBossCharObject::MotionChange(state);
}

void CBoss10Object::UpdateMotion(int state) {
    m_nCurrentMotion = state;
    if (state == BOSS10_STATE_OUT) {
        // In defeat HitVisibleSprite touches only the hit picture of the fall, so any of these
        // five still lit by the last blow must be put out here or it would stay on screen.
        for (int n = PART_HORN; n <= PART_HEAD; ++n) {
            SetSpriteVisible(GetPart(n), false);
            SetSpriteVisible(GetPart(PART_HIT_FIRST + n), false);
        }
        for (const CObjectHandle<CBasicEffectObject>& damage : m_pDamage)
            if (CBasicEffectObject* effect = damage.Get()) effect->GetDefaultSprite()->setVisible(false);
        SetSpriteVisible(GetPart(PART_OUT), true);
        return;
    }
    // The tables exist for states 0-3 only, so this guards the index used below.
    if (state < BOSS10_STATE_IDLE || state > BOSS10_STATE_HIGH_JUMP) return;
    const int row = GetMotion(state).GetFrame(m_nMotionFrameIndex).frame;
    const std::vector<sBoss10PartFrame>& table = m_vPartFrame[state];
    if (row < 0 || row >= static_cast<int>(table.size())) return;
    for (int n = 0; n < sBoss10PartFrame::kParts; ++n) {
        GetPart(PART_HORN + n)->SetDisplayFrame(table[row].frame[n]);
        GetPart(PART_HIT_FIRST + n)->SetDisplayFrame(table[row].frame[n]);
    }
}

void CBoss10Object::HitVisibleSprite() {
    if (GetPart(PART_OUT_HIT) == nullptr) return;
    const bool flash = m_fHitFlashTime >= 0.0f;
    if (Code() == CODE_DEFEAT) {
        SetSpriteVisible(GetPart(PART_OUT_HIT), flash);
        return;
    }
    for (int n = 0; n < sBoss10PartFrame::kParts; ++n) SetSpriteVisible(GetPart(PART_HIT_FIRST + n), flash);
}

void CBoss10Object::preBossProcess(float dt) {
    if (m_vParts.empty()) return;
    BeginFrame(dt);
    if (m_fHitFlashTime >= 0.0f) m_fHitFlashTime -= dt;
    HitVisibleSprite();

    const sBoss10Info& info = m_sBossInfo;
    const float y = m_ptCurPosition.y;
    const float startY = m_ptJumpStartPosition.y;
    const bool standing = m_bCollBottom;
    // The fall uses m_nMotionFrameIndex for its own timed steps below, so the ordinary motion must
    // not advance it.
    if (Code() != CODE_DEFEAT) StepMotion();
    switch (Code()) {
        case CODE_PAUSE:
            m_fIdleTime += dt;
            if (engine::timeReached(m_fIdleTime, kPauseTime)) {
                m_fIdleTime = 0.0f;
                PatternChange(NextPattern());
            }
            break;
        case CODE_ENTRANCE:
            m_fIntroTime -= dt;
            if (engine::countdownEnded(m_fIntroTime)) {
                m_fIntroTime = 0.0f;
                m_nGravityType = GRAVITY_ON;
                BeginFight();
            }
            if (standing) PatternChange(NextPattern());
            break;
        case CODE_TAUNT:
            if (m_nMotionLoopCount >= kTauntPasses) PatternChange(NextPattern());
            break;
        case CODE_TRIPLE_JUMP:
            // The start position is kept through all three jumps, so each one turns at the same
            // height.
            if (y >= startY + info.Jump02) m_nGravityType = GRAVITY_ON;
            if (standing) {
                // Passes of the motion serve as the jump count, since one pass is timed to last
                // one jump.
                if (m_nMotionLoopCount >= kTripleJumps) PatternChange(NextPattern());
                else m_nGravityType = GRAVITY_RISE;  // one more jump from the same floor
            }
            break;
        case CODE_DROP:
        case CODE_DROP_RIGHT:
        case CODE_RISE_LEFT:
        case CODE_RISE: {
            const bool drop = Code() == CODE_DROP || Code() == CODE_DROP_RIGHT;
            // A drop hops up by Jump01 and then falls past its own floor; a rise climbs the full
            // 384 and comes down on the floor above. The turn is made before ThrowTest, so from
            // this frame on climbing throws stop and those of a right drop may begin.
            if (y >= startY + (drop ? info.Jump01 : m_fRisingHeight)) m_nGravityType = GRAVITY_ON;
            ThrowTest();
            if (standing) PatternChange(NextPattern());
            break;
        }
        case CODE_DEFEAT: {
            // Tiles are ignored while the lower edge is above 96, so a boss beaten higher up falls
            // past the upper floor before it starts to topple.
            m_bTileCollision = GetRect(false).origin.y <= kOutFloorY;
            if (standing && engine::timeReached(m_fMotionTime, kOutStepTime)) {
                // Steps 1 and 2 change the picture and the box; step 3 is past kOutSteps and ends
                // the boss.
                ++m_nMotionFrameIndex;
                if (m_nMotionFrameIndex <= kOutSteps) {
                    SetCollistionRect();
                    GetPart(PART_OUT)->SetDisplayFrame(m_nMotionFrameIndex);
                    GetPart(PART_OUT_HIT)->SetDisplayFrame(m_nMotionFrameIndex);
                } else {
                    m_bDead = true;
                }
                m_fMotionTime = 0.0f;
            }
            break;
        }
        default: break;
    }
}

void CBoss10Object::ThrowTest() {
    // Index 2 gives record 0 and index 14 gives (14 - 2) / 2 = 6; from index 22 on the result is
    // 10 or more and the range test stops it.
    const int k = (m_nPatternIndex - 2) / 2;
    if (m_nPatternIndex < 2 || k >= kPatternCount) return;
    const sBossPattern& r = GetPattern(k);
    const int n = m_nThrowCount;
    if (n >= r.count || n >= sBossPattern::kMaxEntries) return;
    const float fire = GetPosition().y + m_sBossInfo.FireY01;
    // A right drop throws on the way down, once the fire height is below pY; the other jumps throw
    // on the way up, once it is above: at fire height 300 an entry of 290 is due. Entries are
    // taken in order, so a later one waits for the one before it.
    const bool falling = Code() == CODE_DROP_RIGHT;
    if (falling ? (m_nGravityType == GRAVITY_ON && r.pY[n] > fire) : (m_nGravityType == GRAVITY_RISE && r.pY[n] < fire))
        SpawnGud(k, r.floor[n], r.type[n]);
}

void CBoss10Object::SpawnGud(int record, int floor, int type) {
    const engine::Rect rect = GetRect(false);
    const engine::Size box = m_pDefaultSprite->boundingBox().size;
    const engine::Vec2 at(rect.origin.x + box.width / 2 + m_sBossInfo.FireX01 - kThrowOffset,
                          rect.origin.y + box.height / 2 + m_sBossInfo.FireY01 - kThrowOffset + kThrowRaise);
    // Record types count from 1, so type 1 becomes TRANS_BOSS10_01 itself.
    const auto trans = static_cast<enTransType>(type + TRANS_BOSS10_01 - 1);
    // By the layout of the pattern list even records belong to drops and odd ones to rises, so
    // guards face right from a drop and left from a rise.
    CSingleton<CObjectManager>::GetSingleton()->SpawnGud(at, MONSTER_GUD10, floor, trans,
                                                         record % 2 == 0 ? DIRECTION_RIGHT : DIRECTION_LEFT);
    // Tested before the count goes up, which gives one sound per jump however many guards follow.
    if (m_nThrowCount == 0) PlayEffect(FX_BOSS_ENEMY);
    ++m_nThrowCount;
}

void CBoss10Object::afterBossProcess(float dt) {
    if (m_vParts.empty()) return;
    const sBoss10Info& info = m_sBossInfo;
    const int code = Code();
    if (m_nGravityType == GRAVITY_ON)
        m_ptCurPosition.y -= (code == CODE_TRIPLE_JUMP || code == CODE_DEFEAT ? info.MvSpd2 : info.MvSpd) * dt;
    else if (m_nGravityType == GRAVITY_RISE)
        m_ptCurPosition.y += (code == CODE_TRIPLE_JUMP ? info.MvSpd2 : info.MvSpd) * dt;
    if (code == CODE_RISE_LEFT) m_ptCurPosition.x -= m_fDriftSpeed * dt;
    if (code == CODE_DROP_RIGHT) m_ptCurPosition.x += m_fDriftSpeed * dt;
    SetPosition(m_ptCurPosition, false);
    if (code == CODE_DEFEAT) return;
    for (int n = 0; n < 3; ++n)
        if (CBasicEffectObject* damage = m_pDamage[n].Get())
            damage->SetPosition(GetPosition() + engine::Vec2(kDamageFollow[n][0], kDamageFollow[n][1]), false);
}

bool CBoss10Object::GetTileCollstion(const sTileObjectInfo* tile) const {
    if (tile == nullptr) return true;
    // The box begins 60 below the position, so a tile's top plus 60 is the height at which the
    // boss would stand on it. After a drop from y 444, a top at 384 gives 444, which is not lower,
    // and is passed through; a top at 96 gives 156 and holds.
    switch (Code()) {
        case CODE_DROP:
        case CODE_DROP_RIGHT:
            // Only a lower platform than the one jumped from.
            return tile->rect.origin.y + tile->rect.size.height - m_rtCollision.origin.y < m_ptJumpStartPosition.y;
        // Open on the way up, so the boss can pass through the floor it is heading for, and solid
        // once it comes down.
        case CODE_RISE_LEFT:
        case CODE_RISE: return m_nGravityType != GRAVITY_RISE;
        default: return true;
    }
}

// True from the start of the defeat, while m_bDead follows only after the topple.
bool CBoss10Object::GetBossDead() const { return Code() == CODE_DEFEAT; }

void CBoss10Object::ShowDamage(int n) {
    CBasicEffectObject* damage = m_pDamage[n].Get();
    if (damage == nullptr) return;
    damage->GetDefaultSprite()->setVisible(true);
    damage->PlayAnimation();
}

void CBoss10Object::HitObject(CBasicObject* other) {
    if (m_vParts.empty()) return;
    StartHitFlash();
    if (other == nullptr) {
        PlayEffect(Code() == CODE_DEFEAT ? FX_BOSS_BODY : FX_BOSS_LASER);
        return;
    }
    // Keeps falling below zero while the boss topples; the code test beneath makes the score and
    // the defeat happen once.
    --m_nHP;
    if (m_nHP <= 0) {
        if (Code() != CODE_DEFEAT) {
            CSingleton<CGameManager>::GetSingleton()->AddScore(5000);
            PlayEffect(FX_BOSS_DEATH);
            // Must precede SetCollistionRect, which picks the box by the current code.
            PatternChange(kDefeatIndex);
            SetCollistionRect();
            // The next frame takes this below zero, so the final blow's flash does not carry over
            // to the fall picture.
            m_fHitFlashTime = 0.0f;
            CSingleton<CGameManager>::GetSingleton()->SetRemoveTag(REMOVE_BOSS_DEFEATED);
            CSingleton<CSoundManager>::GetSingleton()->stopBGM(true);
        }
    } else if (m_nHP <= 2) {
        // Hit points drop one at a time, so 4, 3 and 2 bring up pictures 0, 1 and 2 in turn, and
        // the hit that leaves 1 plays picture 2 again.
        ShowDamage(2);
    } else if (m_nHP == 3) {
        ShowDamage(1);
    } else if (m_nHP == 4) {
        ShowDamage(0);
    }
    PlayEffect(FX_BOSS_SNOW);
}
