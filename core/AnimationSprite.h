#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {
class Sprite;
}

// A node that shows one of its frame pictures at a time. Each frame is a child sprite
// tagged with its index; changing the frame only switches which child is visible. It
// never schedules itself: its owner steps it with process() from its own update.
class CAnimationSprite : public engine::Node {
public:
    CAnimationSprite();
    ~CAnimationSprite() override;

    // Appends a frame made from a picture file; a picture that cannot be loaded adds nothing.
    void AddSprite(const char* fileName, const engine::Vec2& anchor);

    void process(float dt);
    void UpdateFrame(float dt);
    void SetDisplayFrame(int index);
    // The frames' opacity; the node's own (setOpacity) is another thing.
    void SetOpacity(uint8_t opacity);  // NOLINT(bugprone-virtual-near-miss)

    void SetPlay(bool play) { m_bPlay = play; }
    bool GetPlay() const { return m_bPlay; }
    void SetFrameDelay(float delay) { m_fFrameDelay = delay; }
    void SetLoopMax(int loopMax) { m_nLoopMax = loopMax; }
    bool GetAnmationEvent() const { return m_bAnmationEvent; }

private:
    bool m_bPlay = true;
    float m_fFrameTime = 0.0f;
    float m_fFrameDelay = 0.0f;
    int m_nLoopCount = 0;
    int m_nDisplayFrame = 0;
    int m_nLoopMax = -1;  // -1 plays forever, 0 never advances
    bool m_bAnmationEvent = false;
    std::vector<engine::Sprite*> m_vecSprite;  // not owned: the frames are children
};

// For the layers that keep their animation sprites in fixed slots: takes each one off its
// parent, drops the slot's reference and empties the slot.
template <std::size_t N>
void ReleaseAnimationSprites(CAnimationSprite* (&slots)[N]) {
    for (CAnimationSprite*& slot : slots) {
        if (slot == nullptr) continue;
        slot->removeFromParent(true);
        slot->release();
        slot = nullptr;
    }
}
