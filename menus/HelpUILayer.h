#pragma once

#include "core/BasicUILayer.h"

namespace engine {
class Ref;
}

// The help scene's back button.
class CHelpUILayer : public CBasicUILayer {
public:
    CHelpUILayer() = default;
    ~CHelpUILayer() override = default;

    void onEnter() override;
    void Init() override {}

    // Fades the running scene out towards the title.
    void back(engine::Ref* sender);
    static void gotoMain();
};
