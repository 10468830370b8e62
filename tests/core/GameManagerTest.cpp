/*
 * Checks the state kept by the game manager singleton: scores and lives, mute, view size and
 * scale, orientation, indexed flags, scene requests and the re-layout of layers. The fixture
 * destroys the managers before each test, so a test starts from fresh values and may change them
 * freely. Effects that leave the manager are read back elsewhere: sounds and volumes from the
 * recording audio backend, outward calls from the fake activity, stored values from the settings.
 * Tests that need a label or a layer run a small scene first.
 */
#include <gtest/gtest.h>

#include "core/BasicScene.h"
#include "core/BasicViewLayer.h"
#include "engine/View.h"
#include "tests/core/GameFixture.h"

namespace {

// A running scene with a view layer that counts its layout calls, for the labels and
// the re-layout after a turn of the screen.
class CountingLayer : public CBasicViewLayer {
public:
    // Replaces the base layout without calling it, so a call leaves no trace but the count.
    void rotionView() override { ++m_nLayouts; }
    int m_nLayouts = 0;
};

class ViewScene : public CBasicScene {
public:
    explicit ViewScene(bool allLayers) : m_bAllLayers(allLayers) {}
    void onEnter() override {
        // Calls the engine node's version by name, passing over the scene base class, so that the
        // layers come from the lines below.
        engine::Node::onEnter();
        AddLayer<CountingLayer>(m_pViewLayer, 0, TAG_VIEW_LAYER);
        if (m_bAllLayers) {
            AddLayer<CountingLayer>(m_pUILayer, 0, TAG_UI_LAYER);
            AddLayer<CountingLayer>(m_pInputLayer, 0, TAG_INPUT_LAYER);
        }
    }
    // Gives -1 for a missing layer or one of another type, which keeps it apart from a layer that
    // was never laid out (0).
    int Layouts(int tag) const {
        auto* layer = dynamic_cast<CountingLayer*>(getChildByTag(tag));
        return layer != nullptr ? layer->m_nLayouts : -1;
    }
    bool m_bAllLayers;
};

class GameManagerTest : public GameTest {
protected:
    ViewScene* RunViewScene(bool allLayers = false) {
        auto* scene = new ViewScene(allLayers);
        runScene(scene);
        // Gives up the reference that came with new. The returned pointer is not owned and is good
        // only while the director keeps the scene.
        scene->release();
        return scene;
    }
    // Window size and projection are set together, because the director does not learn the new
    // size from the view in this headless setup.
    static void SetWindow(float w, float h) {
        engine::View::shared().setFrameSize(w, h);
        director().reshapeProjection(engine::Size(w, h));
    }
    static std::string LifeLabel() {
        auto* scene = dynamic_cast<CBasicScene*>(director().runningScene());
        auto* label = dynamic_cast<engine::Label*>(scene->GetViewLayer()->getChildByTag(FONT_LIFE));
        return label != nullptr ? label->string() : "<none>";
    }
};

TEST_F(GameManagerTest, FreshStateHasTheStartingValues) {
    CGameManager* g = game();
    EXPECT_EQ(g->GetSceneState(), SCENE_LOADING);
    EXPECT_EQ(g->GetCurrentLevel(), 0);
    EXPECT_EQ(g->GetLeveLDifficulty(), DIFFICULTY_EASY);
    EXPECT_TRUE(g->GetGameCounter());
    EXPECT_EQ(g->GetRemoveTag(), REMOVE_NONE);
    EXPECT_EQ(g->GetSoundMute(), 1);
    EXPECT_EQ(g->GetGameDeviceOrientation(), ORIENTATION_PORTRAIT);
    EXPECT_FALSE(g->GetAppFirst() || g->GetPause() || g->GetDebug() || g->GetStateClear() || g->GetCheat() ||
                 g->GetGameOver() || g->GetPumpkin() || g->GetSnowEvent() || g->GetSnowBounsEvent() ||
                 g->GetAppStart() || g->GetAppEndAlert());
    EXPECT_EQ(g->GetGameMode(), GAME_MODE_STAGE);
    EXPECT_EQ(g->GetStageMode(), STAGE_MODE_NORMAL);
    EXPECT_EQ(g->GetScore() + g->GetStageScore() + g->GetPushCount() + g->GetPlayerLife() + g->GetStageDead(), 0);
    EXPECT_EQ(g->GetStageTime(), 0.0f);
    for (int i = 0; i < CGameManager::kLetterCount; ++i) EXPECT_FALSE(g->GetSnowAlphabet(static_cast<enAlphabet>(i)));
    for (int i = 0; i < CGameManager::kItemCount; ++i) EXPECT_FALSE(g->GetItem(static_cast<enItemType>(i)));
    for (int i = 0; i < CGameManager::kPowerItemCount; ++i) EXPECT_FALSE(g->GetPowerItem(i));
}

TEST_F(GameManagerTest, OneExtraLifeForPassing99999PointsPerGameScene) {
    // The total must exceed 99999: 99990 + 10 = 100000 gives a life, 99989 + 10 = 99999 does not.
    // 95000 + 8000 jumps well past the threshold and still gives just one.
    struct Case {
        int start, add, lives;
    } const cases[] = {{99990, 10, 1}, {99989, 10, 0}, {95000, 8000, 1}};
    for (const Case& c : cases) {
        // The score and the mark that the bonus was given live in the manager, so each case needs
        // a new one.
        CGameManager::DestroySingleton();
        CGameManager* g = game();
        g->AddScore(c.start);  // below the threshold: no life yet
        // Clears the stage score and leaves the run score, which is why the two totals checked
        // below differ.
        g->StageScoreReset();
        g->AddScore(c.add);
        EXPECT_EQ(g->GetPlayerLife(), c.lives) << c.start << " + " << c.add;
        EXPECT_EQ(g->GetScore(), c.start + c.add);
        EXPECT_EQ(g->GetStageScore(), c.add);
    }
    game()->AddScore(500000);  // the bonus is spent
    EXPECT_EQ(game()->GetPlayerLife(), 1);
    // The bonus depends on the total and this mark, not on the moment of crossing. The score is
    // already 603000, so with the mark cleared a single point brings the second life.
    game()->SetScoreBouns(false);  // what entering a game scene does
    game()->AddScore(1);
    EXPECT_EQ(game()->GetPlayerLife(), 2);
}

// AddScore raises the run score and the stage score, and both must stop at the limit, since
// overflow of a signed int is undefined. INT32_MAX - 5 plus 100 therefore ends at INT32_MAX.
TEST_F(GameManagerTest, ScoresStopAtTheIntLimitInsteadOfWrapping) {
    CGameManager* g = game();
    g->AddScore(INT32_MAX - 5);
    g->AddScore(100);
    EXPECT_EQ(g->GetScore(), INT32_MAX);
    EXPECT_EQ(g->GetStageScore(), INT32_MAX);
    g->StageScoreReset();
    g->AddStageScore(INT32_MAX);
    g->AddStageScore(INT32_MAX);
    EXPECT_EQ(g->GetStageScore(), INT32_MAX);
    EXPECT_EQ(g->GetScore(), INT32_MAX);  // the stage score alone leaves the run score as it was
}

TEST_F(GameManagerTest, LivesStopAtNineAndOnlyARealGainSounds) {
    RunViewScene();
    // The label goes into the running scene's view layer, so the scene has to exist before this
    // call.
    CFontManager::GetSingleton()->AddFont(engine::Vec2(0, 0), FONT_LIFE);
    game()->SetPlayerLife(8);
    // Drops whatever was recorded during the preparation, so that the comparison sees the sounds
    // of the gain alone.
    audio().clear();
    game()->AddPlayerLife(1);
    EXPECT_EQ(game()->GetPlayerLife(), 9);
    EXPECT_EQ(AudioCalls("playEffect"), std::vector<std::string>{"playEffect Sounds/fx_bonus_00_01.wav"});
    EXPECT_EQ(LifeLabel(), "9");

    audio().clear();
    game()->SetPlayerLife(9);
    game()->AddPlayerLife(1);
    EXPECT_EQ(game()->GetPlayerLife(), 9);
    EXPECT_TRUE(AudioCalls("playEffect").empty());
    EXPECT_EQ(LifeLabel(), "9");
}

TEST_F(GameManagerTest, SoundMuteSetsBothVolumesAndIsStored) {
    struct Case {
        // The order of the rows matters: 2 changes no volume, so its expected 1.0 is what the 0
        // before it left behind.
        int mute;
        float volume;
    } const cases[] = {{1, 0.0f}, {0, 1.0f}, {2, 1.0f}};  // 2 leaves the volumes of the 0 before
    for (const Case& c : cases) {
        game()->SetSoundMute(c.mute);
        EXPECT_EQ(audio().musicVolume(), c.volume) << c.mute;
        EXPECT_EQ(audio().effectsVolume(), c.volume) << c.mute;
        EXPECT_EQ(game()->GetSoundMute(), c.mute);
        EXPECT_EQ(CDBManager::GetSingleton()->GetSaveData(SAVE_SLOT_SOUND_MUTE), c.mute);
        // Save slot and settings key must agree, as the value is kept outside the manager.
        EXPECT_EQ(engine::Settings::shared().getInt("S301S"), c.mute);
    }
}

// Orientations 0 and 1 use a 640x960 view, 2 and 3 a 960x640 one, and an unknown value gives an
// empty view with scale 1. At 480x800 the width gives 480 / 640 = 0.75 and the height would give
// 0.83, but 0.75 is expected for both. At 768x1024 the height's factor is the smaller one and is
// kept: 1.2 and about 1.07.
TEST_F(GameManagerTest, ViewSizeAndScaleFollowWindowAndOrientation) {
    struct Case {
        int orientation;
        float w, h;
        engine::Size view;
        engine::Vec2 scale;
    } const cases[] = {
        {0, 480, 800, {640, 960}, {0.75f, 0.75f}},           {0, 720, 1280, {640, 960}, {1.125f, 1.125f}},
        {0, 768, 1024, {640, 960}, {1.2f, 1024.0f / 960}},   {0, 640, 960, {640, 960}, {1, 1}},
        {1, 480, 800, {640, 960}, {0.75f, 0.75f}},           {2, 1280, 720, {960, 640}, {1280.0f / 960, 1.125f}},
        {3, 1280, 720, {960, 640}, {1280.0f / 960, 1.125f}}, {7, 1280, 720, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        g_nScreenOrientation = c.orientation;
        SetWindow(c.w, c.h);
        EXPECT_EQ(game()->GetGameWinSize(), engine::Size(c.w, c.h));
        EXPECT_EQ(game()->GetGameViewSize(), c.view) << c.orientation << " " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(game()->GetGameViewScale().x, c.scale.x) << c.orientation << " " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(game()->GetGameViewScale().y, c.scale.y) << c.orientation << " " << c.w << "x" << c.h;
        // Height over width of the window as it is, whatever the orientation.
        EXPECT_FLOAT_EQ(game()->GetGameDeviceViewRatio(), c.h / c.w);
    }
}

TEST_F(GameManagerTest, OrientationChangeTellsTheActivityAndTheService) {
    SetWindow(480, 800);
    game()->SetGameDeviceOrientation(ORIENTATION_LANDSCAPE_LEFT);
    EXPECT_EQ(game()->GetGameDeviceOrientation(), ORIENTATION_LANDSCAPE_LEFT);
    EXPECT_EQ(game()->GetGameWinSize(), engine::Size(800, 480));
    game()->SetGameDeviceOrientation(ORIENTATION_PORTRAIT);
    EXPECT_EQ(game()->GetGameWinSize(), engine::Size(480, 800));
    // The two receivers number the same orientation differently: landscape left is 3 for the
    // activity and 2 for the dashboard, portrait is 1 for both. The activity is told first. "(I)V"
    // is the JNI signature of a method that takes an int and returns nothing.
    EXPECT_EQ(JavaCalls(),
              (std::vector<std::string>{"setScreenOrientation (I)V 3", "updateDashboardOrientation (I)V 2",
                                        "setScreenOrientation (I)V 1", "updateDashboardOrientation (I)V 1"}));
}

TEST_F(GameManagerTest, IndexesOutsideTheirRangesReadFalseAndStoreNothing) {
    CGameManager* g = game();
    // The count itself is the first index past the end, so -1 and the count test both borders.
    for (int bad : {-1, CGameManager::kLetterCount}) {
        g->SetSnowAlphabet(static_cast<enAlphabet>(bad), true);
        EXPECT_FALSE(g->GetSnowAlphabet(static_cast<enAlphabet>(bad)));
    }
    for (int bad : {-1, CGameManager::kItemCount}) {
        g->SetItem(static_cast<enItemType>(bad), true);
        EXPECT_FALSE(g->GetItem(static_cast<enItemType>(bad)));
    }
    for (int bad : {-1, CGameManager::kPowerItemCount}) {
        g->SetPowerItem(bad, true);
        EXPECT_FALSE(g->GetPowerItem(bad));
    }
    // Shows that the refused writes did not land in a neighbouring entry.
    for (int i = 0; i < CGameManager::kItemCount; ++i) EXPECT_FALSE(g->GetItem(static_cast<enItemType>(i)));
    // Valid indexes must still store, otherwise getters that answer false to everything would pass
    // the checks above.
    g->SetItem(ITEM_SNOW, true);
    g->SetSnowAlphabet(ALPHABET_W, true);
    g->SetPowerItem(2, true);
    EXPECT_TRUE(g->GetItem(ITEM_SNOW) && g->GetSnowAlphabet(ALPHABET_W) && g->GetPowerItem(2));
}

// A refused id must leave nothing behind: the scene state stays, no scene is queued and the
// GetAppFirst flag is not raised.
TEST_F(GameManagerTest, SceneIdsOutsideOneToFiveDoNothing) {
    for (int bad : {0, 6, -3}) {
        game()->CreateScene(static_cast<enSceneState>(bad));
        EXPECT_EQ(game()->GetSceneState(), SCENE_LOADING);
        EXPECT_EQ(director().nextScene(), nullptr);
        EXPECT_FALSE(game()->GetAppFirst());
    }
}

TEST_F(GameManagerTest, TurnedScreenLaysOutEachLayerOnce) {
    game()->rotionView();  // no running scene: nothing to do
    ViewScene* scene = RunViewScene(true);
    game()->rotionView();
    // Exactly 1: a layer laid out twice would read 2, a missing one -1.
    for (int tag : {TAG_VIEW_LAYER, TAG_UI_LAYER, TAG_INPUT_LAYER}) EXPECT_EQ(scene->Layouts(tag), 1) << tag;
}

}  // namespace
