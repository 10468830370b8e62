#pragma once

#include "world/BasicObject.h"

// A score picture: rises for 1.5 s where points were scored, then leaves.
class CPointObject : public CBasicObject {
public:
    CPointObject() = default;
    ~CPointObject() override = default;

    using CBasicObject::Init;
    // picture becomes the display sprite and a child of this node; with the default
    // rectangle it stands at (x + 18, y + 40).
    void Init(const engine::Vec2& point, engine::Sprite* picture);
    void PointProcess(float dt);
};
