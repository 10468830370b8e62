/*
 * Builds the pause menu from a small table and carries out its buttons. onEnter lays out the
 * dimmer, items and heading and then scales the whole to the view. Closing goes through btnResume,
 * which removes the pop-up and then tells the scene; btnMenu closes the same way and afterwards
 * marks the run as over. The pause itself is lifted in onLeave.
 */
#include "ingame/MenuPopUpLayer.h"

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/MenuHandler.h"
#include "core/SoundManager.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "world/ObjectManager.h"

namespace {

struct PauseItemRow {
    int tag;
    const char* picture;    // null: the sound toggle
    engine::Vec2 portrait;  // pop-up points; landscape rows sit 100 lower
    void (CMenuPopUpLayer::*handler)(engine::Ref*);
};

const PauseItemRow kPauseItems[] = {
    {0, "Ui/btn/ui_game_btn_resume.png", {0, 125}, &CMenuPopUpLayer::btnResume},
    {1, "Ui/btn/ui_game_btn_menu.png", {-100, -50}, &CMenuPopUpLayer::btnMenu},
    {2, nullptr, {100, -50}, &CMenuPopUpLayer::btnSound},
};

constexpr float kLandscapeDrop = 100.0f;

}  // namespace

void CMenuPopUpLayer::onEnter() {
    AddMunuPopUpTag();
    ScaleToView();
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
    // Taken from the shape of the view and not from the device orientation; a square view counts
    // as landscape.
    const bool portrait = view.height > view.width;
    const float drop = portrait ? 0.0f : kLandscapeDrop;

    m_pDimLayer = AddDimmer(3);

    engine::Menu* menu = engine::Menu::create();
    for (const PauseItemRow& row : kPauseItems) {
        engine::MenuItem* item = nullptr;
        if (row.picture != nullptr) {
            item = engine::MenuItemImage::create(row.picture, row.picture, MenuHandler(this, row.handler));
        } else {
            // The order of the two pictures matters: index 0 is sound on, index 1 is muted, and
            // btnSound reads the index back in that sense.
            auto* sound =
                engine::MenuItemToggle::create({engine::MenuItemImage::create("Ui/btn/ui_game_btn_sound_01.png", ""),
                                                engine::MenuItemImage::create("Ui/btn/ui_game_btn_sound_02.png", "")},
                                               MenuHandler(this, row.handler));
            // Set before the menu is shown so the picture matches the stored setting; any value
            // but 1 shows as sound on.
            sound->setSelectedIndex(game->GetSoundMute() == 1 ? 1 : 0);
            item = sound;
        }
        // On a 960x640 view the resume item lands at (480, 320 + 125 - 100) = (480, 345); the
        // menu's offset of (-480, -320) brings it to (0, 25) in pop-up points.
        item->setPosition(view.width / 2 + row.portrait.x, view.height / 2 + row.portrait.y - drop);
        menu->addChild(item, 0, row.tag);
    }
    menu->setPosition(-view.width / 2, -view.height / 2);
    addChild(menu, 0);

    if (engine::Sprite* heading = engine::Sprite::create("Ui/btn/ui_game_pause.png")) {
        // The heading drops by the same 100 points in landscape as the items.
        heading->setPosition(0, portrait ? 300.0f : 200.0f);
        addChild(heading, 0);
    }
}

void CMenuPopUpLayer::btnResume(engine::Ref* /*sender*/) {
    // Only the running scene is used after this call, no member of the pop-up.
    remove();
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) scene->RemovePopUp();
}

void CMenuPopUpLayer::btnMenu(engine::Ref* sender) {
    // The flags are set after closing; keep the game state at hand, not this pop-up.
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    btnResume(sender);
    game->SetGameCounter(false);
    game->SetGameOver(true);
}

void CMenuPopUpLayer::btnSound(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (toggle == nullptr) return;
    // Stores what the toggle shows instead of flipping the old setting, so picture and setting
    // can't drift apart.
    CSingleton<CGameManager>::GetSingleton()->SetSoundMute(toggle->selectedIndex() == 1 ? 1 : 0);
}

void CMenuPopUpLayer::reset(engine::Ref* /*sender*/) {
    CSingleton<CObjectManager>::GetSingleton()->Reset();
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) scene->RemovePopUp();
}

void CMenuPopUpLayer::exit(engine::Ref* /*sender*/) {
    CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_LOADING);
}
