#pragma once

#include "core/BasicLayer.h"

// Base of the touch-control layers; a bare one is the inert input placeholder of the
// loading, title, help and stage-selection scenes.
class CBasicInputLayer : public CBasicLayer {
public:
    CBasicInputLayer() = default;
    ~CBasicInputLayer() override = default;

    void Init() override {}
};
