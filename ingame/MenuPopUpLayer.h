#pragma once

#include "core/BasicPopUpLayer.h"

namespace engine {
class ColorLayer;
class Ref;
}  // namespace engine

// The pause menu: resume, quit to the title and the sound switch over a dimmed field.
// Leaving the scene ends the pause, whichever way it was closed.
class CMenuPopUpLayer : public CBasicPopUpLayer {
public:
    CMenuPopUpLayer() = default;
    ~CMenuPopUpLayer() override = default;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}

    // Builds the dimmer, the menu and the heading for the current orientation.
    void AddMunuPopUpTag();
    void btnResume(engine::Ref* sender);
    // Ends the run without the continue offer.
    void btnMenu(engine::Ref* sender);
    void btnSound(engine::Ref* sender);
    // Callbacks no item reaches: restart the level, and go back to the loading scene.
    void reset(engine::Ref* sender);
    void exit(engine::Ref* sender);

private:
    engine::ColorLayer* m_pDimLayer = nullptr;  // a child
};
