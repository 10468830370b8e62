/*
 * Places the background and the emblem at z-order -1 when the layer enters, lifting the emblem a
 * quarter of the view height above the origin.
 */
#include "menus/MainViewLayer.h"

#include "core/GameManager.h"
#include "engine/Sprite.h"

void CMainViewLayer::onEnter() {
    engine::Layer::onEnter();
    const engine::Size view = CSingleton<CGameManager>::GetSingleton()->GetGameViewSize();
    if (engine::Sprite* background = engine::Sprite::create("Ui/ui_title_full_bg.png")) addChild(background, -1);
    if (engine::Sprite* emblem = engine::Sprite::create("Ui/ui_title_emblem.png")) {
        emblem->setPosition(0, view.height / 4);
        addChild(emblem, -1);
    }
}
