/*
 * Builds the in-game button bar from one table and turns its taps into pop-ups, pauses and saved
 * settings. Entering reads the saved help flag first, because building the menu uses it to choose
 * which items start enabled; the layout pass then places the items. A tap acts on the running
 * scene's pop-up and on the game manager's pause flag, and opening a pop-up disables the other
 * touch items until remove() enables them again. While the first-play help is pending the game
 * stays paused, and HideControlHelp is the one exit from that state, whether by tap, by timeout or
 * by ShowPause.
 */
#include "ingame/GameUILayer.h"

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/MenuHandler.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "engine/Menu.h"
#include "ingame/GameViewLayer.h"
#include "ingame/KeyPopUpLayer.h"
#include "ingame/PadInputLayer.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace {

// One row serves both creation in AddGameTag and placement in rotionView. The position is that of
// the item's top left corner, since the anchor is set to (0, 1). A scale of 2 also marks a row as
// an invisible touch twin, so that value cannot be given to an ordinary picture without hiding it.
struct BarItemRow {
    int tag;
    const char* picture;  // null: the portrait/landscape toggle
    void (CGameUILayer::*action)(engine::Ref*);
    float scale;
    bool touchable;
    float x, y;  // design points: x from the left (or from the right when fromRight), y below the top
    bool fromRight;
};

// The index doubles as the toggle's selected index and as the saved landscape value: 0 is
// portrait, 1 is landscape.
const char* const kDisplayPictures[] = {"Ui/btn/ui_game_btn_display_a.png", "Ui/btn/ui_game_btn_display_b.png"};

// In the menu's child order, which decides which item takes a touch first.
const BarItemRow kBarItems[] = {
    {BAR_ITEM_PAUSE, "Ui/btn/ui_game_btn_pause.png", &CGameUILayer::btnPause, 1, false, 50, 0, true},
    {BAR_ITEM_DISPLAY, nullptr, &CGameUILayer::btnDisplay, 1, false, 10, 0, false},
    {BAR_ITEM_PAUSE_HIT, "Ui/btn/ui_game_btn_pause.png", &CGameUILayer::btnPause, 2, true, 75, 0, true},
    {BAR_ITEM_DISPLAY_HIT, nullptr, &CGameUILayer::btnDisplay, 2, true, 10, 0, false},
    {BAR_ITEM_CONTROL, "Ui/btn/ui_game_btn_contop.png", &CGameUILayer::btnControl, 1, false, 180, 0, true},
    {BAR_ITEM_CONTROL_HIT, "Ui/btn/ui_game_btn_contop.png", &CGameUILayer::btnControl, 2, true, 255, 0, true},
    {BAR_ITEM_HELP, "Ui/btn/ui_game_conhelp.png", &CGameUILayer::btnControlHelp, 1, true, 596, 45, true},
};

CGameManager* Game() { return CSingleton<CGameManager>::GetSingleton(); }

// Null when there is no running scene or it is not a CBasicScene; the callers test for that before
// they touch pop-ups.
CBasicScene* RunningScene() { return dynamic_cast<CBasicScene*>(GetRunningScene()); }

// Normal and pressed state share one picture, so a press does not change the look. The toggle's
// starting index is set later, in AddGameTag.
engine::MenuItem* MakeBarItem(CGameUILayer* layer, const BarItemRow& row) {
    if (row.picture != nullptr)
        return engine::MenuItemImage::create(row.picture, row.picture, MenuHandler(layer, row.action));
    return engine::MenuItemToggle::create({engine::MenuItemImage::create(kDisplayPictures[0], kDisplayPictures[0]),
                                           engine::MenuItemImage::create(kDisplayPictures[1], kDisplayPictures[1])},
                                          MenuHandler(layer, row.action));
}

}  // namespace

