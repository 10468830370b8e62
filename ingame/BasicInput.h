#pragma once

#include "engine/Node.h"
#include "engine/Touch.h"

// Base of the on-screen controls' touch logic: a node that takes single touches at
// priority 0 without swallowing them, so every input is offered every touch and several
// may claim the same one.
class CBasicInput : public engine::Node, public engine::TargetedTouchDelegate {
public:
    CBasicInput() = default;
    ~CBasicInput() override = default;

    virtual void Init() {}
    bool touchBegan(engine::Touch* /*touch*/) override { return true; }
    void touchMoved(engine::Touch* /*touch*/) override {}
    void touchEnded(engine::Touch* /*touch*/) override {}
    void touchCancelled(engine::Touch* /*touch*/) override {}

    void onEnter() override;
    void onLeave() override;

protected:
    // The touch in this node's own (unscaled) units.
    engine::Vec2 LocalPoint(const engine::Touch* touch) const;
    static bool GamePaused();
};
