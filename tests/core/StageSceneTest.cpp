/*
 * Drives the stage selection scene through real scene changes and checks what its view and UI
 * layers show afterwards. The tests put mode, level, difficulty or save data into the shared
 * managers, call Enter, then read the result through the running scene. The previous scene matters
 * as well as the mode: only a return from a game in stage mode is shown opening the level pages.
 * Back key checks also count frames, because fades hold input back.
 */
#include <gtest/gtest.h>

#include "core/AnimationSprite.h"
#include "core/GameScene.h"
#include "core/MenuScene.h"
#include "core/StageScene.h"
#include "menus/StageUILayer.h"
#include "menus/StageViewLayer.h"
#include "tests/core/GameFixture.h"

namespace {

const std::string kMain = "playMusic Sounds/bgm_main_basic_00.mp3";
const std::string kHard = "playMusic Sounds/bgm_main_hard_00.mp3";

class StageSceneTest : public GameTest {
protected:
    // Stage() must be the running scene before View() or Menu() is used, since both dereference it
    // unchecked.
    static CStageScene* Stage() { return Running<CStageScene>(); }
    static CStageViewLayer* View() { return dynamic_cast<CStageViewLayer*>(Stage()->GetViewLayer()); }
    static CStageUILayer* Menu() { return dynamic_cast<CStageUILayer*>(Stage()->GetUILayer()); }
    // For filled slots only: GetSlot can return null, as it does for 32 and 33 further down.
    static bool SlotShown(int slot) { return View()->GetSlot(slot)->isVisible(); }
    static bool PagesShown() { return Menu()->getChildByTag(CStageUILayer::kTagLevelMenu)->isVisible(); }
    // Enters the stage selection after a game scene ran in the given mode.
    void EnterFromGame(enGameMode mode, int level) {
        // Mode and level go in before the scenes are entered, as the stage scene picks its select
        // mode and page from them.
        game()->SetGameMode(mode);
        game()->SetCurrentLevel(level);
        Enter(SCENE_GAME);
        Enter(SCENE_STAGE);
    }
};

TEST_F(StageSceneTest, BackFromAStageModeRunOpensTheLevelPagesAtItsPage) {
    EnterFromGame(GAME_MODE_STAGE, 23);
    ASSERT_NE(Stage(), nullptr);
    EXPECT_EQ(Stage()->GetSelectmode(), SELECT_MODE_LEVEL);
    // Levels count from 0, ten to a page, so level 23 lies on page 23 / 10 = 2.
    EXPECT_EQ(Menu()->GetPage(), 2);
    EXPECT_TRUE(PagesShown());
    EXPECT_TRUE(Menu()->isTouchEnabled());
    EXPECT_EQ(game()->GetCurrentLevel(), 23);  // the stage selection leaves the level alone
    EXPECT_EQ(CSceneManager::GetSingleton()->GetPreSceneState(), SCENE_STAGE);
    for (int slot = 0; slot < CStageViewLayer::kMapSpriteCount; ++slot)
        EXPECT_EQ(SlotShown(slot), slot == 0 || slot == 2);
}

TEST_F(StageSceneTest, OtherwiseTheWorldMapOpens) {
    EnterFromGame(GAME_MODE_ONE_COIN, 23);
    EXPECT_EQ(Stage()->GetSelectmode(), SELECT_MODE_WORLD);
    EXPECT_EQ(Menu()->GetPage(), 2);  // still the page of the level just played
    EXPECT_FALSE(PagesShown());

    // The mode is stage again, but the scene before is now the menu, so the mode alone does not
    // open the level pages.
    game()->SetGameMode(GAME_MODE_STAGE);
    Enter(SCENE_MENU);
    Enter(SCENE_STAGE);
    EXPECT_EQ(Stage()->GetSelectmode(), SELECT_MODE_WORLD);
    EXPECT_EQ(Menu()->GetPage(), 0);
    EXPECT_EQ(View()->GetSlot(32), nullptr);
    EXPECT_EQ(View()->GetSlot(33), nullptr);
    EXPECT_TRUE(SlotShown(3));  // world 1's normal art on easy
    EXPECT_FALSE(Menu()->isTouchEnabled());
}

TEST_F(StageSceneTest, SelectModeChangesRefreshBothLayersOnlyWhenTheModeChanges) {
    Enter(SCENE_STAGE);
    // Hidden by hand as a marker: a refresh would show slot 3 again, so its staying hidden proves
    // that none ran.
    View()->GetSlot(3)->setVisible(false);
    Stage()->SetSelectMode(SELECT_MODE_WORLD);  // already current: nothing refreshed
    EXPECT_FALSE(SlotShown(3));
    Stage()->SetSelectMode(SELECT_MODE_LEVEL);
    EXPECT_FALSE(SlotShown(1));
    EXPECT_TRUE(PagesShown());
    Stage()->SetSelectMode(SELECT_MODE_WORLD);
    EXPECT_TRUE(SlotShown(3));
    EXPECT_FALSE(PagesShown());
}

TEST_F(StageSceneTest, BackKeyLeavesTheLevelPagesAtOnceAndTheWorldMapByFade) {
    Enter(SCENE_STAGE);
    director().keyDispatcher().dispatchBack();  // during the fade-in: waits
    frames(27);
    EXPECT_TRUE(game()->GetAppEndAlert());
    frames(1);
    EXPECT_FALSE(game()->GetAppEndAlert());
    frames(40);  // the world map's back: fade-out, then the title
    ASSERT_NE(Running<CMenuScene>(), nullptr);

    EnterFromGame(GAME_MODE_STAGE, 4);
    // Gets past the fade-in, which took 28 frames above, so that the key is handled in the very
    // next frame.
    frames(28);
    audio().clear();
    director().keyDispatcher().dispatchBack();
    frames(1);
    EXPECT_EQ(Stage()->GetSelectmode(), SELECT_MODE_WORLD);
    EXPECT_TRUE(TouchesOn());              // no fade
    EXPECT_TRUE(audio().calls().empty());  // no sound
    EXPECT_FALSE(game()->GetAppEndAlert());
}

TEST_F(StageSceneTest, MusicFollowsTheDifficulty) {
    game()->SetLeveLDifficulty(DIFFICULTY_HARD);
    Enter(SCENE_STAGE);
    EXPECT_EQ(AudioCalls("playMusic"), std::vector<std::string>{kHard});
    audio().clear();
    // The order of the steps matters, as each expectation depends on the difficulty before it.
    // Hard to easy changes the track, easy to normal shares one and logs no call, and normal to
    // hard changes it again.
    struct Step {
        enLevelDifficulty difficulty;
        std::vector<std::string> music;
    } const steps[] = {{DIFFICULTY_EASY, {kMain}},
                       {DIFFICULTY_NORMAL, {}},
                       {DIFFICULTY_NORMAL, {}},
                       {DIFFICULTY_HARD, {kHard}},
                       {DIFFICULTY_NORMAL, {kMain}}};
    for (const Step& step : steps) {
        audio().clear();
        // Hidden before each step, so that slot 3 can only be visible through a refresh, even when
        // normal is chosen twice in a row.
        View()->GetSlot(3)->setVisible(false);
        Stage()->ChangeLevelDifficulty(step.difficulty);
        EXPECT_EQ(game()->GetLeveLDifficulty(), step.difficulty);
        EXPECT_EQ(AudioCalls("playMusic"), step.music) << step.difficulty;
        EXPECT_EQ(SlotShown(3), step.difficulty != DIFFICULTY_HARD);  // refreshed every time
        EXPECT_EQ(SlotShown(9), step.difficulty == DIFFICULTY_HARD);
    }
    EXPECT_EQ(CDBManager::GetSingleton()->GetSaveData(SAVE_SLOT_DIFFICULTY), 0);  // not stored here
}

TEST_F(StageSceneTest, WorldMapOpensTheWorldAfterEachClearedBossLevel) {
    // Offset 9 is the tenth and last level of world 1, counted from 0. It must be saved before the
    // scene is entered.
    CDBManager::GetSingleton()->SetSaveData(SAVE_SLOT_STAR_RATING + 9, 3);  // world 1 cleared on easy
    game()->SetLeveLDifficulty(DIFFICULTY_EASY);
    Enter(SCENE_STAGE);
    EXPECT_TRUE(SlotShown(17));                         // world 1's badge
    EXPECT_FALSE(SlotShown(18));                        // world 2 not cleared
    EXPECT_FALSE(SlotShown(27));                        // world 2's cover is gone
    EXPECT_TRUE(SlotShown(28));                         // world 3's stays
    Stage()->ChangeLevelDifficulty(DIFFICULTY_NORMAL);  // nothing cleared on normal
    EXPECT_FALSE(SlotShown(17));
    EXPECT_TRUE(SlotShown(27));
}

}  // namespace
