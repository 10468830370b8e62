/*
 * Exercises the shared base layers and scene inside a running engine: which layers receive keys,
 * touches and ticks, how the credit label is derived, and when the title menu reacts. A small
 * scene built here supplies a bare input layer and a UI layer for the first tests, while the title
 * menu test enters the real scene. The remaining tests use layers that belong to no scene.
 */
#include <gtest/gtest.h>

#include "core/BasicInputLayer.h"
#include "core/BasicPopUpLayer.h"
#include "core/BasicScene.h"
#include "core/BasicUILayer.h"
#include "core/MenuScene.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "menus/MainUILayer.h"
#include "tests/core/GameFixture.h"

namespace {

// A bare input placeholder with touches and a schedule asked for, none of which may work.
class PlaceholderProbe : public CBasicInputLayer {
public:
    void Tick(float) override { ++m_nTicks; }
    bool touchBegan(engine::Touch*) override {
        ++m_nTouches;
        return true;
    }
    int m_nTicks = 0, m_nTouches = 0;
};

// Builds its layers on entering and calls Node's onEnter directly, so the scene contains only what
// is added here. The input layer is then asked for touches and ticks, to prove that both requests
// have no effect.
class LayerScene : public CBasicScene {
public:
    void onEnter() override {
        engine::Node::onEnter();
        PlaceholderProbe* input = AddLayer<PlaceholderProbe>(m_pInputLayer, 0, TAG_INPUT_LAYER);
        input->setTouchMode(engine::Layer::TouchMode::OneByOne);
        input->setTouchEnabled(true);
        input->schedule(engine::Node::selector(&PlaceholderProbe::Tick));
        AddLayer<CBasicUILayer>(m_pUILayer, 0, TAG_UI_LAYER);
    }
};

class LayerBaseTest : public GameTest {
protected:
    // Releasing the scene drops the reference from new and leaves the director as its owner. The
    // returned pointer is therefore good only while that scene is running.
    LayerScene* Run() {
        auto* scene = new LayerScene();
        runScene(scene);
        scene->release();
        return scene;
    }
};

TEST_F(LayerBaseTest, BareInputPlaceholderStaysInert) {
    LayerScene* scene = Run();
    auto* input = dynamic_cast<PlaceholderProbe*>(scene->GetInputLayer());
    auto* ui = scene->GetUILayer();
    EXPECT_FALSE(director().keyDispatcher().isRegistered(input));
    EXPECT_TRUE(director().keyDispatcher().isRegistered(ui));
    // A working schedule would tick during these three frames, and a working touch registration
    // would count the press that follows. Both counters must stay at 0.
    frames(3);
    director().touchDispatcher().touchBegan(1, engine::Vec2(100, 100));
    director().touchDispatcher().touchEnded(1, engine::Vec2(100, 100));
    EXPECT_EQ(input->m_nTicks, 0);
    EXPECT_EQ(input->m_nTouches, 0);
    EXPECT_FALSE(input->isRunning());
}

TEST_F(LayerBaseTest, BackKeyRaisesTheFlagAndTheMenuKeyNothing) {
    Run();
    // The menu key goes first because the back key sets the flag; in the other order a wrongly
    // handled menu key would go unnoticed.
    director().keyDispatcher().dispatchMenu();
    EXPECT_FALSE(game()->GetAppEndAlert());
    director().keyDispatcher().dispatchBack();
    EXPECT_TRUE(game()->GetAppEndAlert());
}

TEST_F(LayerBaseTest, CreditLabelShowsTheStoredValueMinusOne) {
    LayerScene* scene = Run();
    auto* ui = dynamic_cast<CBasicUILayer*>(scene->GetUILayer());
    ui->setCoinString();  // no label: nothing
    engine::LabelAtlas* label = engine::LabelAtlas::create("0", "Ui/ui_title_coinnum.png", 18, 26, '0');
    // setCoinString finds the label by this tag, which is why the earlier call without a label had
    // nothing to update.
    ui->addChild(label, TAG_COIN_LABEL, TAG_COIN_LABEL);
    // The label shows one less than the stored number: 3 gives "2", and 1 gives "0". The setting
    // is written directly, so each refresh has to read it again.
    for (const auto& [stored, shown] : {std::pair<int, const char*>{3, "2"}, {1, "0"}, {151, "150"}}) {
        engine::Settings::shared().setInt("tandrelCoinNumber", stored);
        ui->setCoinString();
        EXPECT_EQ(label->string(), shown) << stored;
    }
    ui->setMenuEnable(false);  // no menu stored: nothing
}

TEST_F(LayerBaseTest, TitleMenuTakesTouchesOnlyWhileEnabled) {
    Enter(SCENE_MENU);
    frames(28);
    auto* menuLayer = dynamic_cast<CMainUILayer*>(Running<CMenuScene>()->GetUILayer());
    // The title's menu is the child with tag 0. The cast gives null if something else holds that
    // tag, and the assertion then stops the test before the pointer is used.
    auto* menu = dynamic_cast<engine::Menu*>(menuLayer->getChildByTag(0));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isEnabled());  // off until the advertisement closes
    const engine::Vec2 help(320, 220);
    // The same tap is made before and after enabling, so the menu's state is the only difference.
    // Touches being switched off is the sign that the button ran, since the fade-out it starts
    // disables them.
    director().touchDispatcher().touchBegan(1, help);
    director().touchDispatcher().touchEnded(1, help);
    EXPECT_TRUE(TouchesOn());  // nothing started
    menuLayer->enableMainMenu();
    EXPECT_TRUE(menu->isEnabled());
    for (engine::Node* item : menu->children()) EXPECT_TRUE(dynamic_cast<engine::MenuItem*>(item)->isEnabled());
    director().touchDispatcher().touchBegan(1, help);
    director().touchDispatcher().touchEnded(1, help);
    EXPECT_FALSE(TouchesOn());  // the help button started the fade-out
}

TEST_F(LayerBaseTest, PopUpKindIsNoneUntilGiven) {
    CBasicPopUpLayer popUp;
    EXPECT_EQ(popUp.GetPopUpLayerTag(), POPUP_NONE);
    popUp.SetPopUpLayerTag(POPUP_KEY);
    EXPECT_EQ(popUp.GetPopUpLayerTag(), POPUP_KEY);
    popUp.remove();  // no running scene: nothing
    popUp.exit(nullptr);
}

TEST_F(LayerBaseTest, TestHandlerAsksForTheGameScene) {
    CBasicUILayer layer;
    layer.test(nullptr);
    EXPECT_EQ(game()->GetSceneState(), SCENE_GAME);
    // The new scene is only queued here; no frame runs in this test to make it the running one.
    EXPECT_NE(director().nextScene(), nullptr);
}

}  // namespace
