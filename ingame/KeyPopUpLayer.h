#pragma once

#include <cstddef>
#include <cstdint>

#include "core/BasicPopUpLayer.h"
#include "engine/Geometry.h"

class CPadInputLayer;

namespace engine {
class ColorLayer;
class Menu;
class Ref;
class Slider;
}  // namespace engine

// The page the control settings show; there is no 2.
enum enKeyMode : int32_t {
    KEY_MODE_MAIN = 0,
    KEY_MODE_SIZE = 1,
    KEY_MODE_OPACITY = 3,
};

// The control-settings pop-up: a main page (size, opacity, resume), a position-and-size page
// on which the controls are dragged and the selected one resized, and an opacity page. It
// edits nothing itself; every change is the input layer's.
class CKeyPopUpLayer : public CBasicPopUpLayer {
public:
    static constexpr int kDimTag = 5;
    static constexpr int kHeadingTag = 6;
    static constexpr int kSizeCaptionTag = 3;
    static constexpr int kSizeSliderTag = 400;
    static constexpr int kButtonOpacitySliderTag = 500;
    static constexpr int kPadOpacitySliderTag = 501;

    CKeyPopUpLayer() = default;
    ~CKeyPopUpLayer() override = default;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}
    // Switches the touch controls off first, then lets the button bar take touches again.
    void remove() override;

    void AddDefaultMenu();
    void AddPosSizeMenu();
    void AddPosSizeSlideMenu();
    void AddOpacityMenu();
    void AddOpacitySlideMenu();
    void ShowMenu(enKeyMode mode);
    enKeyMode GetKeyMode() const { return m_eKeyMode; }
    // From the input layer at each edit touch: the control under it, or none (-1).
    void ShowSizeSlide(bool show, int control);
    void UpdateSizeSlide() {}
    void UpdateOpacitySlide();

    void btnSize(engine::Ref* sender);
    void btnOpacity(engine::Ref* sender);
    void btnResume(engine::Ref* sender);
    void btnBack(engine::Ref* sender);
    void btnDefault(engine::Ref* sender);
    void btnSave(engine::Ref* sender);
    void btnOpacityBack(engine::Ref* sender);
    void btnOpacityDefault(engine::Ref* sender);
    void btnOpacitySave(engine::Ref* sender);
    void btnChangeSize(engine::Ref* sender, int event);
    void btnChangeABOpacity(engine::Ref* sender, int event);
    void btnChangePadOpacity(engine::Ref* sender, int event);

    engine::Slider* GetSlider(int tag) const;

    // One picture item of a page: positions in pop-up points (the edit pages add the row
    // base to y); an item without a handler is a disabled caption.
    struct sPageItem {
        int tag;
        const char* normal;
        const char* pressed;
        engine::Vec2 portrait;
        engine::Vec2 landscape;
        void (CKeyPopUpLayer::*handler)(engine::Ref*);
        bool centred;
    };

private:
    template <std::size_t N>
    engine::Menu* AddPage(int tag, const sPageItem (&items)[N], float rowBase);
    engine::Slider* AddSlider(int tag, const engine::Vec2& portrait, const engine::Vec2& landscape,
                              void (CKeyPopUpLayer::*handler)(engine::Ref*, int));
    // A slider set by the pop-up itself reports nothing.
    void LoadSlider(int tag, float minimum, float maximum, float value);
    static CPadInputLayer* InputLayer();
    static bool Portrait();

    engine::ColorLayer* m_pDimLayer = nullptr;  // a child
    enKeyMode m_eKeyMode = KEY_MODE_MAIN;
    float m_fRowBase = 0.0f;
    bool m_bLoadingSlider = false;
};
