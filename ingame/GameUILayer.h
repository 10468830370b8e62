#pragma once

#include "core/BasicUILayer.h"
#include "engine/Geometry.h"

namespace engine {
class MenuItem;
class Ref;
}  // namespace engine

// Tags of the button bar's menu and of the debug menu that is never built.
constexpr int TAG_BAR_MENU = 1;
constexpr int TAG_DEBUG_MENU = 2;

// The bar's items. Each visible picture is operated by an invisible twin of double size
// laid over it (the hit areas 3, 4, 5); 6 is the control-help picture.
enum enBarItemTag : int {
    BAR_ITEM_PAUSE = 0,
    BAR_ITEM_DISPLAY = 1,
    BAR_ITEM_CONTROL = 2,
    BAR_ITEM_PAUSE_HIT = 3,
    BAR_ITEM_DISPLAY_HIT = 4,
    BAR_ITEM_CONTROL_HIT = 5,
    BAR_ITEM_HELP = 6,
};

// The in-game button bar: pause, display orientation and control settings; the control help
// shown once at the first play; and the pause that the back key asks for.
class CGameUILayer : public CBasicUILayer {
public:
    static constexpr float kControlHelpTime = 8.0f;

    CGameUILayer() = default;
    ~CGameUILayer() override = default;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}
    // Switches the bar's buttons back on after a pop-up has closed.
    void remove() override;
    void rotionView() override;

    void AddGameTag();
    void btnPause(engine::Ref* sender);
    void btnDisplay(engine::Ref* sender);
    void btnControl(engine::Ref* sender);
    void btnControlHelp(engine::Ref* sender);
    // Nothing while the game is over, the continue offer is spent or a pop-up is open.
    void ShowPause();
    void CheckControlHelp();
    void ControlHelpProcess(float dt);
    void HideControlHelp();

    // Debug actions no control reaches.
    void test(engine::Ref* sender);
    void reset(engine::Ref* sender);
    void power(engine::Ref* sender);
    void clear(engine::Ref* sender);
    void god(engine::Ref* sender);
    void pause(engine::Ref* sender);
    void popup(engine::Ref* sender);
    void menu(engine::Ref* sender);
    void difficulty(engine::Ref* sender);
    void view(engine::Ref* sender);

    engine::MenuItem* GetBarItem(int tag) const;
    bool GetControlHelp() const { return m_bControlHelp; }

private:
    // The bar's buttons do nothing during the continue countdown and the final game over.
    static bool BarLocked();
    void SetBarItemsEnabled(int firstTag, int lastTag, bool enabled);
    // Switches the items 3 to 6 off except the one that was touched.
    void DisableOtherItems(const engine::Ref* touched);
    // Opens a pop-up through the debug menu, or closes the open one.
    void TogglePopUp(int kind, engine::Ref* sender);

    int m_nDebugMenuCount = 0;
    bool m_bControlHelp = false;
    float m_fControlHelpTime = 0.0f;
};
