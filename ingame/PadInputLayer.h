#pragma once

#include "core/BasicInputLayer.h"

// The on-screen direction pad and buttons of the game scene.
class CPadInputLayer : public CBasicInputLayer {
public:
    CPadInputLayer() = default;
    ~CPadInputLayer() override = default;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}
    void rotionView() override;
};
