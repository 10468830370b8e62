/*
 * Runs a probe scene in the director frame by frame and checks the shared scene behaviour: fades,
 * touch blocking, end-of-fade callbacks, start and loading, pop-ups and debug outlines. The probe
 * adds its layers on entering and schedules SceneProcess, which counts the step before passing it
 * to the base class. A fade moves the cover's opacity in those steps; its callback is queued when
 * the fade ends and runs at the start of the next frame. Closing a pop-up goes through the scene,
 * which clears the pause flag and tells the interface layer.
 */
#include <gtest/gtest.h>

#include "core/BasicInputLayer.h"
#include "core/BasicScene.h"
#include "core/BasicUILayer.h"
#include "engine/Layer.h"
#include "ingame/KeyPopUpLayer.h"
#include "ingame/MenuPopUpLayer.h"
#include "ingame/StagePopUpLayer.h"
#include "tests/core/GameFixture.h"

namespace {

class ProbeUILayer : public CBasicUILayer {
public:
    void remove() override { ++m_nRemoves; }
    int m_nRemoves = 0;
};

// A scene with an interface and an input layer, with or without the fade cover; it counts
// its steps and hooks and logs when an end-of-fade callback runs.
class ProbeScene : public CBasicScene {
public:
    explicit ProbeScene(bool cover) : m_bCover(cover) {}
    void onEnter() override {
        // Calls the node's own onEnter rather than the base scene's, so the layers and the
        // schedule are the ones set up here. onLeave must unschedule the same selector.
        engine::Node::onEnter();
        AddLayer<ProbeUILayer>(m_pUILayer, 0, TAG_UI_LAYER);
        AddLayer<CBasicInputLayer>(m_pInputLayer, 0, TAG_INPUT_LAYER);
        if (m_bCover) AddFadeCover();
        schedule(selector(&ProbeScene::SceneProcess));
    }
    void onLeave() override {
        unschedule(selector(&ProbeScene::SceneProcess));
        engine::Node::onLeave();
    }
    void SceneStart() override { ++m_nStarts; }
    void LoadResource() override { ++m_nLoads; }
    void SceneProcess(float dt) override {
        ++m_nSteps;
        CBasicScene::SceneProcess(dt);
    }
    // A callback that records the number of steps run before it.
    FadeCallback Callback() {
        return [this] { m_vecCallbacks.push_back(m_nSteps); };
    }
    void draw(engine::RenderContext&) override {
        if (m_bDebugDraw) DebugDraw();
    }
    int Opacity() const { return GetFadeLayer()->opacity(); }
    enSceneFade Fade() const { return m_eSceneFade; }
    ProbeUILayer* UI() const { return dynamic_cast<ProbeUILayer*>(GetUILayer()); }

