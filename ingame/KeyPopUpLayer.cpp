/*
 * Builds the control-settings pop-up from tables of picture rows plus three sliders, then moves
 * between its pages by showing and hiding nodes. onEnter creates every page up front, and ShowMenu
 * then finds them by tag and is the one place that switches page, sliders, heading, draw order and
 * the input layer's edit touches. The buttons and sliders only pass requests on to the
 * CPadInputLayer of the running scene, which is looked up afresh for each request and may be null.
 * Opening an edit page has the input layer note the present state first; the save buttons store,
 * the back buttons leave without a save call.
 */
#include "ingame/KeyPopUpLayer.h"

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/MenuHandler.h"
#include "core/SoundManager.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "ingame/PadInputLayer.h"

namespace {

using Item = CKeyPopUpLayer::sPageItem;

// Pictures shared by the two edit pages; the track picture serves as both the empty and the filled
// part of a slider.
const char* const kBack = "Ui/btn/ui_game_btn_back.png";
const char* const kDefault = "Ui/btn/ui_game_btn_defa.png";
const char* const kSave = "Ui/btn/ui_game_btn_save.png";
const char* const kTrack = "Ui/btn/ui_game_bar_def.png";
const char* const kThumb = "Ui/btn/ui_game_cursor.png";

// Main page, laid out around the centre with no row base, so portrait {0, 125} is 125 points above
// the middle.
const Item kMainPage[] = {
    {0,
     "Ui/btn/ui_game_btn_size.png",
     "Ui/btn/ui_game_btn_size.png",
     {0, 125},
     {0, 25},
     &CKeyPopUpLayer::btnSize,
     true},
    {1,
     "Ui/btn/ui_game_btn_opa.png",
     "Ui/btn/ui_game_btn_opa.png",
     {-100, -50},
     {-100, -150},
     &CKeyPopUpLayer::btnOpacity,
     true},
    {2,
     "Ui/btn/ui_game_btn_resume_02.png",
     "Ui/btn/ui_game_btn_resume_02.png",
     {100, -50},
     {100, -150},
     &CKeyPopUpLayer::btnResume,
     true},
};

// The last row is the caption of the size slider. It carries a named tag because ShowMenu and
// ShowSizeSlide look it up to hide and show it.
const Item kSizePage[] = {
    {0, kBack, kBack, {-70, 350}, {-70, 230}, &CKeyPopUpLayer::btnBack, true},
    {1, kDefault, kDefault, {80, 350}, {80, 230}, &CKeyPopUpLayer::btnDefault, true},
    {2, kSave, kSave, {230, 350}, {230, 230}, &CKeyPopUpLayer::btnSave, true},
    {CKeyPopUpLayer::kSizeCaptionTag,
     "Ui/btn/ui_game_size.png",
     "Ui/btn/ui_game_size.png",
     {-165, 200},
     {-165, 110},
     nullptr,
     false},
};

// The two captions share their heights with the opacity sliders added in AddOpacitySlideMenu: 200
// and 140 in portrait, 110 and 50 in landscape. Move a caption and its slider together.
const Item kOpacityPage[] = {
    {0, kBack, kBack, {-70, 350}, {-70, 230}, &CKeyPopUpLayer::btnOpacityBack, true},
    {1, kDefault, kDefault, {80, 350}, {80, 230}, &CKeyPopUpLayer::btnOpacityDefault, true},
    {2, kSave, kSave, {230, 350}, {230, 230}, &CKeyPopUpLayer::btnOpacitySave, true},
    {100, "Ui/btn/ui_game_ab.png", "Ui/btn/ui_game_ab.png", {-165, 200}, {-165, 110}, nullptr, false},
    {101, "Ui/btn/ui_game_move.png", "Ui/btn/ui_game_ab.png", {-165, 140}, {-165, 50}, nullptr, false},
};

// The pages' menus are children under their page's value.
constexpr int kPageTags[] = {KEY_MODE_MAIN, KEY_MODE_SIZE, KEY_MODE_OPACITY};

}  // namespace

// Both upright orientations count as portrait; whatever else the game reports takes the landscape
// positions.
bool CKeyPopUpLayer::Portrait() {
    const enScreenOrientation o = CSingleton<CGameManager>::GetSingleton()->GetGameDeviceOrientation();
    return o == ORIENTATION_PORTRAIT || o == ORIENTATION_PORTRAIT_UPSIDE_DOWN;
}

