// The stage flow inside the running game scene: a cleared stage scrolls to the next one,
// and a cleared boss stage hands over to the eye-catch and the next world's first level.
#include <gtest/gtest.h>

#include "core/GameScene.h"
#include "ingame/GameViewLayer.h"
#include "map/MapManager.h"
#include "tests/core/GameFixture.h"
#include "world/BasicCharObject.h"

namespace {

class StageFlowSceneTest : public GameTest {
protected:
    static CGameViewLayer* View() {
        auto* scene = Running<CGameScene>();
        return scene ? dynamic_cast<CGameViewLayer*>(scene->GetViewLayer()) : nullptr;
    }
    static engine::Node* Child(int tag) { return View()->getChildByTag(tag); }
    // Frames of the fixed 1/60 s step until the level index becomes level; -1 after max.
    int FramesUntilLevel(int level, int max) {
        for (int frame = 1; frame <= max; ++frame) {
            frames(1);
            if (game()->GetCurrentLevel() == level) return frame;
        }
        return -1;
    }
};

TEST_F(StageFlowSceneTest, AClearedStageScrollsToTheNextLevel) {
    game()->SetCurrentLevel(14);
    Enter(SCENE_GAME);
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(Child(CMapManager::TAG_MAP_NODE + 14), nullptr);
    ASSERT_NE(Child(CMapManager::TAG_STAGE_PICTURE + 14), nullptr);
    EXPECT_TRUE(Child(FONT_STAGE)->isVisible());
    EXPECT_FALSE(CMapManager::GetSingleton()->GetTileObjectInfo().empty());

    // What the object update does on a clear.
    game()->SetStateClear(true);
    CMapManager::GetSingleton()->AddNextMap(15);
    CDBManager::GetSingleton()->LoadDBXML("sbdb.xml");  // read at launch in the game
    CObjectManager::GetSingleton()->SpawnPlayer(engine::Vec2(240, 48), DIRECTION_LEFT);

    // 3 s of waiting and 1.44 s of scroll, in whole frames.
    const int waited = FramesUntilLevel(15, 400);
    EXPECT_GE(waited, 180 + 86);
    EXPECT_LE(waited, 180 + 88);
    EXPECT_FALSE(CMapManager::GetSingleton()->GetMoveMap());
    EXPECT_EQ(Child(CMapManager::TAG_MAP_NODE + 14), nullptr);
    EXPECT_EQ(Child(CMapManager::TAG_MAP_NODE + 15)->position(), engine::Vec2(0, 0));
    EXPECT_EQ(Child(CMapManager::TAG_STAGE_PICTURE + 15)->position(), engine::Vec2(0, 0));
    EXPECT_TRUE(Child(FONT_STAGE)->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(Child(FONT_STAGE))->string(), "2 - 6");
    EXPECT_EQ(game()->GetStageMode(), STAGE_MODE_NORMAL);
}

TEST_F(StageFlowSceneTest, ABossStageEndsInTheEyeCatchAndTheNextWorldStarts) {
    game()->SetCurrentLevel(9);
    Enter(SCENE_GAME);
    ASSERT_NE(Child(CMapManager::TAG_COLOUR_PICTURE + 9), nullptr);
    EXPECT_EQ(game()->GetStageMode(), STAGE_MODE_BOSS);
    game()->SetStateClear(true);

    // 3 s, then 2 s: the level is torn down and the index moves on.
    const int waited = FramesUntilLevel(10, 400);
    EXPECT_GE(waited, 299);
    EXPECT_LE(waited, 302);
    EXPECT_TRUE(Child(TAG_BLACK_COVER)->isVisible());
    EXPECT_EQ(Child(CMapManager::TAG_MAP_NODE + 9), nullptr);
    EXPECT_EQ(Child(CMapManager::TAG_MAP_NODE + 10), nullptr);

    // The next frame's resource step starts level 10 on the field.
    frames(1);
    EXPECT_NE(Child(CMapManager::TAG_MAP_NODE + 10), nullptr);
    EXPECT_NE(Child(CMapManager::TAG_STAGE_PICTURE + 10), nullptr);
    EXPECT_FALSE(Child(TAG_BLACK_COVER)->isVisible());
    EXPECT_FALSE(game()->GetStateClear());
    EXPECT_EQ(game()->GetStageMode(), STAGE_MODE_NORMAL);
    EXPECT_EQ(dynamic_cast<engine::Label*>(Child(FONT_STAGE))->string(), "2 - 1");
    // And it stays there: nothing is cleared.
    frames(400);
    EXPECT_EQ(game()->GetCurrentLevel(), 10);
}

}  // namespace