    bool m_bCover;
    bool m_bDebugDraw = false;
    int m_nStarts = 0, m_nLoads = 0, m_nSteps = 0;
    // One entry for each callback run, holding the step count at that moment, so one comparison
    // checks both how often and when it ran.
    std::vector<int> m_vecCallbacks;
};

class BasicSceneTest : public GameTest {
protected:
    ProbeScene* Run(bool cover) {
        auto* scene = new ProbeScene(cover);
        runScene(scene);  // one frame: entered and stepped once
        // The director keeps the running scene alive after this release, so the returned pointer
        // is good while the scene runs. A test that replaces the scene and reads it afterwards
        // must retain it first.
        scene->release();
        return scene;
    }
};

TEST_F(BasicSceneTest, FadeInReachesZeroOnItsTwentyNinthFrame) {
    ProbeScene* scene = Run(true);
    scene->GetFadeLayer()->setOpacity(255);
    scene->SetSceneFade(SCENE_FADE_IN, scene->Callback());
    EXPECT_FALSE(TouchesOn());
    const int steps = scene->m_nSteps;
    // Opacity falls by 9 a step: after 28 steps 255 - 252 = 3 is left, and the 29th would pass
    // below 0 and is held there.
    for (int frame = 1; frame <= 28; ++frame) {
        frames(1);
        ASSERT_EQ(scene->Opacity(), 255 - 9 * frame) << frame;
        ASSERT_FALSE(TouchesOn());
    }
    frames(1);
    EXPECT_EQ(scene->Opacity(), 0);
    EXPECT_EQ(scene->Fade(), SCENE_FADE_NONE);
    EXPECT_TRUE(TouchesOn());  // in the same frame
    EXPECT_TRUE(scene->m_vecCallbacks.empty());
    frames(1);  // deferred to the start of the next frame, before its step
    EXPECT_EQ(scene->m_vecCallbacks, std::vector<int>{steps + 29});
    frames(3);
    EXPECT_EQ(scene->m_vecCallbacks.size(), 1u);
}

TEST_F(BasicSceneTest, FadeOutReachesFullOnItsThirtySecondFrame) {
    ProbeScene* scene = Run(true);
    scene->GetFadeLayer()->setOpacity(0);
    scene->SetSceneFade(SCENE_FADE_OUT, scene->Callback());
    // Opacity rises by 8 a step: 31 steps give 248, and the 32nd would give 256 and is held at
    // 255.
    for (int frame = 1; frame <= 31; ++frame) {
        frames(1);
        ASSERT_EQ(scene->Opacity(), 8 * frame) << frame;
    }
    frames(1);
    EXPECT_EQ(scene->Opacity(), 255);
    // Unlike a fade-in's end, touches stay off: the callback hands over to the next scene.
    EXPECT_FALSE(TouchesOn());
    frames(1);
    EXPECT_EQ(scene->m_vecCallbacks.size(), 1u);
}

TEST_F(BasicSceneTest, AfterAFadeOutTouchesWaitForTheNextScenesFirstStep) {
    ProbeScene* first = Run(true);
    // Without a cover it has no fade of its own, so touches come back on through its first step
    // alone. The reference from new keeps it alive until the switch and is given back at the end.
    auto* next = new ProbeScene(false);
    first->SetSceneFade(SCENE_FADE_OUT, [next] { engine::Director::shared().replaceScene(next); });
    while (first->Fade() != SCENE_FADE_NONE) frames(1);
    EXPECT_FALSE(TouchesOn());
    frames(1);  // the callback asks for the switch
    EXPECT_FALSE(TouchesOn());
    frames(1);  // the next scene runs its first step
    ASSERT_EQ(director().runningScene(), next);
    EXPECT_EQ(next->m_nSteps, 1);
    EXPECT_TRUE(TouchesOn());
    next->release();
}

TEST_F(BasicSceneTest, FadeOutFromFullEndsInTheNextStep) {
    ProbeScene* scene = Run(true);
    // A new cover starts at full opacity, so the first step already completes the fade; the
    // callback follows a frame later and sees one step more.
    scene->SetSceneFade(SCENE_FADE_OUT, scene->Callback());
    const int steps = scene->m_nSteps;
    frames(1);
    EXPECT_EQ(scene->Fade(), SCENE_FADE_NONE);
    frames(1);
    EXPECT_EQ(scene->m_vecCallbacks, std::vector<int>{steps + 1});
}

TEST_F(BasicSceneTest, ReversingAFadeContinuesFromTheCurrentOpacity) {
    ProbeScene* scene = Run(true);
    scene->SetSceneFade(SCENE_FADE_IN);
    frames(2);
    // 255 - 2 * 9 = 237; the fade-out adds its 8 to that and gives 245 instead of starting over
    // from 0.
    EXPECT_EQ(scene->Opacity(), 237);
    scene->SetSceneFade(SCENE_FADE_OUT);
    frames(1);
    EXPECT_EQ(scene->Opacity(), 245);
}

TEST_F(BasicSceneTest, WithoutACoverNoFadeRunsButTheCallbackStillDoes) {
    ProbeScene* scene = Run(false);
    // There is nothing to fade, so touches are not blocked, yet the callback still waits for the
    // next frame.
    scene->SetSceneFade(SCENE_FADE_OUT, scene->Callback());
    EXPECT_EQ(scene->Fade(), SCENE_FADE_NONE);
    EXPECT_TRUE(TouchesOn());
    EXPECT_TRUE(scene->m_vecCallbacks.empty());
    frames(1);
    EXPECT_EQ(scene->m_vecCallbacks.size(), 1u);
    frames(2);
    EXPECT_EQ(scene->m_vecCallbacks.size(), 1u);
}

TEST_F(BasicSceneTest, LeavingDuringAFadeDropsTheCallback) {
    ProbeScene* first = Run(true);
    first->SetSceneFade(SCENE_FADE_IN, first->Callback());
    frames(5);
    first->retain();
    director().replaceScene(engine::Scene::create());
    // After 5 of its 29 steps the fade needed 24 more, so 40 frames would have finished it and run
    // the callback had leaving not cancelled it.
    frames(40);
    EXPECT_TRUE(first->m_vecCallbacks.empty());
    EXPECT_FALSE(TouchesOn());  // stays off until the next scene's fade
    first->release();
}

TEST_F(BasicSceneTest, QueuedCallbackIsDroppedWhenTheSceneLeavesFirst) {
    ProbeScene* first = Run(true);
    first->retain();
    // The cover is still at full opacity, so this fade ends in its first step.
    first->SetSceneFade(SCENE_FADE_OUT, first->Callback());
    frames(1);  // the step queues the callback ...
    director().replaceScene(engine::Scene::create());
    frames(2);  // ... and the switch at the next frame's start drops it
    EXPECT_TRUE(first->m_vecCallbacks.empty());
    first->release();
}

TEST_F(BasicSceneTest, StartRunsOnceAndResourcesOncePerClearing) {
    ProbeScene* scene = Run(false);
    EXPECT_EQ(scene->m_nStarts, 1);
    EXPECT_EQ(scene->m_nLoads, 1);
    // Clearing resets a flag and is not counted: two clearings before one step load once, and the
    // later one loads again, so 1 + 1 + 1 = 3.
    scene->SetLoadResource(false);
    scene->SetLoadResource(false);
    frames(1);
    scene->SetLoadResource(false);
    frames(3);
    EXPECT_EQ(scene->m_nStarts, 1);
    EXPECT_EQ(scene->m_nLoads, 3);
}

TEST_F(BasicSceneTest, PopUpsOpenByKindOneAtATime) {
    ProbeScene* scene = Run(false);
    struct Case {
        enPopUpLayerTag kind;
        int z;
    } const cases[] = {{POPUP_STAGE, 0}, {POPUP_MENU, 2}, {POPUP_KEY, 2}};
    for (const Case& c : cases) {
        scene->AddPopUp(c.kind);
        CBasicPopUpLayer* popUp = scene->GetPopUpLayer();
        ASSERT_NE(popUp, nullptr) << c.kind;
        EXPECT_EQ(popUp->GetPopUpLayerTag(), c.kind);
        EXPECT_EQ(popUp->zOrder(), c.z);
        EXPECT_EQ(popUp->tag(), TAG_POPUP_LAYER);
        EXPECT_FALSE(game()->GetPause());  // opening does not pause
        scene->AddPopUp(POPUP_MENU);       // refused while one is open
        EXPECT_EQ(scene->GetPopUpLayer(), popUp);
        game()->SetPause(true);
        scene->RemovePopUp();
        EXPECT_EQ(scene->GetPopUpLayer(), nullptr);
        EXPECT_FALSE(game()->GetPause());
    }
    EXPECT_EQ(scene->UI()->m_nRemoves, 3);  // each pop-up's remove reached the interface layer

    // Values that are not one of the three kinds open nothing.
    for (int bad : {0, 4}) {
        scene->AddPopUp(static_cast<enPopUpLayerTag>(bad));
        EXPECT_EQ(scene->GetPopUpLayer(), nullptr);
    }
    game()->SetPause(true);
    scene->RemovePopUp();  // none open: only the pause flag
    EXPECT_FALSE(game()->GetPause());
    EXPECT_EQ(scene->UI()->m_nRemoves, 3);
}

TEST_F(BasicSceneTest, PopUpKindsAreTheirClasses) {
    ProbeScene* scene = Run(false);
    scene->AddPopUp(POPUP_MENU);
    EXPECT_NE(dynamic_cast<CMenuPopUpLayer*>(scene->GetPopUpLayer()), nullptr);
    scene->RemovePopUp();
    scene->AddPopUp(POPUP_STAGE);
    EXPECT_NE(dynamic_cast<CStagePopUpLayer*>(scene->GetPopUpLayer()), nullptr);
    scene->RemovePopUp();
    // Switched on first, so the last check fails if closing leaves the touch controls alone.
    scene->GetInputLayer()->setTouchEnabled(true);
    scene->AddPopUp(POPUP_KEY);
    EXPECT_NE(dynamic_cast<CKeyPopUpLayer*>(scene->GetPopUpLayer()), nullptr);
    scene->RemovePopUp();  // the control settings switch the touch controls off on closing
    EXPECT_FALSE(scene->GetInputLayer()->isTouchEnabled());
}

TEST_F(BasicSceneTest, PopUpDetachedElsewhereIsStillClosedSafely) {
    ProbeScene* scene = Run(false);
    scene->AddPopUp(POPUP_MENU);
    // Once the pop-up is out of the tree and the pool is drained, closing cannot rely on finding
    // it among the scene's children; the interface layer must still be told and the pause cleared.
    scene->GetPopUpLayer()->removeFromParent(true);
    engine::AutoreleasePool::shared().drain();
    game()->SetPause(true);
    scene->RemovePopUp();
    EXPECT_EQ(scene->UI()->m_nRemoves, 1);
    EXPECT_FALSE(game()->GetPause());
    scene->AddPopUp(POPUP_STAGE);  // and a new one opens
    EXPECT_NE(scene->GetPopUpLayer(), nullptr);
}

TEST_F(BasicSceneTest, PopUpExitClosesItThroughTheRunningScene) {
    ProbeScene* scene = Run(false);
    scene->AddPopUp(POPUP_MENU);
    game()->SetPause(true);
    // The pop-up is given no scene and reaches it through the director, so this needs the probe to
    // be the running scene.
    scene->GetPopUpLayer()->exit(nullptr);
    EXPECT_EQ(scene->UI()->m_nRemoves, 1);
    EXPECT_EQ(scene->GetPopUpLayer(), nullptr);
    EXPECT_FALSE(game()->GetPause());
}

TEST_F(BasicSceneTest, DebugOutlinesFramePresentLayersInRed) {
    ProbeScene* scene = Run(false);
    scene->m_bDebugDraw = true;
    frames(1);
    std::vector<engine::DrawCommand> lines;
    for (const engine::DrawCommand& cmd : director().renderContext().commands()) {
        if (cmd.kind == engine::DrawKind::Line) lines.push_back(cmd);
    }
    ASSERT_EQ(lines.size(), 8u);  // interface and input layers; no view layer, no pop-up
    for (const engine::DrawCommand& line : lines) {
        EXPECT_EQ(line.lineWidth, 3.0f);
        EXPECT_EQ(line.color, engine::Color4B(255, 0, 0, 255));
    }
    // The second line of the first outline is its right side, running the full height of a 640 by
    // 960 layer.
    EXPECT_EQ(lines[1].from, engine::Vec2(640, 0));
    EXPECT_EQ(lines[1].to, engine::Vec2(640, 960));
}

}  // namespace