// Null without a running CBasicScene or when its input layer is of another type, so callers must
// test the result.
CPadInputLayer* CKeyPopUpLayer::InputLayer() {
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    return scene != nullptr ? dynamic_cast<CPadInputLayer*>(scene->GetInputLayer()) : nullptr;
}

// A missing child and a child that is no slider both give null.
engine::Slider* CKeyPopUpLayer::GetSlider(int tag) const { return dynamic_cast<engine::Slider*>(getChildByTag(tag)); }

void CKeyPopUpLayer::onEnter() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    const engine::Vec2 scale = game->GetGameViewScale();
    // With a view 960 high and scales x 1.0 and y 1.2 the row base is 480 * 1.2 - 480 = 96; with
    // equal scales it is 0. It has to be set before the edit pages and sliders are added, as they
    // read it.
    const engine::Size view = game->GetGameViewSize();
    // The edit pages hang from the top of the design area, the window's own top unless the
    // window is taller than the design area.
    m_fRowBase = (view.height / 2) * scale.y / scale.x - view.height / 2;
    m_pDimLayer = AddDimmer(kDimTag);
    AddDefaultMenu();
    AddPosSizeMenu();
    AddPosSizeSlideMenu();
    AddOpacityMenu();
    AddOpacitySlideMenu();
    // Only now do all pages and sliders exist; ShowMenu passes over a tag it can't find, so an
    // earlier call would leave later pages visible.
    ShowMenu(KEY_MODE_MAIN);
    ScaleToView();
    engine::Layer::onEnter();
}

// The pause ends here and not in the resume button, so it ends however the pop-up leaves the
// scene. The dispatcher goes off as well, because the size page may still be open at that point.
void CKeyPopUpLayer::onLeave() {
    if (CPadInputLayer* input = InputLayer()) input->SetDispatcher(false);
    GetDirector()->resume();
    CSingleton<CSoundManager>::GetSingleton()->resumeBackgroundMusic();
    engine::Layer::onLeave();
}

void CKeyPopUpLayer::remove() {
    // No cast to CPadInputLayer here: touches are switched off on whatever kind of input layer the
    // scene has.
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) {
        if (CBasicLayer* input = scene->GetInputLayer()) input->setTouchEnabled(false);
    }
    CBasicPopUpLayer::remove();
}

// The half view added to each item and the menu's own offset cancel out. On a 640x960 view the row
// {0, 125} is placed at (320, 605) and the menu at (-320, -480), which leaves the item at (0, 125)
// in pop-up points. N is deduced from the table, so a new row needs no count.
template <std::size_t N>
engine::Menu* CKeyPopUpLayer::AddPage(int tag, const sPageItem (&items)[N], float rowBase) {
    const engine::Size view = CSingleton<CGameManager>::GetSingleton()->GetGameViewSize();
    const bool portrait = Portrait();
    engine::Menu* menu = engine::Menu::create();
    for (const sPageItem& row : items) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(row.normal, row.pressed);
        const engine::Vec2 at = portrait ? row.portrait : row.landscape;
        item->setPosition(at.x + view.width / 2, at.y + rowBase + view.height / 2);
        if (row.centred) item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        if (row.handler != nullptr) item->setCallback(MenuHandler(this, row.handler));
        else item->setEnabled(false);
        // Item tags belong to their own menu, which is why the pages can all number their buttons
        // from 0.
        menu->addChild(item, 0, row.tag);
    }
    menu->setPosition(-view.width / 2, -view.height / 2);
    // The page's enum value is its tag, which lets ShowMenu compare tag and mode directly.
    addChild(menu, 0, tag);
    return menu;
}

void CKeyPopUpLayer::AddDefaultMenu() {
    AddPage(KEY_MODE_MAIN, kMainPage, 0.0f);
    if (engine::Sprite* heading = engine::Sprite::create("Ui/btn/ui_game_custo.png")) {
        heading->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        heading->setPosition(0, Portrait() ? 300.0f : 200.0f);
        addChild(heading, 0, kHeadingTag);
    }
}

void CKeyPopUpLayer::AddPosSizeMenu() {
    engine::Menu* menu = AddPage(KEY_MODE_SIZE, kSizePage, m_fRowBase);
    if (engine::Node* caption = menu->getChildByTag(kSizeCaptionTag)) caption->setVisible(false);
}

