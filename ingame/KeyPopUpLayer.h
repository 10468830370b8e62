#pragma once

#include "core/BasicPopUpLayer.h"

// The control-settings pop-up.
class CKeyPopUpLayer : public CBasicPopUpLayer {
public:
    CKeyPopUpLayer() = default;
    ~CKeyPopUpLayer() override = default;

    void Init() override {}
    // Switches the touch controls off first, then lets the button bar take touches again.
    void remove() override;
};
