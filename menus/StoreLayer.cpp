/*
 * Builds the credit store's window and turns a tap on a pack into a purchase request. A tap runs
 * from the menu item's handler through buyCoin, which looks up the pack's code and passes it to
 * buyCoins. The m_bPurchasing flag holds back further requests until EndPurchase or hide clears
 * it. show and hide work as a pair on the parent: one stops its menu, scheduler and actions, the
 * other starts them again.
 */
#include "menus/StoreLayer.h"

#include "core/BasicUILayer.h"
#include "core/JavaBridge.h"
#include "core/MenuHandler.h"
#include "core/SoundManager.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

// The packs, in the activity's codes.
struct Pack {
    const char* product;
    int code;
};
// The buy handlers pick their row by position, so a new order here changes what each button buys.
constexpr Pack kPacks[] = {
    {"Tandrel20Coins", 4}, {"Tandrel60Coins", 5}, {"Tandrel150Coins", 6}, {"Tandrel400Coins", 7}};

// The store menu's items, top-left corners in design points.
struct StoreButton {
    const char* normal;
    const char* pressed;
    float x, y;
    void (CStoreLayer::*handler)(engine::Ref*);
};
constexpr StoreButton kButtons[] = {
    {"Ui/btn/ui_title_btn_20_1.png", "Ui/btn/ui_title_btn_20_2.png", 46, 639, &CStoreLayer::buy20},
    {"Ui/btn/ui_title_btn_60_1.png", "Ui/btn/ui_title_btn_60_2.png", 329, 639, &CStoreLayer::buy60},
    {"Ui/btn/ui_title_btn_150_1.png", "Ui/btn/ui_title_btn_150_2.png", 46, 499, &CStoreLayer::buy150},
    {"Ui/btn/ui_title_btn_400_1.png", "Ui/btn/ui_title_btn_400_2.png", 329, 499, &CStoreLayer::buy400},
    {"Ui/btn/ui_title_btn_back.png", "Ui/btn/ui_title_btn_back.png", 520, 719, &CStoreLayer::removeSelf},
};

// Compares the text, not the pointer: "Tandrel60Coins" gives 5. Null or an unknown name gives 0,
// so no pack may use 0 as its code.
int PackCode(const char* product) {
    if (product == nullptr) return 0;
    for (const Pack& pack : kPacks) {
        if (std::string(product) == pack.product) return pack.code;
    }
    return 0;
}

}  // namespace

void CStoreLayer::onEnter() {
    engine::Layer::onEnter();
    engine::engineLog("create StoreLayer");
    // Black at alpha 150 of 255, about 59 percent, so the title stays dimly visible. It is added
    // before the heading, which shares z-order 0 and so draws over it.
    addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 0, 150), 640, 960), 0);
    if (engine::Sprite* heading = engine::Sprite::create("Ui/ui_title_get.png")) {
        heading->setAnchorPoint(engine::Vec2(0, 1));
        heading->setPosition(5, 733);
        addChild(heading, 0);
    }
    AddPacks();
}

void CStoreLayer::AddPacks() {
    engine::Menu* menu = engine::Menu::create();
    for (const StoreButton& row : kButtons) {
        engine::MenuItemImage* item =
            engine::MenuItemImage::create(row.normal, row.pressed, MenuHandler(this, row.handler));
        item->setAnchorPoint(engine::Vec2(0, 1));
        item->setPosition(row.x, row.y);
        menu->addItem(item);
    }
    menu->setPosition(0, 0);
    addChild(menu, kTagMenu, kTagMenu);
}

void CStoreLayer::buy20(engine::Ref* /*sender*/) { buyCoin(kPacks[0].product); }
void CStoreLayer::buy60(engine::Ref* /*sender*/) { buyCoin(kPacks[1].product); }
void CStoreLayer::buy150(engine::Ref* /*sender*/) { buyCoin(kPacks[2].product); }
void CStoreLayer::buy400(engine::Ref* /*sender*/) { buyCoin(kPacks[3].product); }

void CStoreLayer::buyCoin(const char* product) {
    // One request at a time: a second tap before the activity answers would buy twice.
    if (m_bPurchasing) return;
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    menuEnable(false);
    engine::engineLog("@@@ buyCoin %s", product != nullptr ? product : "");
    const int code = PackCode(product);
    // Leaves before the flag is set, so an unknown name cannot block later purchases.
    if (code == 0) return;
    // Set before the call, so that an answer arriving during buyCoins can still clear it.
    m_bPurchasing = true;
    buyCoins(code);
}

void CStoreLayer::removeSelf(engine::Ref* /*sender*/) { hide(); }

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
    // Under any other parent the store stays visible and the flag keeps its value.
    if (title == nullptr) return;
    m_bPurchasing = false;
    setVisible(false);
    title->setCoinString();
    title->setMenuEnable(true);
    title->resumeSchedulerAndActions();
}