void CKeyPopUpLayer::AddOpacityMenu() { AddPage(KEY_MODE_OPACITY, kOpacityPage, m_fRowBase); }

// Returns null if the slider can't be created. The int handed to the handler is a constant 0.
engine::Slider* CKeyPopUpLayer::AddSlider(int tag, const engine::Vec2& portrait, const engine::Vec2& landscape,
                                          void (CKeyPopUpLayer::*handler)(engine::Ref*, int)) {
    engine::Slider* slider = engine::Slider::create(kTrack, kTrack, kThumb);
    if (slider == nullptr) return nullptr;
    const engine::Vec2 at = Portrait() ? portrait : landscape;
    slider->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    slider->setPosition(at.x, at.y + m_fRowBase);
    slider->setMinimumValue(0.0f);
    slider->setMaximumValue(255.0f);
    // Attached after the range is set, so setting up the range can't reach a handler.
    slider->setValueChangedCallback([this, handler](engine::Slider* sender) { (this->*handler)(sender, 0); });
    slider->setVisible(false);
    addChild(slider, 0, tag);
    return slider;
}

// The 0 to 255 range from AddSlider is only a start; ShowSizeSlide loads the scale limits of the
// selected control.
void CKeyPopUpLayer::AddPosSizeSlideMenu() {
    AddSlider(kSizeSliderTag, {100, 200}, {100, 110}, &CKeyPopUpLayer::btnChangeSize);
}

void CKeyPopUpLayer::AddOpacitySlideMenu() {
    AddSlider(kButtonOpacitySliderTag, {100, 200}, {100, 110}, &CKeyPopUpLayer::btnChangeABOpacity);
    AddSlider(kPadOpacitySliderTag, {100, 140}, {100, 50}, &CKeyPopUpLayer::btnChangePadOpacity);
}

// The sliders are children of the pop-up and not of a page's menu, so hiding a page doesn't hide
// them and each is switched here.
void CKeyPopUpLayer::ShowMenu(enKeyMode mode) {
    m_eKeyMode = mode;
    for (int tag : kPageTags) {
        if (engine::Node* page = getChildByTag(tag)) page->setVisible(tag == mode);
    }
    // Hidden even when the size page opens, since no control has been selected yet; ShowSizeSlide
    // brings it back.
    if (engine::Node* slider = getChildByTag(kSizeSliderTag)) slider->setVisible(false);
    if (engine::Node* page = getChildByTag(KEY_MODE_SIZE)) {
        if (engine::Node* caption = page->getChildByTag(kSizeCaptionTag)) caption->setVisible(false);
    }
    for (int tag : {kButtonOpacitySliderTag, kPadOpacitySliderTag}) {
        if (engine::Node* slider = getChildByTag(tag)) slider->setVisible(mode == KEY_MODE_OPACITY);
    }
    // The main page sits at z-order 2 among the scene's layers and the edit pages at 0.
    if (getChildByTag(kDimTag) != nullptr && parent() != nullptr)
        parent()->reorderChild(this, mode == KEY_MODE_MAIN ? 2 : 0);
    if (engine::Node* heading = getChildByTag(kHeadingTag)) heading->setVisible(mode == KEY_MODE_MAIN);
    // Edit touches are on for the size page alone; going to another page turns them off.
    if (CPadInputLayer* input = InputLayer()) input->SetDispatcher(mode == KEY_MODE_SIZE);
}

void CKeyPopUpLayer::LoadSlider(int tag, float minimum, float maximum, float value) {
    engine::Slider* slider = GetSlider(tag);
    if (slider == nullptr) return;
    // While this is set the btnChange handlers return at once, so a value being loaded isn't
    // written back to the input layer as if the user had dragged it.
    m_bLoadingSlider = true;
    // The maximum is set on both sides of the minimum so that the final range holds even if a
    // setter shifts the other bound to keep the two in order. The value comes last, when its range
    // is in place.
    slider->setMaximumValue(maximum);
    slider->setMinimumValue(minimum);
    slider->setMaximumValue(maximum);
    slider->setValue(value);
    m_bLoadingSlider = false;
}

