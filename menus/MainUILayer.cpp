/*
 * Builds the title menu, the credit counter and a hidden store on entry, then acts on the buttons.
 * New game and continue both end in StartRun, which spends a coin, stores the difficulty and fades
 * to the game scene. The coin manager's count is one higher than the credits shown, and both the
 * credit test and the label rely on that. Entry leaves the menu disabled; enableMainMenu or
 * closeStore turns it on again.
 */
#include "menus/MainUILayer.h"

#include <cstdio>
#include <utility>

#include "core/BasicScene.h"
#include "core/CoinManager.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/JavaBridge.h"
#include "core/LevelRules.h"
#include "core/MenuHandler.h"
#include "core/OFManager.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MessageBox.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "menus/StoreLayer.h"

namespace {

// The four picture buttons, centred at x 320, their tops at y; in menu order.
struct TitleButton {
    const char* normal;
    const char* pressed;
    float y;
    void (CMainUILayer::*handler)(engine::Ref*);
};
// A row's index becomes its item's tag, whatever its height on screen: help at 250 has tag 2, the
// store button at 375 has tag 3.
constexpr TitleButton kTitleButtons[] = {
    {"Ui/ui_title_btn_new_1.png", "Ui/ui_title_btn_new_2.png", 587, &CMainUILayer::play},
    {"Ui/ui_title_btn_continue_1.png", "Ui/ui_title_btn_continue_2.png", 472, &CMainUILayer::continueGame},
    {"Ui/ui_title_btn_help_1.png", "Ui/ui_title_btn_help_2.png", 250, &CMainUILayer::help},
    {"Ui/ui_title_btn_get_1.png", "Ui/ui_title_btn_get_2.png", 375, &CMainUILayer::moreGames},
};
constexpr const char* kSoundOn = "Ui/btn/ui_title_btn_sound_01.png";
constexpr const char* kSoundOff = "Ui/btn/ui_title_btn_sound_02.png";
// The switch's height is measured down from the top of the view, while the picture buttons' y
// counts up from the bottom.
constexpr float kSoundX = 500, kSoundFromTop = 28;

// Pictures beside the counter, top-left corners in design points.
struct CoinPicture {
    const char* file;
    float x, y;
};
constexpr CoinPicture kCoinPictures[] = {{"Ui/ui_title_coin.png", 257, 311}, {"Ui/ui_title_coinx.png", 317, 294}};
constexpr float kCoinLabelX = 343, kCoinLabelY = 302;

// Design points to layer points: the layer's origin is the screen's centre.
engine::Vec2 DesignOrigin() {
    const engine::Size view = CSingleton<CGameManager>::GetSingleton()->GetGameViewSize();
    return engine::Vec2(-view.width / 2, -view.height / 2);
}

// When the running scene is not a CBasicScene the callback is dropped and no scene change follows.
void FadeOutTo(CBasicScene::FadeCallback callback) {
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene()))
        scene->SetSceneFade(SCENE_FADE_OUT, std::move(callback));
}

void PlayButton() { CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON); }

// A count of 1 is shown as 0 credits.
bool NoCredit() { return CSingleton<CCoinManager>::GetSingleton()->getCoin() == 1; }

}  // namespace

void CMainUILayer::onEnter() {
    AddTitleMenu();
    AddCoinPictures();
    // The gift comes before the label is built, so the counter's first text already includes
    // today's coin.
    GiveDailyGift();
    AddCoinLabel();
    engine::Layer::onEnter();
    // The store must exist before the request below is looked at, because openStore does nothing
    // while the pointer is null.
    createStore();
    CCoinManager* coins = CSingleton<CCoinManager>::GetSingleton();
    if (coins->getIStore() == 1) {
        openStore();
        // Clearing the request makes it work once; otherwise the store would open again on the
        // next entry.
        coins->setIStore(0);
    }
    // Touches come back when the Java activity reports the advertisement closed.
    setMenuEnable(false);
    // Asked for after the menu is disabled, so that a disable cannot undo an enable that the
    // advertisement's end brings.
    showInterstitial();
}