// Gives null until AddGameTag has attached the menu, and for an unknown tag, so callers can run
// before the bar exists.
engine::MenuItem* CGameUILayer::GetBarItem(int tag) const {
    engine::Node* menu = getChildByTag(TAG_BAR_MENU);
    return menu != nullptr ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

// Both ends are included, and the range relies on the tags being consecutive. Tags without an item
// are skipped.
void CGameUILayer::SetBarItemsEnabled(int firstTag, int lastTag, bool enabled) {
    for (int tag = firstTag; tag <= lastTag; ++tag) {
        if (engine::MenuItem* item = GetBarItem(tag)) item->setEnabled(enabled);
    }
}

// Starts at the first touch twin because the visible pictures 0 to 2 are disabled from the start
// and stay so. The touched item is left on so that a second tap on it can close the pop-up it
// opened.
void CGameUILayer::DisableOtherItems(const engine::Ref* touched) {
    for (int tag = BAR_ITEM_PAUSE_HIT; tag <= BAR_ITEM_HELP; ++tag) {
        engine::MenuItem* item = GetBarItem(tag);
        if (item != nullptr && item != touched) item->setEnabled(false);
    }
}

// Either flag is enough to lock. The four button handlers and ShowPause ask this first, so while
// it holds a tap does not even close an open pop-up; the help's timeout does not ask.
bool CGameUILayer::BarLocked() { return Game()->GetGameOver() || !Game()->GetGameCounter(); }

// The help flag has to be read before AddGameTag, and the items have to exist before rotionView
// can place them.
void CGameUILayer::onEnter() {
    m_bControlHelp = CSingleton<CDBManager>::GetSingleton()->GetSaveData(SAVE_SLOT_CONTROL_HELP_SEEN) == 0;
    AddGameTag();
    rotionView();
    engine::Layer::onEnter();
}

void CGameUILayer::onLeave() {
    unschedule(selector(&CGameUILayer::ControlHelpProcess));
    engine::Layer::onLeave();
}

void CGameUILayer::AddGameTag() {
    engine::Menu* menu = engine::Menu::create();
    for (const BarItemRow& row : kBarItems) {
        engine::MenuItem* item = MakeBarItem(this, row);
        // With the help pending, the three twins start disabled while the help picture, at scale
        // 1, stays enabled: its tap is the one the bar accepts. HideControlHelp later enables the
        // twins.
        item->setEnabled(row.touchable && !(m_bControlHelp && row.scale == 2));
        item->setAnchorPoint(engine::Vec2(0, 1));
        item->setScale(row.scale);
        // The twin is hidden by opacity and not by setVisible, which is kept for the help picture;
        // it must go on taking touches while unseen.
        if (row.scale == 2) item->setOpacity(0);
        if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(item))
            toggle->setSelectedIndex(CSingleton<CDBManager>::GetSingleton()->GetSaveData(SAVE_SLOT_LANDSCAPE) != 0 ? 1
                                                                                                                   : 0);
        menu->addChild(item, 0, row.tag);
    }
    // Stays hidden until CheckControlHelp shows it at the start of a stage.
    if (engine::Node* help = menu->getChildByTag(BAR_ITEM_HELP)) help->setVisible(false);
    // The first play waits for the control help.
    if (m_bControlHelp) Game()->SetPause(true);
    const engine::Size view = Game()->GetGameViewSize();
    // The layer's origin is the window centre, so moving the menu back by half the view lets items
    // count from the design area's lower left corner. A view of 600 by 900 gives (-300, -450).
    menu->setPosition(-view.width / 2, -view.height / 2);
    addChild(menu, 1, TAG_BAR_MENU);
    m_pMenu = menu;
}

// Can run before the menu is built: the layer's scale is set in any case, and the item placement
// is skipped.
void CGameUILayer::rotionView() {
    const engine::Vec2 scale = Game()->GetGameViewScale();
    // A layer scales about its anchor point: about the origin, the window centre, the design
    // area is scaled to the window and centred on it.
    setAnchorPoint(engine::Vec2(0, 0));
    setScaleX(scale.x);
    setScaleY(scale.y);
    engine::Node* menu = getChildByTag(TAG_BAR_MENU);
    if (menu == nullptr) return;
    // Checks every row before moving any, so the placing loop below can use each child without a
    // null test.
    for (const BarItemRow& row : kBarItems) {
        if (menu->getChildByTag(row.tag) == nullptr) return;
    }
    const enScreenOrientation orientation = Game()->GetGameDeviceOrientation();
    // In other orientations the items keep their last places, though the layer's scale has already
    // been updated.
    if (orientation != ORIENTATION_PORTRAIT && orientation != ORIENTATION_LANDSCAPE_LEFT) return;
    const engine::Size view = Game()->GetGameViewSize();
    menu->setPosition(-view.width / 2, -view.height / 2);
    for (const BarItemRow& row : kBarItems) {
        engine::Node* item = menu->getChildByTag(row.tag);
        // The table measures y downwards while the menu counts upwards, hence the subtraction. In
        // a view 600 wide, the pause picture at 50 from the right lands at x 550 and its twin at
        // 525.
        item->setPosition(row.fromRight ? view.width - row.x : row.x, view.height - row.y);
    }
    if (auto* hit = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(BAR_ITEM_DISPLAY_HIT))) hit->setOpacity(0);
}

