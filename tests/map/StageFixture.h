#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "bosses/Boss50Object.h"
#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/FontManager.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/OFManager.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "data/ResourceManager.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "map/MapManager.h"
#include "tests/engine/TempDir.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameManagers.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace stagetest {

// A play field that records the stage-result and eye-catch calls made on it.
class RecordingViewLayer : public CBasicLayer {
public:
    void ShowEyeCatch(int level) override { eyeCatches.push_back(level); }
    void ShowResult(int score, int /*rating*/, bool /*oneKill*/) override { results.push_back(score); }
    void CloseResult() override { ++closedResults; }
    std::vector<int> eyeCatches;
    std::vector<int> results;  // scores shown
    int closedResults = 0;
};

// A character whose world rectangle, jump height and high-jump reach the test sets.
class TestCharacter : public CBasicCharObject {
public:
    TestCharacter(const engine::Rect& body, int jumpHeight, int nJump, enDirectionState facing = DIRECTION_LEFT) {
        m_rtCollision = engine::Rect(0, 0, body.size.width, body.size.height);
        m_ptPosition = body.origin;
        m_sCharacterData.nJumpHeight = jumpHeight;
        m_sCharacterData.nJump = nJump;
        m_eDirectionState = facing;
    }
};

// A last-stage boss whose finished defeat the test decides.
class TestBoss50 : public CBoss50Object {
public:
    void SetRealDead(bool dead) { m_bRealDead = dead; }
};

// A running scene whose view layer (tag 1) is the play field, with the stage-number label,
// fresh managers and a recording audio backend.
class StageTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The stage-end save writes save slots.
        ASSERT_TRUE(engine::Settings::shared().open(m_tmp.file("settings.db")));
        DestroyManagers();
        engine::Audio::shared().setBackend(nullptr);
        auto* scene = new CBasicScene();
        m_pView = new RecordingViewLayer();
        scene->addChild(m_pView, 0, TAG_VIEW_LAYER);
        m_pView->release();
        runScene(scene);
        scene->release();
        testsupport::LoadGameDatabases();
        CFontManager::GetSingleton()->AddFont(engine::Vec2(336, 336), FONT_STAGE);
        engine::resetErrorCount();
    }
    void TearDown() override {
        EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        DestroyManagers();
        engine::Settings::shared().close();
        EngineTest::TearDown();
    }
    static void DestroyManagers() { testsupport::DestroyGameManagers(); }

    static CMapManager* maps() { return CMapManager::GetSingleton(); }
    static CObjectManager* objects() { return CObjectManager::GetSingleton(); }
    static CGameManager* game() { return CGameManager::GetSingleton(); }
    engine::Node* child(int tag) const { return m_pView->getChildByTag(tag); }
    engine::Label* stageLabel() const { return dynamic_cast<engine::Label*>(child(FONT_STAGE)); }

    // Makes the level current and loads it as the game's stage start does.
    void StartLevel(int level) {
        game()->SetCurrentLevel(level);
        maps()->AddMap(level);
        game()->SetStateClear(false);
        maps()->Start();
        objects()->Start();
    }

    TempDir m_tmp;
    RecordingViewLayer* m_pView = nullptr;
};

}  // namespace stagetest