void CMainUILayer::AddTitleMenu() {
    const engine::Size view = CSingleton<CGameManager>::GetSingleton()->GetGameViewSize();
    engine::Menu* menu = engine::Menu::create();
    int tag = 0;
    for (const TitleButton& row : kTitleButtons) {
        engine::MenuItemImage* item =
            engine::MenuItemImage::create(row.normal, row.pressed, row.normal, MenuHandler(this, row.handler));
        item->setTag(tag++);
        item->setAnchorPoint(engine::Vec2(0.5f, 1));
        item->setPosition(view.width / 2, row.y);
        menu->addItem(item);
    }
    engine::MenuItemToggle* sound = engine::MenuItemToggle::create(
        {engine::MenuItemImage::create(kSoundOn, ""), engine::MenuItemImage::create(kSoundOff, "")},
        MenuHandler(this, &CMainUILayer::btnSound));
    // Index 0 is the sound-on picture and 1 the sound-off one, the pairing btnSound uses to set
    // the mute flag.
    sound->setSelectedIndex(CSingleton<CGameManager>::GetSingleton()->GetSoundMute() == 1 ? 1 : 0);
    sound->setTag(tag);
    sound->setAnchorPoint(engine::Vec2(0, 1));
    // In a view 960 high this puts the switch's top at 932.
    sound->setPosition(kSoundX, view.height - kSoundFromTop);
    menu->addItem(sound);
    m_pMenu = menu;
    menu->setAnchorPoint(engine::Vec2(0, 0));
    menu->setPosition(DesignOrigin());
    addChild(menu, 0, 0);
}

void CMainUILayer::AddCoinPictures() {
    for (const CoinPicture& row : kCoinPictures) {
        if (engine::Sprite* sprite = engine::Sprite::create(row.file)) {
            sprite->setAnchorPoint(engine::Vec2(0, 1));
            sprite->setPosition(DesignOrigin() + engine::Vec2(row.x, row.y));
            addChild(sprite, 0);
        }
    }
}

void CMainUILayer::GiveDailyGift() {
    CCoinManager* coins = CSingleton<CCoinManager>::GetSingleton();
    {
        const engine::Settings::Batch together;  // the day and its coin are stored together
        // No new day means no coin and no message.
        if (!coins->addOneDayCoin()) return;
        coins->addCoin(1);
    }
    engine::messageBox("1 Day = 1 Coin", "Gift has arrived.");
}

void CMainUILayer::AddCoinLabel() {
    // The ten digits are only a first text, replaced by setCoinStringLabel below. Cells are 18 by
    // 26 and start at '0', so '3' is drawn from the cell at index 3.
    m_pCoinLabel = engine::LabelAtlas::create("0123456789", "Ui/ui_title_coinnum.png", 18, 26, '0');
    if (m_pCoinLabel != nullptr) {
        m_pCoinLabel->setPosition(DesignOrigin() + engine::Vec2(kCoinLabelX, kCoinLabelY));
        m_pCoinLabel->setAnchorPoint(engine::Vec2(0, 1));
        addChild(m_pCoinLabel, TAG_COIN_LABEL, TAG_COIN_LABEL);
    }
    setCoinStringLabel();
}

void CMainUILayer::play(engine::Ref* /*sender*/) {
    PlayButton();
    // Credits are tested first, so a player without them gets the shortage alert even when a
    // continue point is stored.
    if (NoCredit()) {
        openShortageCoinAlert();
        return;
    }
    const int continuePoint = CSingleton<CCoinManager>::GetSingleton()->getCurrentStage();
    engine::engineLog("%d", continuePoint);
    // A continue point other than 0 brings up the caution alert, and no coin is spent at this
    // step. With 0 the run starts at once.
    if (continuePoint != 0) {
        openCautionAlert();
        return;
    }
    playNewGame();
}

