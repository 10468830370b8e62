#include "menus/StoreLayer.h"

#include "core/BasicUILayer.h"
#include "core/SoundManager.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

void CStoreLayer::onEnter() {
    engine::Layer::onEnter();
    engine::ColorLayer* dimmer = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 150), 640, 960);
    addChild(dimmer, 0);
    if (engine::Sprite* heading = engine::Sprite::create("Ui/ui_title_get.png")) {
        heading->setAnchorPoint(engine::Vec2(0, 1));
        heading->setPosition(5, 733);
        addChild(heading, 0);
    }
    const char* picture = "Ui/btn/ui_title_btn_back.png";
    engine::MenuItemImage* back =
        engine::MenuItemImage::create(picture, picture, [this](engine::Ref* sender) { removeSelf(sender); });
    back->setAnchorPoint(engine::Vec2(0, 1));
    back->setPosition(520, 719);
    engine::Menu* menu = engine::Menu::create({back});
    menu->setPosition(0, 0);
    addChild(menu, 100, 100);
}

void CStoreLayer::show() {
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    setVisible(true);
    if (auto* title = dynamic_cast<CBasicUILayer*>(parent())) {
        title->setMenuEnable(false);
        title->pauseSchedulerAndActions();
    }
}

void CStoreLayer::hide() {
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    auto* title = dynamic_cast<CBasicUILayer*>(parent());
    if (title == nullptr) return;
    setVisible(false);
    title->setCoinString();
    title->setMenuEnable(true);
    title->resumeSchedulerAndActions();
}

void CStoreLayer::removeSelf(engine::Ref* /*sender*/) { hide(); }
