/*
 * Moves the princess up and down, picks her picture and carries two speech bubbles with her.
 * Before the ending, SpecialProcess waits and then lowers her; in the ending, m_nPatternIndex
 * selects the movement instead. Steps 1 to 3 follow one another by height, while step 4 starts
 * from Act_Jump and lands back in step 3. SpecialProcess changes only y, so an x set from outside
 * between steps is kept.
 */
#include "bosses/SpecialPrinObject.h"

#include <algorithm>

#include "world/BasicEffectObject.h"
#include "world/ObjectManager.h"

namespace {

constexpr int32_t kIdleSprite = 1;
constexpr int32_t kGodSprite = 59;
constexpr int32_t kHelpSprite = 60;
constexpr int32_t kHelpBubbleSprite = 130;
constexpr int32_t kGodBubbleSprite = 131;
// Her ending steps: picture and direction (gravity mode: 1 down, 2 up).
struct sEndingStep {
    int32_t sprite;
    int gravity;
};
// Indexed by m_nPatternIndex. SetPatternIndex applies entries 1 to 4; entry 0 is read only by
// SpecialProcess.
constexpr sEndingStep kEndingSteps[] = {
    {55, 0}, {56, GRAVITY_ON}, {57, GRAVITY_ON}, {58, GRAVITY_ON}, {56, GRAVITY_RISE}};
constexpr float kSlowDownY = 144.0f;
constexpr float kFloorY = 96.0f;
constexpr float kHopTopY = 192.0f;
// Where the bubbles sit beside her, for facing right; mirrored for facing left.
constexpr float kHelpBubbleX = 150.0f;
constexpr float kGodBubbleX = -130.0f;

}  // namespace

CSpecialPrinObject::CSpecialPrinObject() {
    m_pszPlistName = "zwoptex/chr#_prin.plist";
    m_eObjectTag = OBJECT_TAG_PRINCESS;
}

void CSpecialPrinObject::Init(const engine::Vec2& point, enDirectionState facing) {
    CAnimationObject::Init(point, facing, kIdleSprite);
    m_ptStart = point;
    SetPosition(point, false);
    m_fIntroTime = kIntroTime;
    m_bLowered = false;

    CObjectManager* objects = CSingleton<CObjectManager>::GetSingleton();
    m_pHelp = objects->SpawnEffectOfType(this, kHelpBubbleSprite, 1, false, nullptr);
    m_pGod = objects->SpawnEffectOfType(this, kGodBubbleSprite, 1, false, nullptr);
    for (CBasicEffectObject* bubble : {m_pHelp.Get(), m_pGod.Get()}) {
        // A spawn can yield no bubble, so each use of the handles checks for null.
        if (bubble == nullptr) continue;
        // A defeated boss's removal leaves them; they face left whatever her facing.
        bubble->SetRemoveSkipTag(REMOVE_BOSS_DEFEATED);
        bubble->SetDirectionState(DIRECTION_LEFT);
    }
    m_nPatternIndex = 0;
    // Repeated because the bubbles did not exist at the first call, and SetPosition is what places
    // them beside her.
    SetPosition(point, false);
}

void CSpecialPrinObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CBasicSpecialObject::SetPosition(point, cornerGiven);
    CBasicEffectObject* help = m_pHelp.Get();
    CBasicEffectObject* god = m_pGod.Get();
    // The bubbles move as a pair: with either one gone, the other stays where it is.
    if (help == nullptr || god == nullptr) return;
    const float side = m_eDirectionState == DIRECTION_RIGHT ? 1.0f : -1.0f;
    // Read back after the base move, since point need not be her position when cornerGiven is set.
    // At x 240 facing right, help sits at 390 and god at 110; facing left, at 90 and 370.
    const engine::Vec2 at = GetPosition();
    help->SetPosition(at + engine::Vec2(side * kHelpBubbleX, 0), false);
    god->SetPosition(at + engine::Vec2(side * kGodBubbleX, 0), false);
}

void CSpecialPrinObject::OnHelp(bool on) {
    m_bHelp = on;
    if (CBasicEffectObject* help = m_pHelp.Get()) help->GetDefaultSprite()->setVisible(on);
    SpriteChange(on ? kHelpSprite : kIdleSprite);
}

// Pose and bubble are independent, so the bubble can show over the idle picture. OnHelp sets the
// same sprite, so the later call of the two decides the picture.
void CSpecialPrinObject::OnGod(bool pose, bool bubble) {
    m_bGod = pose;
    m_bGodBubble = bubble;
    if (CBasicEffectObject* god = m_pGod.Get()) god->GetDefaultSprite()->setVisible(bubble);
    SpriteChange(pose ? kGodSprite : kIdleSprite);
}

void CSpecialPrinObject::SetPatternIndex(int index) {
    m_nPatternIndex = index;
    // Any other index is still stored, but leaves picture and gravity as they were.
    if (index < 1 || index > 4) return;
    SpriteChange(kEndingSteps[index].sprite);
    m_nGravityType = kEndingSteps[index].gravity;
}

void CSpecialPrinObject::Act_Jump() {
    // Calls during the descent or in mid-hop are ignored, so a hop cannot restart in the air.
    if (m_nPatternIndex == 3) SetPatternIndex(4);
}

void CSpecialPrinObject::SpecialProcess(float dt) {
    m_fLifeTime += dt;
    m_ptCurPosition = GetPosition();
    SetPrevRect(GetRect(false));
    UpdateFrame(dt);
    float& y = m_ptCurPosition.y;
    if (!CSingleton<CObjectManager>::GetSingleton()->IsEnding()) {
        if (!m_bLowered) {
            m_fIntroTime -= dt;
            if (m_fIntroTime <= 0.0f) {
                m_fIntroTime = 0.0f;
                m_bLowered = true;
            }
        }
        // Runs in the same step the wait ends. The max stops her exactly at the depth: from a
        // start of 400 she reaches 190 after 2.1 seconds.
        if (m_bLowered && y > m_ptStart.y - kLowerDepth) y = std::max(y - kSpeed * dt, m_ptStart.y - kLowerDepth);
    } else {
        switch (m_nPatternIndex) {
            // Nothing in this switch leaves step 0; she hangs here until SetPatternIndex(1) is
            // called.
            case 0: SpriteChange(kEndingSteps[0].sprite); break;  // held on its first frame
            case 1:
                y -= kSpeed * dt;
                // Only the picture changes here, so y is not clamped and the fall goes on at the
                // same speed.
                if (y <= kSlowDownY) SetPatternIndex(2);
                break;
            case 2:
                y -= kSpeed * dt;
                if (y <= kFloorY) {
                    y = kFloorY;
                    SetPatternIndex(3);
                }
                break;
            case 4:
                if (m_nGravityType == GRAVITY_RISE) {
                    y += kSpeed * dt;
                    if (y >= kHopTopY) {
                        y = kHopTopY;
                        // Set directly, because SetPatternIndex(4) would set the rise again. The
                        // 96 points from floor to top take about a second each way.
                        m_nGravityType = GRAVITY_ON;
                    }
                } else {
                    y -= kSpeed * dt;
                    if (y <= kFloorY) {
                        y = kFloorY;
                        SetPatternIndex(3);
                    }
                }
                break;
            // Step 3 lands here: she stands still until Act_Jump.
            default: break;
        }
    }
    SetPosition(m_ptCurPosition, false);
}
