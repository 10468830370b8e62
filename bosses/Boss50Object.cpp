/*
 * Runs a boss that stays in place while its face rises, launches a volley of bubbles and sinks
 * again. PatternChange sets m_bMove for the moving states, afterBossProcess shifts the face and
 * clears the flag at the end height, and preBossProcess takes the cleared flag as its cue for the
 * next pattern. The volley's state (pattern, shots fired, kinds used) serves one attack and is
 * renewed by NewVolley as the attack is left. The defeat is shared: the last boss to die puts out
 * the fire walls of all.
 */
#include "bosses/Boss50Object.h"

#include <cstdlib>

#include "core/SoundManager.h"
#include "engine/Timing.h"
#include "world/BasicEffectObject.h"

namespace {

// Codes start at 1 and list indexes at 0, so an index is the code minus 1: PatternChange(0) enters
// CODE_APPEAR.
enum enCode { CODE_APPEAR = 1, CODE_WAIT, CODE_RISE, CODE_ATTACK, CODE_SINK, CODE_DEFEAT_RISE, CODE_DEFEAT_SINK };

constexpr int kPatternList[] = {1, 2, 3, 4, 5, 6, 7};
constexpr int kMotionCount = 8;

constexpr int32_t kDisplaySprite = 88;
constexpr int32_t kFlameSprite = 119;
constexpr int32_t kFireWallSprite = 129;

// Which of the three shot times (start, half, end of the attack) launch in a volley
// pattern 1-7.
struct sVolley {
    bool a, b, c;
};
// The row is the pattern minus 1. Pattern 1 fires three times, 2 to 4 once and 5 to 7 twice, and
// NewVolley draws by these groups, so the rows must not be mixed.
constexpr sVolley kVolleys[] = {{true, true, true},  {true, false, false}, {false, true, false}, {false, false, true},
                                {true, true, false}, {false, true, true},  {true, false, true}};

// Damage flames above the face, and the fire wall, from the boss position by facing
// (the x of the flames is mirrored).
constexpr float kFlameY[3] = {20, 90, 60};
constexpr float kFireWallRight[2] = {-645, -216};
constexpr float kFireWallLeft[2] = {-247, -216};
constexpr int kRoarFlashes = 5;
// Must equal kRoarFlashes. The tally starts at 0 with the roar and stands at 5 during its fifth
// flash, so the jaw still opens; the next flash makes it 6, and from then on the jaw stays shut.
constexpr int kTallyMax = 5;
constexpr int kKinds = 6;

}  // namespace

CBoss50Object::CBoss50Object() : CBossCharObject("bos_50", "zwoptex/bos_50.plist", OBJECT_TAG_BOSS50) {
    m_bMove = false;
    m_bTileCollision = false;
    m_nWrapFromEnd = 2;
    // Index 1 is CODE_WAIT and two from the end is index 5, CODE_DEFEAT_RISE, which leaves wait,
    // rise, attack and sink as the regular round.
    m_nRestartIndex = 1;
}

void CBoss50Object::Init(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    CBossCharObject::Init(point, facing, type);
    if (!InitDisplaySprite(kDisplaySprite)) return;
    m_vPattern.assign(std::begin(kPatternList), std::end(kPatternList));
    m_pDefaultSprite->setOpacity(0);

    m_pFace = AddPart(89, 1, 1, DIRECTION_NONE, true);
    m_pFaceHit = AddPart(90, 2, 2, DIRECTION_NONE, false);
    m_pFaceOut = AddPart(91, 3, 3, DIRECTION_NONE, false);
    m_pJaw = AddPart(92, 0, 0, DIRECTION_NONE, true);
    m_pCenter = AddPart(88, 4, 4, DIRECTION_NONE, false);
    m_vFacingParts = {m_pFace, m_pFaceHit, m_pFaceOut, m_pJaw};

    // Position and record have to be set before the rest: the flames and the fire wall are placed
    // from the position, and the attack motion takes its length from delay03.
    CBasicObject::Init(point, facing);
    ReadRecord(&CDBManager::GetBoss50DB, m_sBossInfo);
    StartMotions(kIntroTime);
    m_nPatternIndex = 0;

    const engine::Vec2 at = GetPosition();
    // The flames belong behind the boss, so they are to its left when it faces right.
    const float side = m_eDirectionState == DIRECTION_RIGHT ? -kDamageX : kDamageX;
    for (int n = 0; n < 3; ++n) {
        m_pFlame[n] = AddEffect(kFlameSprite, true, REMOVE_BOSS_DEFEATED);
        if (CBasicEffectObject* flame = m_pFlame[n].Get())
            flame->SetPosition(at + engine::Vec2(side, kFlameY[n]), false);
    }
    m_pFireWall = AddEffect(kFireWallSprite, false, REMOVE_BOSS_DEFEATED);
    if (CBasicEffectObject* wall = m_pFireWall.Get()) {
        wall->SetLoopMax(-1);
        wall->PlayAnimation();
        wall->GetDefaultSprite()->setVisible(true);
        const float* offset = m_eDirectionState == DIRECTION_RIGHT ? kFireWallRight : kFireWallLeft;
        wall->SetPosition(at + engine::Vec2(offset[0], offset[1]), false);
    }

    // A motion here is a single frame. The length matters for the attack alone, which ends after
    // one pass; the other states end by a timer or by movement.
    for (int motion = 0; motion < kMotionCount; ++motion)
        AddMotionFrame(motion, 0, motion == CODE_ATTACK ? m_sBossInfo.delay03 : 0.2f, TRANS_NONE);
    PatternChange(0);
    m_bTileCollision = false;
}

