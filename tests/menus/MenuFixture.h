#pragma once

#include <string>
#include <vector>

#include "core/AnimationSprite.h"
#include "core/MenuScene.h"
#include "core/NativeMethods.h"
#include "core/StageScene.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "menus/MainUILayer.h"
#include "menus/StageUILayer.h"
#include "menus/StageViewLayer.h"
#include "menus/StoreLayer.h"
#include "tests/core/GameFixture.h"

// The menu scenes on the generated content, driven through the director with touches at
// window points as the player's finger gives them.
class MenuTest : public GameTest {
protected:
    static constexpr int kFadeFrames = 31;  // a fade of 255 at 510 a second, and its callback

    // Design point (origin bottom-left of the 640x960 area) to window point.
    static engine::Vec2 WindowPoint(float x, float y) {
        const engine::Vec2 scale = game()->GetGameViewScale();
        const engine::Size win = game()->GetGameWinSize();
        return engine::Vec2(x * scale.x, y * scale.y + (win.height - 960.0f * scale.y) / 2);
    }
    static void Tap(float x, float y) {
        const engine::Vec2 p = WindowPoint(x, y);
        director().touchDispatcher().touchBegan(1, p);
        director().touchDispatcher().touchEnded(1, p);
    }
    // Runs until a fade-out has handed over to the next scene (at most two seconds).
    void FinishFade() {
        engine::Scene* fading = director().runningScene();
        for (int i = 0; i < 120 && director().runningScene() == fading; ++i) frames(1);
    }
    static int CountAudio(const std::string& name, const std::string& path) {
        int count = 0;
        for (const engine::AudioCall& call : audio().calls()) count += call.name == name && call.path == path;
        return count;
    }
    static int ButtonSounds() { return CountAudio("playEffect", "Sounds/fx_button_00_01.wav"); }
    static int StoredCoin() { return engine::Settings::shared().getInt("tandrelCoinNumber"); }
    static void SetSlot(int slot, int value) { CDBManager::GetSingleton()->SetSaveData(slot, value); }
    int JavaCallCount(const std::string& line) {
        int count = 0;
        for (const std::string& call : JavaCalls()) count += call == line;
        return count;
    }
};

// The stage selection, entered directly as the game would through its scene id.
class StageSelectTest : public MenuTest {
protected:
    static CStageScene* Stage() { return Running<CStageScene>(); }
    static CStageUILayer* Ui() { return dynamic_cast<CStageUILayer*>(Stage()->GetUILayer()); }
    static CStageViewLayer* Map() { return dynamic_cast<CStageViewLayer*>(Stage()->GetViewLayer()); }
    static engine::Node* UiMenu(int tag) { return Ui()->getChildByTag(tag); }
    static engine::MenuItemToggle* Button(int level) {
        return dynamic_cast<engine::MenuItemToggle*>(UiMenu(CStageUILayer::kTagLevelMenu)->getChildByTag(level));
    }
    static engine::MenuItemToggle* Toggle(int index) {
        return dynamic_cast<engine::MenuItemToggle*>(UiMenu(CStageUILayer::kTagDifficultyMenu)->getChildByTag(index));
    }
    static engine::MenuItem* Hotspot(int index) {
        return dynamic_cast<engine::MenuItem*>(UiMenu(CStageUILayer::kTagWorldMenu)->getChildByTag(index));
    }
    static float StripX() { return UiMenu(CStageUILayer::kTagLevelMenu)->position().x; }
    static std::string PageScore() {
        return dynamic_cast<engine::Label*>(Ui()->getChildByTag(CStageUILayer::kTagPageScore))->string();
    }
    // The frame an animation sprite shows: its one visible frame child.
    static int ShownFrame(const CAnimationSprite* sprite) {
        int shown = -1;
        for (int i = 0; sprite->getChildByTag(i) != nullptr; ++i)
            if (sprite->getChildByTag(i)->isVisible()) shown = i;
        return shown;
    }
    // A header sprite's first frame, in design points.
    static constexpr int kHeaderLine = 2, kScorePicture = 8;
    static engine::Rect HeaderBox(int slot) {
        const CAnimationSprite* sprite = Ui()->GetSlot(slot);
        const engine::Rect r = sprite->getChildByTag(0)->boundingBox();
        return engine::Rect(sprite->position().x + r.origin.x, sprite->position().y + r.origin.y, r.size.width,
                            r.size.height);
    }
    static int StarFrame(int level) { return ShownFrame(Ui()->GetSlot(CStageUILayer::kSlotFirstStar + level)); }
    static bool Badge(int level) { return Ui()->GetSlot(CStageUILayer::kSlotFirstOneKill + level)->isVisible(); }
    static bool Shown(int mapSlot) { return Map()->GetSlot(mapSlot)->isVisible(); }
    static int MapFrame(int mapSlot) { return ShownFrame(Map()->GetSlot(mapSlot)); }
    // A map picture's first frame in design points.
    static engine::Rect MapBox(int mapSlot) {
        const CAnimationSprite* sprite = Map()->GetSlot(mapSlot);
        const engine::Rect r = sprite->getChildByTag(0)->boundingBox();
        return engine::Rect(sprite->position().x + r.origin.x, sprite->position().y + r.origin.y, r.size.width,
                            r.size.height);
    }
    // Enters the stage selection and waits for its fade-in.
    void EnterStage(enLevelDifficulty difficulty = DIFFICULTY_EASY) {
        game()->SetLeveLDifficulty(difficulty);
        Enter(SCENE_STAGE);
        ASSERT_NE(Stage(), nullptr);
        frames(kFadeFrames);
        audio().clear();
    }
    // The level pages of a world, through its hotspot's action.
    void OpenWorld(int world) {
        Ui()->btnStageSelect(Hotspot(world));
        audio().clear();
    }
    static void Touch(int phase, float x, float y) {
        const engine::Vec2 p = WindowPoint(x, y);
        auto& touches = director().touchDispatcher();
        if (phase == 0) touches.touchBegan(1, p);
        if (phase == 1) touches.touchMoved(1, p);
        if (phase == 2) touches.touchEnded(1, p);
        if (phase == 3) touches.touchCancelled(1, p);
    }
    // A finger goes down at x0 and drags to x1 at height y, and stays down.
    static void Drag(float x0, float x1, float y) {
        Touch(0, x0, y);
        MoveAlong(x0, x1, y);
    }
    // The finger already down moves from x0 to x1 in steps of 10 window points.
    static void MoveAlong(float x0, float x1, float y) {
        const float step = x1 > x0 ? 10.0f : -10.0f;
        for (float x = x0 + step; (step > 0 && x <= x1) || (step < 0 && x >= x1); x += step) Touch(1, x, y);
    }
};
