#pragma once

#include "core/BasicLayer.h"

// Base of the play-field view. Its enter and leave steps stay empty.
class CBasicViewLayer : public CBasicLayer {
public:
    CBasicViewLayer() = default;
    ~CBasicViewLayer() override = default;

    void onEnter() override {}
    void onLeave() override {}
    void Init() override {}
    void JoyStickController(engine::Vec2 /*stick*/) override {}
};
