#include "world/AnimationObject.h"

#include <string>

#include "core/GameHelper.h"
#include "data/ResourceManager.h"
#include "data/SpritePListInfo.h"
#include "engine/SpriteFrame.h"

namespace {

struct LoopLimit {
    int32_t type;
    int loops;
};

// Sprite types that do not loop endlessly.
constexpr LoopLimit kLoopLimits[] = {
    {8, 1},   {17, 1},  {22, 1},  {23, 1},  {28, 1},  {29, 1},  {33, 1},  {35, 1},  {37, 1},
    {39, 1},  {95, 1},  {105, 1}, {106, 1}, {107, 1}, {124, 1}, {32, 3},  {36, 3},  {99, 0},
};

}  // namespace

int CAnimationObject::GetDefaultLoopMax(int32_t type) {
    for (const LoopLimit& limit : kLoopLimits) {
        if (limit.type == type) return limit.loops;
    }
    return -1;
}

void CAnimationObject::Init(const engine::Vec2& point, enDirectionState facing, int32_t type) {
    m_pPlistInfo = m_pszPlistName ? CSingleton<CResourceManager>::GetSingleton()->GetPlistInfo(m_pszPlistName) : nullptr;
    m_eSpriteType = type;
    if (m_pPlistInfo) m_pDefaultSprite = CreateSpriteOfType(*m_pPlistInfo, type);
    CBasicObject::Init(point, facing);
    m_fFrameDelay = m_pPlistInfo ? m_pPlistInfo->GetSpriteFrameDelay(type) : 0.0f;
    UpdateLoopMax();
}

void CAnimationObject::UpdateLoopMax() { m_nLoopMax = GetDefaultLoopMax(m_eSpriteType); }

int CAnimationObject::GetFrameCount() const {
    return m_pPlistInfo ? m_pPlistInfo->GetSpriteFrameCount(m_eSpriteType) : 0;
}

void CAnimationObject::SetDisplayFrame(int n) {
    const int count = GetFrameCount();
    // An index below 0 counts as one past the end, which shows frame 0.
    m_nFrameIndex = n < 0 ? count : n;
    if (count == 0 || m_pDefaultSprite == nullptr) return;
    const std::string name = m_pPlistInfo->GetSpriteFrameName(m_eSpriteType, m_nFrameIndex);
    if (name.empty()) return;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name)) {
        m_pDefaultSprite->setDisplayFrame(frame);
    }
}

void CAnimationObject::UpdateFrame(float dt) {
    if (m_nLoopMax == 0 || !m_bPlay) return;
    if (m_nLoopMax != -1 && m_nLoopCount >= m_nLoopMax) return;
    m_fFrameTime += dt;
    if (m_fFrameTime < m_fFrameDelay) return;
    const int count = GetFrameCount();
    int next = m_bReverse ? m_nFrameIndex - 1 : m_nFrameIndex + 1;
    if (next < 0 || next >= count) {
        ++m_nLoopCount;
        if (m_nLoopMax != -1 && m_nLoopCount >= m_nLoopMax) {
            // The end frame stays on screen.
            m_bAnimationEvent = true;
            return;
        }
        next = m_bReverse ? count - 1 : 0;
    }
    // With no frames a pass still ends at every step, but no frame index below 0 is kept.
    if (count == 0) next = 0;
    SetDisplayFrame(next);
    m_fFrameTime = 0;
}

void CAnimationObject::UpdateNextFrame() {
    const int count = GetFrameCount();
    SetDisplayFrame(m_nFrameIndex + 1 >= count ? 0 : m_nFrameIndex + 1);
    m_fFrameTime = 0;
}

void CAnimationObject::SetLastFrame() { SetDisplayFrame(GetFrameCount() - 1); }

void CAnimationObject::SpriteChange(int32_t type) {
    m_fFrameTime = 0;
    m_nFrameIndex = 0;
    m_nLoopCount = 0;
    m_eSpriteType = type;
    m_bAnimationEvent = false;
    m_fFrameDelay = m_pPlistInfo ? m_pPlistInfo->GetSpriteFrameDelay(type) : 0.0f;
    m_bReverse = false;
    UpdateLoopMax();
    SetDisplayFrame(0);
}
