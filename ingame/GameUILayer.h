#pragma once

#include "core/BasicUILayer.h"

// Tag of the button bar's menu.
constexpr int TAG_BAR_MENU = 1;

// The in-game button bar; it also opens the pause menu when the back key asks for it.
class CGameUILayer : public CBasicUILayer {
public:
    CGameUILayer() = default;
    ~CGameUILayer() override = default;

    void onEnter() override;
    void Init() override {}
    // Switches the bar's buttons back on after a pop-up has closed.
    void remove() override;
    void rotionView() override;

    // Nothing while the game is over, the continue offer is spent or a pop-up is open.
    void ShowPause();

private:
    void SetBarItemsEnabled(int firstTag, int lastTag, bool enabled);
};