CBasicEffectObject* CBoss50Object::GetFlame(int n) const { return n >= 0 && n < 3 ? m_pFlame[n].Get() : nullptr; }

// Facing right the box spans x -90 to 0, facing left 0 to 90, and in both cases from 150 below the
// position to 100 above. It follows the facing, so it must be set again if that changes.
void CBoss50Object::SetCollistionRect() {
    // A strip behind the boss, toward its corner.
    m_rtCollision =
        m_eDirectionState == DIRECTION_RIGHT ? engine::Rect(-90, -150, 90, 250) : engine::Rect(0, -150, 90, 250);
}

void CBoss50Object::NewVolley() {
    // Runs 0, 1, 2 and round again. PatternChange takes delay01 for a wait at 0 and delay02
    // otherwise, so one wait in three has its own length.
    if (++m_nVolleyCounter > 2) m_nVolleyCounter = 0;
    for (bool& used : m_bKindUsed) used = false;
    m_bShotA = m_bShotB = m_bShotC = false;
    // r is 1 to 100: up to 20 gives one shot, 21 to 55 two, and the remaining 45 all three. With r
    // 30 and a second draw of 7 the pattern is 5 + 7 % 3 = 6, which fires at the half and at the
    // end.
    const int r = std::rand() % 100 + 1;
    if (r <= 20) m_nVolleyPattern = 2 + std::rand() % 3;
    else if (r <= 55) m_nVolleyPattern = 5 + std::rand() % 3;
    else m_nVolleyPattern = 1;
}

void CBoss50Object::PatternChange(int index) {
    m_nPatternIndex = index;
    const int code = Code();
    // Has to come before StateChange: m_nCurrentMotion still names the motion being left, which is
    // how the end of an attack is noticed, a defeat in the middle of one included.
    if (code != CODE_WAIT && m_nCurrentMotion == CODE_ATTACK) NewVolley();
    m_bMove = code == CODE_RISE || code == CODE_SINK || code == CODE_DEFEAT_RISE || code == CODE_DEFEAT_SINK;
    if (code == CODE_WAIT) m_fWaitTime = m_nVolleyCounter == 0 ? m_sBossInfo.delay01 : m_sBossInfo.delay02;
    if (code == CODE_DEFEAT_SINK) {
        // Set before the bosses are asked, because this one is among them and its own answer would
        // otherwise keep the walls burning.
        m_bDead = true;
        bool all = true;
        engine::Array* bosses = CSingleton<CObjectManager>::GetSingleton()->GetBoss();
        ForEachObject<CBossCharObject>(bosses, [&all](CBossCharObject* boss) { all = all && boss->GetDead(); });
        if (all)
            ForEachObject<CBossCharObject>(bosses, [](CBossCharObject* boss) {
                if (auto* last = dynamic_cast<CBoss50Object*>(boss)) last->SetVisibleFireWallEffect(false);
            });
    }
    StateChange(code);
}

void CBoss50Object::UpdateMotion(int motion) {
    m_nCurrentMotion = motion;
    const int frame = GetMotionFrame().frame;
    for (CAnimationObject* part : {m_pFace, m_pFaceHit, m_pFaceOut}) part->SetDisplayFrame(frame);
}

