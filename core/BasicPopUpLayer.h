#pragma once

#include <cstdint>

#include "core/BasicLayer.h"

namespace engine {
class ColorLayer;
class Ref;
}  // namespace engine

// The kinds of in-game pop-up that CBasicScene::AddPopUp creates.
enum enPopUpLayerTag : int32_t {
    POPUP_NONE = 0,
    POPUP_STAGE = 1,
    POPUP_MENU = 2,
    POPUP_KEY = 3,
};

// Base of the in-game pop-ups: its kind, and the way back through the running scene when
// it closes.
class CBasicPopUpLayer : public CBasicLayer {
public:
    CBasicPopUpLayer() = default;
    ~CBasicPopUpLayer() override = default;

    void onEnter() override { engine::Layer::onEnter(); }
    void onLeave() override { engine::Layer::onLeave(); }
    void Init() override {}
    // Lets the running scene's interface layer switch its buttons back on.
    void remove() override;

    void SetPopUpLayerTag(enPopUpLayerTag tag) { m_ePopUpLayerTag = tag; }
    enPopUpLayerTag GetPopUpLayerTag() const { return m_ePopUpLayerTag; }
    // Closes the open pop-up through the running scene.
    void exit(engine::Ref* sender);
    void stage(engine::Ref* /*sender*/) {}

protected:
    // The dimmer behind the pop-up, over the whole window whatever its shape.
    engine::ColorLayer* AddDimmer(int tag);
    // Scales by the view's x scale about the pop-up's origin, the window centre, so that
    // what is laid out around that origin stays centred on any window.
    void ScaleToView();

private:
    enPopUpLayerTag m_ePopUpLayerTag = POPUP_NONE;
};
