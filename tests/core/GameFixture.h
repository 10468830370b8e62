#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoinManager.h"
#include "core/FontManager.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/LoadingScene.h"
#include "core/Log.h"
#include "core/OFManager.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "data/ResourceManager.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Settings.h"
#include "map/MapManager.h"
#include "tests/core/FakeActivity.h"
#include "tests/engine/TempDir.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameManagers.h"
#include "world/CollisionManager.h"
#include "world/ObjectManager.h"

// A headless director with fresh managers, an empty settings store, a recording audio
// backend and a stand-in Java activity that records every outward call.
class GameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Settings::shared().open(m_tmp.file("settings.db")));
        DestroyManagers();
        engine::Audio::shared().setBackend(nullptr);
        engine::clearMessageBoxes();
        // What a launch sets anew.
        g_nScreenOrientation = ORIENTATION_PORTRAIT;
        CLoadingScene::ForgetStart();
        m_pActivity = std::make_unique<FakeActivity>();
        testsupport::LoadGameDatabases();
        // A player who has seen the control help: the first stage does not wait for it.
        CDBManager::GetSingleton()->SetSaveData(SAVE_SLOT_CONTROL_HELP_SEEN, 1);
    }
    void TearDown() override {
        // Every picture and sound the scenes asked for is in the content tree.
        EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
        // Scenes leave while their managers still exist.
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        DestroyManagers();
        m_pActivity.reset();
        engine::Settings::shared().close();
        EngineTest::TearDown();
    }
    static void DestroyManagers() { testsupport::DestroyGameManagers(); }

    static CGameManager* game() { return CGameManager::GetSingleton(); }
    static engine::Director& director() { return engine::Director::shared(); }
    static engine::RecordingAudioBackend& audio() { return *engine::Audio::shared().recorder(); }
    template <class T>
    static T* Running() {
        return dynamic_cast<T*>(director().runningScene());
    }
    // Requests a scene and runs the frame that switches to it (its first step included).
    void Enter(enSceneState scene) {
        game()->CreateScene(scene);
        frames(1);
    }
    // The recorded audio calls of one kind, as "name path" lines.
    static std::vector<std::string> AudioCalls(const std::string& name) {
        std::vector<std::string> lines;
        for (const engine::AudioCall& call : audio().calls()) {
            if (call.name == name) lines.push_back(call.name + " " + call.path);
        }
        return lines;
    }
    std::vector<std::string>& JavaCalls() { return m_pActivity->calls; }
    static bool TouchesOn() { return director().touchDispatcher().isDispatchEvents(); }

    TempDir m_tmp;
    std::unique_ptr<FakeActivity> m_pActivity;
};