// Works as a switch: with a pop-up of whatever kind open it closes that one and stops there,
// otherwise it opens the menu and pauses.
void CGameUILayer::btnPause(engine::Ref* sender) {
    if (BarLocked()) return;
    CBasicScene* scene = RunningScene();
    if (scene == nullptr) return;
    if (scene->GetPopUpLayer() != nullptr) {
        scene->RemovePopUp();
        return;
    }
    scene->AddPopUp(POPUP_MENU);
    DisableOtherItems(sender);
    Game()->SetPause(true);
    CSingleton<CSoundManager>::GetSingleton()->pauseBackgroundMusic();
}

// The tap reaches the invisible twin, so its index is copied to the visible toggle to keep both
// alike. Index 1 selects landscape left and is saved as 1, which AddGameTag reads back as the
// starting index.
void CGameUILayer::btnDisplay(engine::Ref* sender) {
    if (BarLocked()) return;
    auto* touched = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (touched == nullptr) return;
    const unsigned index = touched->selectedIndex();
    if (auto* shown = dynamic_cast<engine::MenuItemToggle*>(GetBarItem(BAR_ITEM_DISPLAY)))
        shown->setSelectedIndex(index);
    const bool landscape = index == 1;
    Game()->SetGameDeviceOrientation(landscape ? ORIENTATION_LANDSCAPE_LEFT : ORIENTATION_PORTRAIT);
    CSingleton<CDBManager>::GetSingleton()->SetSaveData(SAVE_SLOT_LANDSCAPE, landscape ? 1 : 0);
}

void CGameUILayer::btnControl(engine::Ref* sender) {
    if (BarLocked()) return;
    CBasicScene* scene = RunningScene();
    if (scene == nullptr) return;
    if (CBasicPopUpLayer* open = scene->GetPopUpLayer()) {
        // An edit page is left through its back or save first.
        auto* keys = open->GetPopUpLayerTag() == POPUP_KEY ? dynamic_cast<CKeyPopUpLayer*>(open) : nullptr;
        // In an edit mode of the key pop-up the tap is ignored. Pop-ups of other kinds leave keys
        // null and are closed below.
        if (keys != nullptr && keys->GetKeyMode() != KEY_MODE_MAIN) return;
        scene->RemovePopUp();
        return;
    }
    scene->AddPopUp(POPUP_KEY);
    DisableOtherItems(sender);
    Game()->SetPause(true);
    CSingleton<CSoundManager>::GetSingleton()->pauseBackgroundMusic();
}

void CGameUILayer::btnControlHelp(engine::Ref* /*sender*/) {
    if (BarLocked()) return;
    HideControlHelp();
}

// Unlike btnPause, this does not close an open pop-up, and it pauses the director as well as
// setting the game's pause flag.
void CGameUILayer::ShowPause() {
    if (BarLocked()) return;
    CBasicScene* scene = RunningScene();
    if (scene == nullptr || scene->GetPopUpLayer() != nullptr) return;
    scene->AddPopUp(POPUP_MENU);
    // Must come before the two calls that follow: it enables the twins and clears the pause flag,
    // which would otherwise undo them.
    HideControlHelp();
    // The pause button stays on, so it closes the menu again.
    SetBarItemsEnabled(BAR_ITEM_DISPLAY_HIT, BAR_ITEM_HELP, false);
    Game()->SetPause(true);
    GetDirector()->pause();
    CSingleton<CSoundManager>::GetSingleton()->pauseBackgroundMusic();
}

// Called at each stage start, but does nothing once HideControlHelp has cleared the flag. The time
// is reset here, so the help gets its full span from the moment it appears.
void CGameUILayer::CheckControlHelp() {
    engine::MenuItem* help = GetBarItem(BAR_ITEM_HELP);
    if (!m_bControlHelp || help == nullptr) return;
    help->setVisible(true);
    m_fControlHelpTime = 0.0f;
    schedule(selector(&CGameUILayer::ControlHelpProcess));
}

// Adds up frame times until the limit of 8; with steps of 0.5 the sixteenth call hides the help.
void CGameUILayer::ControlHelpProcess(float dt) {
    m_fControlHelpTime += dt;
    if (m_fControlHelpTime >= kControlHelpTime) HideControlHelp();
}

