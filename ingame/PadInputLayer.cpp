#include "ingame/PadInputLayer.h"

#include "core/GameManager.h"

void CPadInputLayer::onEnter() {
    rotionView();
    engine::Layer::onEnter();
}

void CPadInputLayer::onLeave() { engine::Layer::onLeave(); }

void CPadInputLayer::rotionView() {
    // Window points from the window's bottom-left corner.
    const engine::Size win = CSingleton<CGameManager>::GetSingleton()->GetGameWinSize();
    setPosition(-win.width / 2, -win.height / 2);
}
