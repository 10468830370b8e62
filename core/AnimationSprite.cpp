/*
 * Plays child sprites as a flip-book: process adds up time, UpdateFrame picks the next index and
 * SetDisplayFrame switches visibility. Child tags and vector positions must stay equal, since
 * frames are counted in the vector but looked up by tag.
 */
#include "core/AnimationSprite.h"

#include "engine/Sprite.h"

CAnimationSprite::CAnimationSprite() = default;

CAnimationSprite::~CAnimationSprite() {
    for (engine::Sprite*& sprite : m_vecSprite) {
        if (sprite != nullptr && sprite->parent() != nullptr) sprite->parent()->removeChild(sprite, true);
        sprite = nullptr;
    }
    m_vecSprite.clear();
}

void CAnimationSprite::AddSprite(const char* fileName, const engine::Vec2& anchor) {
    engine::Sprite* sprite = fileName != nullptr ? engine::Sprite::create(fileName) : nullptr;
    if (sprite == nullptr) return;
    // Taken from the vector's size, so a picture that failed to load leaves no gap in the tags.
    const int index = static_cast<int>(m_vecSprite.size());
    addChild(sprite, 0, index);
    sprite->setAnchorPoint(anchor);
    if (index != 0) sprite->setVisible(false);
    m_vecSprite.push_back(sprite);
}

void CAnimationSprite::process(float dt) {
    if (m_bPlay) UpdateFrame(dt);
}

void CAnimationSprite::UpdateFrame(float dt) {
    if (m_nLoopMax == 0) return;
    // A finished animation rests on its last frame, with its event flag still set.
    if (m_nLoopMax != -1 && m_nLoopCount >= m_nLoopMax) return;
    m_fFrameTime += dt;
    if (m_fFrameTime < m_fFrameDelay) return;
    // Time beyond the delay is dropped: at most one frame change per step.
    m_fFrameTime = 0.0f;
    const int next = m_nDisplayFrame + 1;
    if (next < static_cast<int>(m_vecSprite.size())) {
        SetDisplayFrame(next);
        return;
    }
    // A loop counts once the last frame has had its full delay. Three frames with a loop maximum
    // of 2 show 0, 1, 2, 0, 1, 2, then stay on 2 and raise the event.
    ++m_nLoopCount;
    if (m_nLoopMax == -1 || m_nLoopMax > m_nLoopCount) SetDisplayFrame(0);
    else m_bAnmationEvent = true;
}

void CAnimationSprite::SetDisplayFrame(int index) {
    if (m_vecSprite.empty()) return;
    const int last = static_cast<int>(m_vecSprite.size()) - 1;
    if (index < 0) index = 0;
    if (index > last) index = last;
    // Frame time and loop count are untouched, so a frame set from outside gets only what remains
    // of the current delay.
    if (index == m_nDisplayFrame) return;
    if (engine::Node* shown = getChildByTag(m_nDisplayFrame)) shown->setVisible(false);
    if (engine::Node* next = getChildByTag(index)) next->setVisible(true);
    m_nDisplayFrame = index;
}

void CAnimationSprite::SetOpacity(uint8_t opacity) {  // NOLINT(bugprone-virtual-near-miss)
    for (engine::Sprite* sprite : m_vecSprite) {
        if (sprite != nullptr) sprite->setOpacity(opacity);
    }
}
