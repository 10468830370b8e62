#pragma once

#include "engine/Layer.h"

namespace engine {
class Ref;
}

// Tag (and z-order) of the store in the title's menu layer.
constexpr int TAG_STORE_LAYER = 76543;

// The credit store over the title. While it shows, the title menu beneath is blocked.
class CStoreLayer : public engine::Layer {
public:
    CStoreLayer() = default;
    ~CStoreLayer() override = default;

    void onEnter() override;
    void show();
    void hide();
    void removeSelf(engine::Ref* sender);
};
