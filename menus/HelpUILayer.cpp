/*
 * Places a back button over the help scene. A tap plays the button sound and fades the running
 * scene out, handing the fade a callback that creates the title scene.
 */
#include "menus/HelpUILayer.h"

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/Menu.h"

void CHelpUILayer::onEnter() {
    engine::Layer::onEnter();
    const engine::Size view = CSingleton<CGameManager>::GetSingleton()->GetGameViewSize();
    const char* picture = "Ui/btn/ui_sc_btn_back.png";
    engine::MenuItemImage* back =
        engine::MenuItemImage::create(picture, picture, [this](engine::Ref* sender) { this->back(sender); });
    back->setTag(0);
    back->setAnchorPoint(engine::Vec2(0, 1));
    back->setPosition(544, 937);
    engine::Menu* menu = engine::Menu::create({back});
    // Shifting the menu by half the view lets the button's position count from the view's
    // bottom-left corner.
    menu->setPosition(-view.width / 2, -view.height / 2);
    addChild(menu, 0, 0);
}

void CHelpUILayer::back(engine::Ref* /*sender*/) {
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    // With another kind of scene running the cast gives null, and the tap only makes its sound.
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene()))
        scene->SetSceneFade(SCENE_FADE_OUT, &CHelpUILayer::gotoMain);
}

void CHelpUILayer::gotoMain() { CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_MENU); }
