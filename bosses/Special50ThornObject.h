#pragma once

#include "bosses/BasicSpecialObject.h"

// The thorn ceiling of the last stage: its world rectangle kills the player and bursts
// bubbles (the collision pass tests it).
class CSpecial50ThornObject : public CBasicSpecialObject {
public:
    CSpecial50ThornObject();
    ~CSpecial50ThornObject() override = default;

    using CBasicSpecialObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing) override;
    void SpecialProcess(float dt) override;
    // The rectangle of the picture, standing on the position.
    void SetCollistionRect() override;
};