// A new flash starts when the one before has run out, so counted flashes follow one another
// instead of merging. The hit face shows while the timer is at zero or above; below zero it rests.
void CBoss50Object::HitVisibleSprite(float dt) {
    if (m_nFlashCount > 0 && m_fHitFlashTime <= 0.0f) {
        m_fHitFlashTime = kHitFlashTime;
        --m_nFlashCount;
        if (m_nFlashTally <= kTallyMax) ++m_nFlashTally;
    }
    if (m_fHitFlashTime >= 0.0f) m_fHitFlashTime -= dt;
    if (m_pFaceHit == nullptr) return;
    const bool flash = m_fHitFlashTime >= 0.0f;
    m_pFaceHit->GetDefaultSprite()->setVisible(flash);
    // Only the roar's flashes open the jaw.
    m_pJaw->SetDisplayFrame(flash && m_nFlashTally <= kTallyMax ? 1 : 0);
}

void CBoss50Object::preBossProcess(float dt) {
    if (m_vParts.empty()) return;
    BeginFrame(dt);
    HitVisibleSprite(dt);

    if (m_nCurrentMotion == CODE_ATTACK && m_nMotionFrameIndex == 0) {
        // The shots are due at the start, half and end of the frame: with delay03 at 1 s, at 0,
        // 0.5 and 1 s. The chain launches at most one a tick. It stands before StepMotion because
        // the third time is the very end of the frame.
        const float h = GetMotionFrame().delay / 2;
        const sVolley& volley = kVolleys[(m_nVolleyPattern - 1) % 7];
        bool* shot = nullptr;
        if (m_fMotionTime >= 0.0f && !m_bShotA && volley.a) shot = &m_bShotA;
        else if (engine::timeReached(m_fMotionTime, h) && !m_bShotB && volley.b) shot = &m_bShotB;
        else if (engine::timeReached(m_fMotionTime, 2 * h) && !m_bShotC && volley.c) shot = &m_bShotC;
        if (shot != nullptr) {
            *shot = true;
            SpawnGud(SpawnGudTransType());
        }
    }
    StepMotion();

    switch (Code()) {
        case CODE_APPEAR:
            // The roar does not wait for a player.
            m_fIntroTime -= dt;
            if (!engine::countdownEnded(m_fIntroTime)) break;
            if (!m_bRoared) {
                m_fIntroTime = 0.0f;
                m_nFlashCount = kRoarFlashes;
                m_nFlashTally = 0;
                m_bRoared = true;
                CSingleton<CSoundManager>::GetSingleton()->playBGM(BGM_FINAL_BOSS, true, true);
                m_fIntroTime = m_eDirectionState == DIRECTION_RIGHT ? 2.0f : 1.0f;
            } else {
                PatternChange(NextPattern());
            }
            break;
        case CODE_WAIT:
            m_fWaitTime -= dt;
            if (engine::countdownEnded(m_fWaitTime)) PatternChange(NextPattern());
            break;
        case CODE_RISE:
        case CODE_SINK:
            if (!m_bMove) PatternChange(NextPattern());
            break;
        case CODE_ATTACK:
            if (m_nMotionLoopCount >= 1) PatternChange(NextPattern());
            break;
        case CODE_DEFEAT_RISE:
            // 7 - 1 = 6 is CODE_DEFEAT_SINK. It has no case here, as afterBossProcess finishes it.
            if (!m_bMove) PatternChange(GetPatternCount() - 1);
            break;
        default: break;
    }
}

void CBoss50Object::afterBossProcess(float dt) {
    if (m_vParts.empty()) return;
    if (m_bMove) {
        const int code = Code();
        const bool beaten = code == CODE_DEFEAT_RISE || code == CODE_DEFEAT_SINK;
        const float s = beaten ? m_sBossInfo.MvSpd2 : m_sBossInfo.MvSpd;
        // Heights are measured inside the body from m_ptCenter. The regular sink ends at the
        // centre itself, while the defeat has its own speed, top and bottom.
        const float top = beaten ? m_sBossInfo.UpY2 : m_sBossInfo.UpY;
        const float bottom = beaten ? m_sBossInfo.DownY : 0.0f;
        // The face's own position stores the height between ticks, and the two other faces are
        // moved with it even while hidden, so swapping them causes no jump.
        float y = m_pFace->GetPosition().y;
        if (code == CODE_RISE || code == CODE_DEFEAT_RISE) {
            y += s * dt;
            if (m_ptCenter.y + top <= y) {
                y = m_ptCenter.y + top;
                m_bMove = false;
            }
        } else if (code == CODE_SINK || code == CODE_DEFEAT_SINK) {
            // Sinks at twice the rising speed: with MvSpd 100 the face goes up 100 and down 200 a
            // second.
            y -= 2 * s * dt;
            if (m_ptCenter.y + bottom >= y) {
                y = m_ptCenter.y + bottom;
                m_bMove = false;
                // m_bDead is set as the last sink begins, this one when the face has reached the
                // bottom.
                if (code == CODE_DEFEAT_SINK) m_bRealDead = true;
            }
        }
        for (CAnimationObject* part : {m_pFace, m_pFaceHit, m_pFaceOut})
            part->SetPosition(engine::Vec2(m_ptCenter.x, y), false);
        // The flames take the face's height inside the body as their height on the field.
        const float x = GetPosition().x + (m_eDirectionState == DIRECTION_RIGHT ? -kDamageX : kDamageX);
        for (int n = 0; n < 3; ++n)
            if (CBasicEffectObject* flame = m_pFlame[n].Get())
                flame->SetPosition(engine::Vec2(x, y + kFlameY[n]), false);
    }
    SetPosition(m_ptCurPosition, false);
}

