#pragma once

#include "core/BasicLayer.h"

namespace engine {
class Menu;
class Ref;
}  // namespace engine

// Base of the interface layers: runs the engine layer's enter and leave steps, switches
// its menu's touch handling and refreshes its credit label.
class CBasicUILayer : public CBasicLayer {
public:
    CBasicUILayer() = default;
    ~CBasicUILayer() override = default;

    void onEnter() override { engine::Layer::onEnter(); }
    void onLeave() override { engine::Layer::onLeave(); }
    void Init() override {}

    // Nothing when no menu is stored.
    void setMenuEnable(bool enable);
    // Writes the shown credit count (the stored value minus one) into the TAG_COIN_LABEL child.
    void setCoinString();
    void test(engine::Ref* sender);

protected:
    engine::Menu* m_pMenu = nullptr;  // not owned: a child of the layer
};