// The range is reloaded at each selection because the limits differ from control to control. With
// show false the control number isn't used, so -1 is fine.
void CKeyPopUpLayer::ShowSizeSlide(bool show, int control) {
    if (engine::Node* slider = getChildByTag(kSizeSliderTag)) slider->setVisible(show);
    CPadInputLayer* input = InputLayer();
    if (show && input != nullptr)
        LoadSlider(kSizeSliderTag, input->GetMinScale(control), input->GetMaxScale(control),
                   input->GetBtnScale(control));
    if (engine::Node* page = getChildByTag(KEY_MODE_SIZE)) {
        if (engine::Node* caption = page->getChildByTag(kSizeCaptionTag)) caption->setVisible(show);
    }
}

void CKeyPopUpLayer::UpdateOpacitySlide() {
    CPadInputLayer* input = InputLayer();
    if (input == nullptr) return;
    // Copies the opacities the pictures have now into the input layer before the sliders are
    // loaded.
    input->SetPreOpacity();
    LoadSlider(kButtonOpacitySliderTag, 0.0f, 255.0f, static_cast<float>(input->GetAOpacity()));
    LoadSlider(kPadOpacitySliderTag, 0.0f, 255.0f, static_cast<float>(input->GetPadOpacity()));
}

void CKeyPopUpLayer::btnSize(engine::Ref* /*sender*/) {
    ShowMenu(KEY_MODE_SIZE);
    // Notes the positions and scales as they stand when editing begins.
    if (CPadInputLayer* input = InputLayer()) input->SetPreControlInfo();
}

void CKeyPopUpLayer::btnOpacity(engine::Ref* /*sender*/) {
    ShowMenu(KEY_MODE_OPACITY);
    UpdateOpacitySlide();
}

void CKeyPopUpLayer::btnResume(engine::Ref* /*sender*/) {
    // Nothing of this pop-up is used after remove(); the scene is fetched again from the
    // director's side.
    remove();
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) scene->RemovePopUp();
}

void CKeyPopUpLayer::btnBack(engine::Ref* /*sender*/) {
    ShowMenu(KEY_MODE_MAIN);
    if (CPadInputLayer* input = InputLayer()) input->UpdatePreControlInfo();
}

void CKeyPopUpLayer::btnDefault(engine::Ref* /*sender*/) {
    if (CPadInputLayer* input = InputLayer()) input->SaveDefaultControInfo();
}

void CKeyPopUpLayer::btnSave(engine::Ref* /*sender*/) {
    if (CPadInputLayer* input = InputLayer()) input->SaveCurControlInfo();
    ShowMenu(KEY_MODE_MAIN);
}

void CKeyPopUpLayer::btnOpacityBack(engine::Ref* /*sender*/) {
    ShowMenu(KEY_MODE_MAIN);
    if (CPadInputLayer* input = InputLayer()) input->UpdatePreOpacity();
}

void CKeyPopUpLayer::btnOpacityDefault(engine::Ref* /*sender*/) {
    if (CPadInputLayer* input = InputLayer()) input->SaveDefaultOpacity();
    // Moves both thumbs to the defaults just applied; the loading flag keeps that from counting as
    // a drag.
    UpdateOpacitySlide();
}

void CKeyPopUpLayer::btnOpacitySave(engine::Ref* /*sender*/) {
    if (CPadInputLayer* input = InputLayer()) input->SaveCurOpacity();
    ShowMenu(KEY_MODE_MAIN);
}

// Passes only a scale: which control it applies to is the input layer's business.
void CKeyPopUpLayer::btnChangeSize(engine::Ref* sender, int /*event*/) {
    auto* slider = dynamic_cast<engine::Slider*>(sender);
    CPadInputLayer* input = InputLayer();
    if (slider == nullptr || m_bLoadingSlider || input == nullptr) return;
    input->SetBtnScale(slider->value());
}

void CKeyPopUpLayer::btnChangeABOpacity(engine::Ref* sender, int /*event*/) {
    auto* slider = dynamic_cast<engine::Slider*>(sender);
    CPadInputLayer* input = InputLayer();
    if (slider == nullptr || m_bLoadingSlider || input == nullptr) return;
    // The fraction is cut off, so 127.9 becomes 127.
    input->SetAOpacity(static_cast<int>(slider->value()));
}

void CKeyPopUpLayer::btnChangePadOpacity(engine::Ref* sender, int /*event*/) {
    auto* slider = dynamic_cast<engine::Slider*>(sender);
    CPadInputLayer* input = InputLayer();
    if (slider == nullptr || m_bLoadingSlider || input == nullptr) return;
    input->SetPadOpacity(static_cast<int>(slider->value()));
}
