#pragma once

#include <cstdint>

#include "core/BasicLayer.h"

namespace engine {
class Ref;
}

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

private:
    enPopUpLayerTag m_ePopUpLayerTag = POPUP_NONE;
};
