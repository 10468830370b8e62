#pragma once

#include "world/AnimationObject.h"

// Base of the last stage's specials in the object manager's special list: the thorn
// ceiling and the princesses. Each is built at a point and stepped once a frame.
class CBasicSpecialObject : public CAnimationObject {
public:
    CBasicSpecialObject() = default;
    ~CBasicSpecialObject() override = default;

    using CAnimationObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing) override = 0;
    virtual void SpecialProcess(float dt) = 0;
};
