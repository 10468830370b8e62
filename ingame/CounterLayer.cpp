/*
 * Runs the countdown that offers another game. onEnter builds the screen and starts a one-second
 * timer, and StartCount lowers the number until it passes 0. The yes button leads to ReStart,
 * which takes a coin and opens the game scene, while the no button and the end of the count both
 * lead to GoCount, which tells the parent view and removes the layer.
 */
#include "ingame/CounterLayer.h"

#include <cstdio>

#include "core/CoinManager.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/JavaBridge.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "ingame/GameViewLayer.h"

namespace {

void AddPicture(engine::Node* parent, const char* file, const engine::Vec2& anchor, const engine::Vec2& position) {
    if (engine::Sprite* sprite = engine::Sprite::create(file)) {
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(position);
        parent->addChild(sprite, 0);
    }
}

}  // namespace

void CCounterLayer::onEnter() {
    engine::Layer::onEnter();
    m_nCount = kStartCount;
    const float field = CGameViewLayer::kFieldSize;
    const engine::Size win = CSingleton<CGameManager>::GetSingleton()->GetGameWinSize();

    addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 0, 255), field, field), 0);
    // The middle term turns 64 units of window height into field units; when the window is as tall
    // as the field it is 64, and the plate's centre lies 214 below the field's top.
    const engine::Vec2 plate(336, field - field * 64 / win.height - 150);
    AddPicture(this, "Ui/ui_counter.png", {0.5f, 0.5f}, plate);
    char text[20];
    std::snprintf(text, sizeof text, "%d", m_nCount);
    if (engine::LabelAtlas* digits = engine::LabelAtlas::create(text, "Ui/ui_counternum.png", 78, 100, '0')) {
        digits->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        digits->setPosition(plate);
        digits->setScale(0.9f);
        // The tag is how StartCount finds this label again.
        addChild(digits, TAG_COUNT_LABEL, TAG_COUNT_LABEL);
    }
    AddPicture(this, "Ui/ui_coutinue.png", {0.5f, 1}, {336, 235});
    AddPicture(this, "Ui/ui_counter_coin.png", {0, 0}, {286, 44});

    engine::MenuItemImage* yes =
        engine::MenuItemImage::create("Ui/ui_counter_btn_yes_01.png", "Ui/ui_counter_btn_yes_02.png",
                                      [this](engine::Ref* sender) { ReStart(sender); });
    engine::MenuItemImage* no = engine::MenuItemImage::create(
        "Ui/ui_counter_btn_no_01.png", "Ui/ui_counter_btn_no_02.png", [this](engine::Ref* sender) { GoCount(sender); });
    yes->setPosition(266, 120);
    no->setPosition(406, 120);
    engine::Menu* menu = engine::Menu::create({yes, no});
    menu->setAnchorPoint(engine::Vec2(0, 0));
    menu->setPosition(0, 0);
    addChild(menu, 0);
    m_pMenu = menu;

    if (engine::LabelAtlas* coins = engine::LabelAtlas::create("0", "Ui/ui_title_coinnum.png", 18, 26, '0')) {
        coins->setAnchorPoint(engine::Vec2(0, 0));
        coins->setPosition(366, 44);
        addChild(coins, TAG_COIN_LABEL, TAG_COIN_LABEL);
    }
    schedule(selector(&CCounterLayer::StartCount), 1.0f);
    setCoinString();
}

void CCounterLayer::onLeave() {
    // Covers leaving by a route other than GoCount, which stops the timer itself.
    unschedule(selector(&CCounterLayer::StartCount));
    engine::Layer::onLeave();
}

void CCounterLayer::StartCount(float /*dt*/) {
    --m_nCount;
    char text[20];
    std::snprintf(text, sizeof text, "%d", m_nCount);
    if (auto* digits = dynamic_cast<engine::Label*>(getChildByTag(TAG_COUNT_LABEL))) digits->setString(text);
    // Ending at -1 rather than 0 leaves the 0 on screen for one interval: a start of n ends on
    // call n + 1.
    if (m_nCount == -1) GoCount(nullptr);
}

void CCounterLayer::ReStart(engine::Ref* /*sender*/) {
    CCoinManager* coins = CSingleton<CCoinManager>::GetSingleton();
    if (coins->getCoin() == 1) {
        // Nothing is spent on this path, and the countdown is not stopped here.
        openGameOverShortageCoinAlert();
        return;
    }
    coins->subCoin();
    CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_GAME);
}

void CCounterLayer::GoCount(engine::Ref* /*sender*/) {
    unschedule(selector(&CCounterLayer::StartCount));
    // The parent is told before the removal, after which the layer no longer has one; the removal
    // comes last because it may free this object.
    if (auto* view = dynamic_cast<CGameViewLayer*>(parent())) view->EndCount();
    removeFromParent(true);
}
