#pragma once

#include "core/BasicLayer.h"

// The title's picture layer: the background and the emblem.
class CMainViewLayer : public CBasicLayer {
public:
    CMainViewLayer() = default;
    ~CMainViewLayer() override = default;

    void onEnter() override;
    void onLeave() override { engine::Layer::onLeave(); }
    void Init() override {}
};