// Keeps the bubbles of a volley on different paths. If the drawn kind is used, the loop ends on
// the highest free one: drawing 5 again gives 4.
enTransType CBoss50Object::SpawnGudTransType() {
    int k = std::rand() % kKinds;
    if (m_bKindUsed[k]) {
        k = -1;
        for (int i = 0; i < kKinds; ++i)
            if (!m_bKindUsed[i]) k = i;
        // More than six launches in one volley cannot happen; the last path serves then.
        if (k < 0) k = kKinds - 1;
    }
    m_bKindUsed[k] = true;
    // Adding k needs the six TRANS_BOSS50 values to be consecutive.
    return static_cast<enTransType>(TRANS_BOSS50_01 + k);
}

// The start is mirrored by facing: at x 100 with FireX01 80 it is 180 facing right and 20 facing
// left.
void CBoss50Object::SpawnGud(enTransType trans) {
    const engine::Vec2 at = GetPosition();
    const float dx = m_eDirectionState == DIRECTION_LEFT ? -m_sBossInfo.FireX01 : m_sBossInfo.FireX01;
    CSingleton<CObjectManager>::GetSingleton()->SpawnBubble(engine::Vec2(at.x + dx, at.y + m_sBossInfo.FireY01), trans,
                                                            m_eDirectionState, false);
    PlayEffect(FX_BOSS5_ENEMY);
}

void CBoss50Object::SetVisibleFireWallEffect(bool shown) {
    if (CBasicEffectObject* wall = m_pFireWall.Get()) wall->GetDefaultSprite()->setVisible(shown);
}

void CBoss50Object::SetOpacity(uint8_t opacity) {
    // The display sprite is drawn clear and stays so: fading it would show the hidden
    // centre picture.
    for (CAnimationObject* part : {m_pFace, m_pFaceHit, m_pFaceOut, m_pJaw})
        if (part != nullptr && part->GetDefaultSprite() != nullptr) part->GetDefaultSprite()->setOpacity(opacity);
}

bool CBoss50Object::GetTileCollstion(const sTileObjectInfo* /*tile*/) const { return false; }

bool CBoss50Object::GetBossDead() const { return Code() == CODE_DEFEAT_RISE || Code() == CODE_DEFEAT_SINK; }

// n must be 0 to 2, as it is not checked here. A flame that is gone is skipped.
void CBoss50Object::LightFlame(int n) {
    CBasicEffectObject* flame = m_pFlame[n].Get();
    if (flame == nullptr) return;
    flame->GetDefaultSprite()->setVisible(true);
    flame->PlayAnimation();
}

void CBoss50Object::HitObject(CBasicObject* other) {
    if (m_vParts.empty()) return;
    bool beaten = false;
    if (!TakeHit(other, beaten)) return;
    if (m_nHP > 0) {
        // The flames follow the points left: the first at 4, the second at 3, the third at 2 and
        // again at 1.
        if (m_nHP <= 2) LightFlame(2);
        else if (m_nHP == 3) LightFlame(1);
        else if (m_nHP == 4) LightFlame(0);
    } else if (!beaten) {
        CSingleton<CGameManager>::GetSingleton()->AddScore(100000);
        // 7 - 2 = 5 is CODE_DEFEAT_RISE. The score and this change are skipped when TakeHit
        // reports beaten.
        PatternChange(GetPatternCount() - 2);
        SetCollistionRect();
        // If no flash is left to start, the next HitVisibleSprite takes the timer below zero and
        // hides the hit face, which leaves the defeat face shown here.
        m_fHitFlashTime = 0.0f;
        m_pFaceOut->GetDefaultSprite()->setVisible(true);
        for (const CObjectHandle<CBasicEffectObject>& flame : m_pFlame)
            if (CBasicEffectObject* effect = flame.Get()) effect->GetDefaultSprite()->setVisible(false);
        DefeatCheck();
    }
    PlayEffect(FX_BOSS_SNOW);
}