void CMainUILayer::continueGame(engine::Ref* /*sender*/) {
    PlayButton();
    if (NoCredit()) {
        openShortageCoinAlert();
        return;
    }
    playContinueGame();
}

void CMainUILayer::help(engine::Ref* /*sender*/) {
    PlayButton();
    FadeOutTo(&CMainUILayer::gotoHelp);
}

void CMainUILayer::moreGames(engine::Ref* /*sender*/) {
    PlayButton();
    openStore();
}

void CMainUILayer::btnSound(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (toggle == nullptr) return;
    CSingleton<CGameManager>::GetSingleton()->SetSoundMute(toggle->selectedIndex() == 1 ? 1 : 0);
}

void CMainUILayer::playNewGame() { StartRun(0); }

void CMainUILayer::playContinueGame() {
    // A stored level the game does not have starts the run at the first one.
    const int level = CSingleton<CCoinManager>::GetSingleton()->getCurrentStage();
    StartRun(IsLevel(level) ? level : 0);
}

void CMainUILayer::StartRun(int level) {
    const engine::Settings::Batch together;  // the coin spent and the difficulty, with one wait for the disk
    // The coin is taken without a test here, so callers must have ruled out NoCredit. The label is
    // refreshed right after it and shows the new number during the fade.
    CSingleton<CCoinManager>::GetSingleton()->subCoin();
    setCoinStringLabel();
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetGameMode(GAME_MODE_ONE_COIN);
    // The fade's callback is static and takes no arguments, so mode and level have to be in the
    // game manager before the fade begins.
    game->SetCurrentLevel(level);
    CSingleton<CDBManager>::GetSingleton()->SetSaveData(SAVE_SLOT_DIFFICULTY, game->GetLeveLDifficulty());
    FadeOutTo(&CMainUILayer::gotoGameScene);
}

void CMainUILayer::gotoGameScene() {
    CSingleton<CSoundManager>::GetSingleton()->stopBGM(true);
    CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_GAME);
}

void CMainUILayer::gotoHelp() { CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_HELP); }

void CMainUILayer::gotoStage() { CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_STAGE); }

void CMainUILayer::openfeint(engine::Ref* /*sender*/) {
    PlayButton();
    CSingleton<COFManager>::GetSingleton()->CallOnLaunchDashBoard();
}

void CMainUILayer::createStore() {
    auto* store = new CStoreLayer();
    store->init();
    m_pStoreLayer = store;
    // Half of 640 by 960, which puts the store's origin at the bottom-left of a screen that size
    // centred on this layer.
    store->setPosition(-320, -480);
    addChild(store, TAG_STORE_LAYER, TAG_STORE_LAYER);
    // Gives up the reference from new; as a child the store is kept by this layer, and
    // m_pStoreLayer merely points to it.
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
    // The coin count may have changed while the store was open.
    setCoinStringLabel();
}

void CMainUILayer::setCoinStringLabel() {
    if (m_pCoinLabel == nullptr) return;
    // Room for the longest 32-bit value: -2147483648 takes 11 characters and the closing zero.
    char text[16];
    // A count of 4 is shown as 3.
    const int shown = CSingleton<CCoinManager>::GetSingleton()->getCoin() - 1;
    std::snprintf(text, sizeof text, "%d", shown);
    m_pCoinLabel->setString(text);
    engine::engineLog("@@@ setCoinStringLabel : %d   %s", shown, text);
}

bool CMainUILayer::StoreShown() const { return m_pStoreLayer != nullptr && m_pStoreLayer->isVisible(); }

void CMainUILayer::enableMainMenu() {
    // The packs lie over new game and continue: the menu stays off under an open store.
    if (!StoreShown()) setMenuEnable(true);
}

void CMainUILayer::EndPurchase() {
    if (m_pStoreLayer != nullptr) m_pStoreLayer->EndPurchase();
}
