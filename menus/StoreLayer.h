#pragma once

#include "engine/Layer.h"

namespace engine {
class Ref;
}

// Tag (and z-order) of the store in the title's menu layer.
constexpr int TAG_STORE_LAYER = 76543;

// The credit store over the title: four credit packs and a back button. A pack only names
// itself to the Java activity, which answers through the native methods; while a purchase
// is asked for, further pack taps are ignored. While the store shows, the title beneath is
// blocked.
class CStoreLayer : public engine::Layer {
public:
    // Tag (and z-order) of the store's own menu.
    static constexpr int kTagMenu = 100;

    CStoreLayer() = default;
    ~CStoreLayer() override = default;

    void onEnter() override;

    void buy20(engine::Ref* sender);
    void buy60(engine::Ref* sender);
    void buy150(engine::Ref* sender);
    void buy400(engine::Ref* sender);
    // Asks the Java activity to buy the pack of a product name; other names send nothing.
    void buyCoin(const char* product);
    void menuEnable(bool /*enable*/) {}
    void removeSelf(engine::Ref* sender);
    void show();
    void hide();

    // The activity's answer to a purchase came (or the game resumed): packs take taps again.
    void EndPurchase() { m_bPurchasing = false; }
    bool IsPurchasing() const { return m_bPurchasing; }

private:
    void AddPacks();

    bool m_bPurchasing = false;
};
