#include "ingame/MenuPopUpLayer.h"

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

void CMenuPopUpLayer::onEnter() {
    const engine::Vec2 scale = CSingleton<CGameManager>::GetSingleton()->GetGameViewScale();
    AddMunuPopUpTag();
    setScale(scale.x);
    engine::Layer::onEnter();
}

void CMenuPopUpLayer::onLeave() {
    GetDirector()->resume();
    CSingleton<CSoundManager>::GetSingleton()->resumeBackgroundMusic();
    engine::Layer::onLeave();
}

void CMenuPopUpLayer::AddMunuPopUpTag() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    const engine::Size view = game->GetGameViewSize();
    const bool portrait = view.height > view.width;
    // Items sit 100 points lower in landscape.
    const float lower = portrait ? 0.0f : 100.0f;

    m_pDimLayer = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 100), view.width * 2, view.height * 2);
    m_pDimLayer->setPosition(-view.width / 2, -view.height / 2);
    addChild(m_pDimLayer, 0, 3);

    auto handler = [this](void (CMenuPopUpLayer::*fn)(engine::Ref*)) {
        return [this, fn](engine::Ref* sender) { (this->*fn)(sender); };
    };
    const char* resumePicture = "Ui/btn/ui_game_btn_resume.png";
    const char* menuPicture = "Ui/btn/ui_game_btn_menu.png";
    engine::MenuItemImage* resume =
        engine::MenuItemImage::create(resumePicture, resumePicture, handler(&CMenuPopUpLayer::btnResume));
    resume->setPosition(view.width / 2, view.height / 2 + 125 - lower);
    resume->setTag(0);
    engine::MenuItemImage* quit =
        engine::MenuItemImage::create(menuPicture, menuPicture, handler(&CMenuPopUpLayer::btnMenu));
    quit->setPosition(view.width / 2 - 100, view.height / 2 - 50 - lower);
    quit->setTag(1);
    engine::MenuItemToggle* sound = engine::MenuItemToggle::create(
        {engine::MenuItemImage::create("Ui/btn/ui_game_btn_sound_01.png", ""),
         engine::MenuItemImage::create("Ui/btn/ui_game_btn_sound_02.png", "")},
        handler(&CMenuPopUpLayer::btnSound));
    sound->setSelectedIndex(game->GetSoundMute() == 1 ? 1 : 0);
    sound->setPosition(view.width / 2 + 100, view.height / 2 - 50 - lower);
    sound->setTag(2);
    engine::Menu* menu = engine::Menu::create({resume, quit, sound});
    menu->setPosition(-view.width / 2, -view.height / 2);
    addChild(menu, 0);

    if (engine::Sprite* heading = engine::Sprite::create("Ui/btn/ui_game_pause.png")) {
        heading->setPosition(0, portrait ? 300.0f : 200.0f);
        addChild(heading, 0);
    }
}

void CMenuPopUpLayer::btnResume(engine::Ref* /*sender*/) {
    remove();
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) scene->RemovePopUp();
}

void CMenuPopUpLayer::btnMenu(engine::Ref* sender) {
    // The flags first: closing may release this pop-up.
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetGameCounter(false);
    game->SetGameOver(true);
    btnResume(sender);
}

void CMenuPopUpLayer::btnSound(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (toggle == nullptr) return;
    CSingleton<CGameManager>::GetSingleton()->SetSoundMute(toggle->selectedIndex() == 1 ? 1 : 0);
}
