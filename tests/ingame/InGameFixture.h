#pragma once

#include <gtest/gtest.h>

#include "core/GameScene.h"
#include "engine/Menu.h"
#include "engine/View.h"
#include "ingame/BasicButtonInput.h"
#include "ingame/BasicButtonSprite.h"
#include "ingame/BasicJoyStickInput.h"
#include "ingame/BasicPadSprite.h"
#include "ingame/GameUILayer.h"
#include "ingame/GameViewLayer.h"
#include "ingame/KeyPopUpLayer.h"
#include "ingame/PadInputLayer.h"
#include "tests/core/GameFixture.h"

// A window size to run a layout test on; `name` names the test case.
struct TestWindow {
    const char* name;
    float width, height;
    bool landscape;
};

// The game scene running on the generated content, on a window of the test's size, with
// touches in window points (y up) as the device reports them.
class InGameTest : public GameTest {
protected:
    static void SetWindow(float width, float height) {
        engine::View::shared().setFrameSize(width, height);
        director().reshapeProjection(engine::Size(width, height));
    }
    static void SetStoredCredits(int value) { engine::Settings::shared().setInt("tandrelCoinNumber", value); }
    static int Slot(int key) { return CDBManager::GetSingleton()->GetSaveData(key); }
    static void SetSlot(int key, int value) { CDBManager::GetSingleton()->SetSaveData(key, value); }

    void EnterGame(int level = 0) {
        game()->SetCurrentLevel(level);
        Enter(SCENE_GAME);
        ASSERT_NE(Scene(), nullptr);
    }
    static CGameScene* Scene() { return Running<CGameScene>(); }
    static CGameViewLayer* View() { return dynamic_cast<CGameViewLayer*>(Scene()->GetViewLayer()); }
    static CGameUILayer* Bar() { return dynamic_cast<CGameUILayer*>(Scene()->GetUILayer()); }
    static CPadInputLayer* Pad() { return dynamic_cast<CPadInputLayer*>(Scene()->GetInputLayer()); }
    static CKeyPopUpLayer* KeyPopUp() { return dynamic_cast<CKeyPopUpLayer*>(Scene()->GetPopUpLayer()); }
    static CBasicCharObject* Player() { return CObjectManager::GetSingleton()->GetPlayer(); }
    // The centre of a control in window points.
    static engine::Vec2 ControlAt(int control) {
        return Pad()->getChildByTag(control)->convertToWorldSpace(engine::Vec2());
    }

    static engine::TouchDispatcher& Touches() { return director().touchDispatcher(); }
    static void Down(const engine::Vec2& p, int finger = 1) { Touches().touchBegan(finger, p); }
    static void Move(const engine::Vec2& p, int finger = 1) { Touches().touchMoved(finger, p); }
    static void Up(const engine::Vec2& p, int finger = 1) { Touches().touchEnded(finger, p); }
    static void Tap(const engine::Vec2& p, int finger = 1) {
        Down(p, finger);
        Up(p, finger);
    }
    // A point of a bar item's picture, in window points (the item's anchor is its top-left).
    static engine::Vec2 BarItemPoint(int tag) {
        engine::Node* item = Bar()->GetBarItem(tag);
        const engine::Size size = item->contentSize();
        return item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // A point of a pop-up page's item, in window points.
    static engine::Vec2 PageItemPoint(int page, int tag) {
        engine::Node* item = KeyPopUp()->getChildByTag(page)->getChildByTag(tag);
        const engine::Size size = item->contentSize();
        return item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
};