// Can be called again without harm. The saved flag makes later entries skip the help, and clearing
// the pause releases the one AddGameTag set; a caller that wants the game paused has to set it
// afterwards.
void CGameUILayer::HideControlHelp() {
    m_bControlHelp = false;
    CSingleton<CDBManager>::GetSingleton()->SetSaveData(SAVE_SLOT_CONTROL_HELP_SEEN, 1);
    if (getChildByTag(TAG_BAR_MENU) != nullptr) {
        SetBarItemsEnabled(BAR_ITEM_PAUSE_HIT, BAR_ITEM_CONTROL_HIT, true);
        if (engine::MenuItem* help = GetBarItem(BAR_ITEM_HELP)) help->setVisible(false);
    }
    unschedule(selector(&CGameUILayer::ControlHelpProcess));
    Game()->SetPause(false);
}

void CGameUILayer::remove() {
    if (engine::Node* debug = getChildByTag(TAG_DEBUG_MENU)) {
        for (int tag = 0; tag < m_nDebugMenuCount; ++tag) {
            if (auto* item = dynamic_cast<engine::MenuItem*>(debug->getChildByTag(tag))) item->setEnabled(true);
        }
    }
    // The range takes in the help picture, which becomes enabled again but keeps its current
    // visibility.
    SetBarItemsEnabled(BAR_ITEM_PAUSE_HIT, BAR_ITEM_HELP, true);
}

void CGameUILayer::test(engine::Ref* /*sender*/) {
    CSingleton<CSoundManager>::GetSingleton()->stopBGM(true);
    Game()->CreateScene(SCENE_STAGE);
}

void CGameUILayer::reset(engine::Ref* /*sender*/) { CSingleton<CObjectManager>::GetSingleton()->Reset(); }

// Hands the player the three items at its own position, through the same PickUpItem call for each.
void CGameUILayer::power(engine::Ref* /*sender*/) {
    CBasicCharObject* player = CSingleton<CObjectManager>::GetSingleton()->GetPlayer();
    if (player == nullptr) return;
    const engine::Vec2 at = player->GetRect(false).origin;
    for (enItemType item : {ITEM_POWER, ITEM_RANGE, ITEM_SPEED}) player->PickUpItem(at, item);
}

void CGameUILayer::clear(engine::Ref* /*sender*/) {
    CSingleton<CObjectManager>::GetSingleton()->RemoveAllObject(REMOVE_ALL_BUT_PLAYER);
}

void CGameUILayer::god(engine::Ref* /*sender*/) { Game()->SetCheat(!Game()->GetCheat()); }

void CGameUILayer::pause(engine::Ref* /*sender*/) { Game()->SetPause(!Game()->GetPause()); }

// Switches like btnPause, but disables items of the debug menu instead of the bar and leaves the
// pause flag alone.
void CGameUILayer::TogglePopUp(int kind, engine::Ref* sender) {
    CBasicScene* scene = RunningScene();
    if (scene == nullptr) return;
    if (scene->GetPopUpLayer() != nullptr) {
        scene->RemovePopUp();
        return;
    }
    scene->AddPopUp(static_cast<enPopUpLayerTag>(kind));
    if (engine::Node* debug = getChildByTag(TAG_DEBUG_MENU)) {
        for (engine::Node* child : debug->children()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (item != nullptr && item != sender) item->setEnabled(false);
        }
    }
}

void CGameUILayer::popup(engine::Ref* sender) { TogglePopUp(POPUP_STAGE, sender); }

void CGameUILayer::menu(engine::Ref* sender) { TogglePopUp(POPUP_MENU, sender); }

void CGameUILayer::difficulty(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (toggle == nullptr) return;
    // Difficulty values start at 1 while toggle indexes start at 0, so index 0 becomes difficulty
    // 1. The objects are reset after the change.
    Game()->SetLeveLDifficulty(static_cast<enLevelDifficulty>(toggle->selectedIndex() + 1));
    CSingleton<CObjectManager>::GetSingleton()->Reset();
}

// Swaps portrait and landscape left and leaves other orientations as they are. The orientation
// must be set before the three layers are laid out, since their rotionView reads it; the choice is
// not saved here.
void CGameUILayer::view(engine::Ref* /*sender*/) {
    const enScreenOrientation now = Game()->GetGameDeviceOrientation();
    if (now == ORIENTATION_PORTRAIT) Game()->SetGameDeviceOrientation(ORIENTATION_LANDSCAPE_LEFT);
    else if (now == ORIENTATION_LANDSCAPE_LEFT) Game()->SetGameDeviceOrientation(ORIENTATION_PORTRAIT);
    CBasicScene* scene = RunningScene();
    if (scene == nullptr) return;
    if (CBasicLayer* field = scene->GetViewLayer()) field->rotionView();
    if (CBasicLayer* input = scene->GetInputLayer()) input->rotionView();
    rotionView();
}
