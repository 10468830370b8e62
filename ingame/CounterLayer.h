#pragma once

#include "core/BasicUILayer.h"

namespace engine {
class Ref;
}

// Tag of the countdown's digits.
constexpr int TAG_COUNT_LABEL = 65432;

// The continue countdown over the play field after the first game over: Yes spends a
// credit and plays the level again in a new game scene; No or the end of the count ends
// the run.
class CCounterLayer : public CBasicUILayer {
public:
    static constexpr int kStartCount = 10;

    CCounterLayer() = default;
    ~CCounterLayer() override = default;

    void onEnter() override;
    void onLeave() override;

    // Once a second: counts down, and past 0 ends as No would.
    void StartCount(float dt);
    void ReStart(engine::Ref* sender);
    void GoCount(engine::Ref* sender);

private:
    int m_nCount = 0;
};
