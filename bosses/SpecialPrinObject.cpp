#include "bosses/SpecialPrinObject.h"

#include <algorithm>
#include <cmath>

#include "world/ObjectManager.h"

namespace {

constexpr int32_t kIdleSprite = 1;
constexpr int32_t kJumpSprite = 8;
constexpr int32_t kFirstEndingSprite = 55;  // end01 to end04
constexpr int32_t kGodSprite = 59;
constexpr int32_t kHelpSprite = 60;
constexpr int kLastPattern = 4;

}  // namespace

CSpecialPrinObject::CSpecialPrinObject() {
    m_pszPlistName = "zwoptex/chr#_prin.plist";
    m_eObjectTag = OBJECT_TAG_PRINCESS;
}

void CSpecialPrinObject::Init(const engine::Vec2& point, enDirectionState facing) {
    CAnimationObject::Init(point, facing, kIdleSprite);
    m_ptHome = point;
    m_fGroundY = GetPosition().y;
}

void CSpecialPrinObject::OnHelp(bool on) {
    m_bHelp = on;
    UpdatePose();
}

void CSpecialPrinObject::OnGod(bool pose, bool bubble) {
    m_bGod = pose;
    m_bGodBubble = bubble;
    UpdatePose();
}

void CSpecialPrinObject::SetPatternIndex(int index) {
    if (index < 0 || index > kLastPattern) return;
    m_nPatternIndex = index;
    UpdatePose();
}

void CSpecialPrinObject::Act_Jump() {
    if (m_nPatternIndex == 0 || m_fHopTime > 0.0f) return;
    m_fHopTime = kHopTime;
    m_fGroundY = GetPosition().y;
    SpriteChange(kJumpSprite);
}

void CSpecialPrinObject::UpdatePose() {
    int32_t sprite = kIdleSprite;
    if (m_nPatternIndex > 0)
        sprite = kFirstEndingSprite + m_nPatternIndex - 1;
    else if (m_bGod)
        sprite = kGodSprite;
    else if (m_bHelp)
        sprite = kHelpSprite;
    if (m_fHopTime <= 0.0f && sprite != m_eSpriteType) SpriteChange(sprite);
}

void CSpecialPrinObject::SpecialProcess(float dt) {
    m_fLifeTime += dt;
    UpdateFrame(dt);
    if (m_fHopTime <= 0.0f) return;
    // A hop: up and down on a half sine.
    m_fHopTime -= dt;
    const float phase = std::max(m_fHopTime, 0.0f) / kHopTime;
    const float y = m_fGroundY + kHopHeight * std::sin(phase * 3.14159265f);
    SetPosition(engine::Vec2(GetPosition().x, y), false);
    if (m_fHopTime <= 0.0f) UpdatePose();
}
