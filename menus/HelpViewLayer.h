#pragma once

#include "core/BasicLayer.h"

// The help scene's pictures: the title background with the help picture over it.
class CHelpViewLayer : public CBasicLayer {
public:
    CHelpViewLayer() = default;
    ~CHelpViewLayer() override = default;

    void onEnter() override;
    void onLeave() override { engine::Layer::onLeave(); }
    void Init() override {}
};
