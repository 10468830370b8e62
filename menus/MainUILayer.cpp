#include "menus/MainUILayer.h"

#include <cstdio>

#include "core/BasicScene.h"
#include "core/CoinManager.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/JavaBridge.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "menus/StoreLayer.h"

namespace {

engine::MenuItemImage* TitleButton(const char* normal, const char* pressed, engine::MenuItem::Callback handler,
                                   int tag, float y) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(normal, pressed, std::move(handler));
    item->setTag(tag);
    item->setAnchorPoint(engine::Vec2(0.5f, 1));
    item->setPosition(320, y);
    return item;
}

void AddPicture(engine::Node* parent, const char* file, const engine::Vec2& position) {
    if (engine::Sprite* sprite = engine::Sprite::create(file)) {
        sprite->setAnchorPoint(engine::Vec2(0, 1));
        sprite->setPosition(position);
        parent->addChild(sprite, 0);
    }
}

}  // namespace

void CMainUILayer::onEnter() {
    const engine::Size view = CSingleton<CGameManager>::GetSingleton()->GetGameViewSize();
    auto handler = [this](void (CMainUILayer::*fn)(engine::Ref*)) {
        return [this, fn](engine::Ref* sender) { (this->*fn)(sender); };
    };
    engine::MenuItemImage* newGame = TitleButton("Ui/ui_title_btn_new_1.png", "Ui/ui_title_btn_new_2.png",
                                                 handler(&CMainUILayer::play), 0, 587);
    engine::MenuItemImage* cont = TitleButton("Ui/ui_title_btn_continue_1.png", "Ui/ui_title_btn_continue_2.png",
                                              handler(&CMainUILayer::continueGame), 1, 472);
    engine::MenuItemImage* helpButton = TitleButton("Ui/ui_title_btn_help_1.png", "Ui/ui_title_btn_help_2.png",
                                                    handler(&CMainUILayer::help), 2, 250);
    engine::MenuItemImage* getCredits = TitleButton("Ui/ui_title_btn_get_1.png", "Ui/ui_title_btn_get_2.png",
                                                    handler(&CMainUILayer::moreGames), 3, 375);
    engine::MenuItemToggle* sound = engine::MenuItemToggle::create(
        {engine::MenuItemImage::create("Ui/btn/ui_title_btn_sound_01.png", ""),
         engine::MenuItemImage::create("Ui/btn/ui_title_btn_sound_02.png", "")},
        handler(&CMainUILayer::btnSound));
    sound->setSelectedIndex(CSingleton<CGameManager>::GetSingleton()->GetSoundMute() == 1 ? 1 : 0);
    sound->setTag(4);
    sound->setAnchorPoint(engine::Vec2(0, 1));
    sound->setPosition(500, view.height - 28);

    engine::Menu* menu = engine::Menu::create({newGame, cont, helpButton, getCredits, sound});
    m_pMenu = menu;
    menu->setAnchorPoint(engine::Vec2(0, 0));
    menu->setPosition(-view.width / 2, -view.height / 2);
    addChild(menu, 0, 0);

    // Design points to layer points: the layer's origin is the screen's centre.
    const engine::Vec2 origin(-view.width / 2, -view.height / 2);
    AddPicture(this, "Ui/ui_title_coin.png", origin + engine::Vec2(257, 311));
    AddPicture(this, "Ui/ui_title_coinx.png", origin + engine::Vec2(317, 294));

    CCoinManager* coins = CSingleton<CCoinManager>::GetSingleton();
    if (coins->addOneDayCoin()) {
        coins->addCoin(1);
        engine::messageBox("1 Day = 1 Coin", "Gift has arrived.");
    }
    m_pCoinLabel = engine::LabelAtlas::create("0123456789", "Ui/ui_title_coinnum.png", 18, 26, '0');
    if (m_pCoinLabel != nullptr) {
        m_pCoinLabel->setAnchorPoint(engine::Vec2(0, 1));
        m_pCoinLabel->setPosition(origin + engine::Vec2(343, 302));
        addChild(m_pCoinLabel, TAG_COIN_LABEL, TAG_COIN_LABEL);
    }
    setCoinStringLabel();

    engine::Layer::onEnter();
    createStore();
    if (coins->getIStore() == 1) {
        openStore();
        coins->setIStore(0);
    }
    // Touches come back when the Java activity reports the advertisement closed.
    setMenuEnable(false);
    showInterstitial();
}

void CMainUILayer::play(engine::Ref* /*sender*/) {
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    CCoinManager* coins = CSingleton<CCoinManager>::GetSingleton();
    if (coins->getCoin() == 1) {
        openShortageCoinAlert();
        return;
    }
    engine::engineLog("%d", coins->getCurrentStage());
    if (coins->getCurrentStage() != 0) {
        openCautionAlert();
        return;
    }
    playNewGame();
}

void CMainUILayer::continueGame(engine::Ref* /*sender*/) {
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    if (CSingleton<CCoinManager>::GetSingleton()->getCoin() == 1) {
        openShortageCoinAlert();
        return;
    }
    playContinueGame();
}

void CMainUILayer::help(engine::Ref* /*sender*/) {
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene()))
        scene->SetSceneFade(SCENE_FADE_OUT, &CMainUILayer::gotoHelp);
}

void CMainUILayer::moreGames(engine::Ref* /*sender*/) {
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    openStore();
}

void CMainUILayer::btnSound(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (toggle == nullptr) return;
    CSingleton<CGameManager>::GetSingleton()->SetSoundMute(toggle->selectedIndex() == 1 ? 1 : 0);
}

void CMainUILayer::playNewGame() { StartRun(0); }

void CMainUILayer::playContinueGame() { StartRun(CSingleton<CCoinManager>::GetSingleton()->getCurrentStage()); }

void CMainUILayer::StartRun(int level) {
    CSingleton<CCoinManager>::GetSingleton()->subCoin();
    setCoinStringLabel();
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetGameMode(GAME_MODE_ONE_COIN);
    game->SetCurrentLevel(level);
    CSingleton<CDBManager>::GetSingleton()->SetSaveData(SAVE_SLOT_DIFFICULTY, game->GetLeveLDifficulty());
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene()))
        scene->SetSceneFade(SCENE_FADE_OUT, &CMainUILayer::gotoGameScene);
}

void CMainUILayer::gotoGameScene() {
    CSingleton<CSoundManager>::GetSingleton()->stopBGM(true);
    CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_GAME);
}

void CMainUILayer::gotoHelp() { CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_HELP); }

void CMainUILayer::createStore() {
    auto* store = new CStoreLayer();
    store->init();
    m_pStoreLayer = store;
    store->setPosition(-320, -480);
    addChild(store, TAG_STORE_LAYER, TAG_STORE_LAYER);
    store->release();
    store->hide();
}

void CMainUILayer::openStore() {
    if (m_pStoreLayer != nullptr) m_pStoreLayer->show();
}

void CMainUILayer::closeStore() {
    if (m_pStoreLayer != nullptr) m_pStoreLayer->hide();
    resumeSchedulerAndActions();
    setMenuEnable(true);
    setCoinStringLabel();
}

void CMainUILayer::setCoinStringLabel() {
    if (m_pCoinLabel == nullptr) return;
    char text[20];
    std::snprintf(text, sizeof text, "%d", CSingleton<CCoinManager>::GetSingleton()->getCoin() - 1);
    m_pCoinLabel->setString(text);
}

void CMainUILayer::enableMainMenu() { setMenuEnable(true); }
