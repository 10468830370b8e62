#pragma once

#include "core/BasicLayer.h"

// The loading scene's picture layer: the maker's logo in the middle of the screen.
class CLodingViewLayer : public CBasicLayer {
public:
    CLodingViewLayer() = default;
    ~CLodingViewLayer() override = default;

    void onEnter() override;
    void onLeave() override { engine::Layer::onLeave(); }
    void Init() override {}
};
