// The stage-map manager on the play field: what each level puts there under which tags,
// and the stage flow after a clear, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "map/MapManager.h"
#include "map/TMXTiledMap.h"
#include "tests/map/StageFixture.h"

using namespace stagetest;

namespace {

// Drives the stage-map manager against a play-field layer and checks three things that must agree:
// the layer's tagged children, the manager's dictionary of maps and its list of tile object
// shapes. A node's tag is a base plus the level number, so level 17 has 117, 217 and 417. The
// first tests call the add and remove methods directly; StageFlowTest puts a level into play, sets
// the clear flag and steps MapProcess with a chosen frame time, since waits and scrolls advance in
// that call. The last fixture builds a bare scene by hand.
constexpr int kMap = CMapManager::TAG_MAP_NODE;
constexpr int kPicture = CMapManager::TAG_STAGE_PICTURE;
constexpr int kColour = CMapManager::TAG_COLOUR_PICTURE;

class MapManagerTest : public StageTest {
protected:
    // The view layer's children with tags 100-499, in child order.
    std::vector<int> MapTags() const {
        // Child order is part of what the tests compare, so levels added in another sequence fail
        // even with the right tags. Tags 300 to 399 pass the filter too, which lets a test notice
        // an unexpected node there.
        std::vector<int> tags;
        for (engine::Node* node : m_pView->children())
            if (node->tag() >= kMap && node->tag() < 500) tags.push_back(node->tag());
        return tags;
    }
    // Counts the maps the manager keeps by name. It is compared apart from MapTags, because
    // pictures are on the field but have no entry here.
    int MapDictCount() const { return static_cast<int>(maps()->GetMap()->count()); }
};

TEST_F(MapManagerTest, AFreshManagerIsNotScrollingAndRemovesNothingSafely) {
    EXPECT_FALSE(maps()->GetMoveMap());
    maps()->MapProcess(1.0f / 60);
    maps()->RemoveAllMap();
    maps()->RemoveAllMapTexture();
    maps()->SetVisibleColorMap(true);
    maps()->SetOpacity(10);
    maps()->RemoveMap(static_cast<CTMXTiledMap*>(nullptr));
    EXPECT_FALSE(maps()->GetMoveMap());
    EXPECT_TRUE(maps()->GetTileObjectInfo().empty());
}

TEST_F(MapManagerTest, EachLevelAddsItsMapAndPicturesUnderItsTags) {
    // Level 14 has no colour picture, 17 has one; 0 and 49 are the lowest and highest levels that
    // load.
    struct Case {
        int level;
        std::vector<int> tags;
    } cases[] = {
        {14, {114, 214}},
        {17, {117, 217, 417}},
        {0, {100, 200}},
        {49, {149, 249, 449}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Two calls are needed for an empty field: the first takes away the map nodes, the second
        // the pictures. A leftover would show up in the tag list of the next case.
        maps()->RemoveAllMap();
        maps()->RemoveAllMapTexture();
        maps()->AddMap(c.level);
        EXPECT_EQ(MapTags(), c.tags);
        EXPECT_EQ(dynamic_cast<CTMXTiledMap*>(child(kMap + c.level)) != nullptr, true);
        for (int tag : c.tags) {
            engine::Node* node = child(tag);
            EXPECT_EQ(node->position(), engine::Vec2(0, 0));
            EXPECT_EQ(node->zOrder(), 0);
            if (tag >= kPicture) {
                EXPECT_EQ(node->anchorPoint(), engine::Vec2(0, 0));
            }
            EXPECT_EQ(node->isVisible(), tag < kColour) << tag;
        }
        EXPECT_FALSE(maps()->GetTileObjectInfo().empty());
        EXPECT_EQ(MapDictCount(), 1);
        const std::string name = CDBManager::GetSingleton()->GetMapName(c.level);
        // The dictionary key is the map's file name, and the entry is the very node on the field,
        // not a second copy.
        EXPECT_EQ(maps()->GetMap()->objectForKey(name), child(kMap + c.level));
    }
}

TEST_F(MapManagerTest, LevelsOutsideTheTablesLoadNothing) {
    // -1 and 50 lie just outside the accepted range 0 to 49, and both AddMap and AddNextMap must
    // turn them down.
    for (int level : {-1, 50, 1000}) {
        maps()->AddMap(level);
        maps()->AddNextMap(level);
    }
    EXPECT_TRUE(MapTags().empty());
    EXPECT_EQ(MapDictCount(), 0);
    EXPECT_TRUE(maps()->GetTileObjectInfo().empty());
}

TEST_F(MapManagerTest, AddingALevelTwiceKeepsTheFirst) {
    maps()->AddMap(14);
    engine::Node* first = child(kMap + 14);
    // A copy of the pointers, so the comparison after the second AddMap fails if the list was
    // rebuilt with new objects.
    const std::vector<sTileObjectInfo*> shapes = maps()->GetTileObjectInfo();
    maps()->AddMap(14);
    EXPECT_EQ(child(kMap + 14), first);
    EXPECT_EQ(MapTags(), (std::vector<int>{114, 214}));
    EXPECT_EQ(maps()->GetTileObjectInfo(), shapes);
    EXPECT_EQ(MapDictCount(), 1);
}

TEST_F(MapManagerTest, TheNextLevelWaitsAboveTheFieldAndLeavesTheShapesAlone) {
    game()->SetCurrentLevel(14);
    maps()->AddMap(14);
    const std::vector<sTileObjectInfo*> shapes = maps()->GetTileObjectInfo();
    maps()->AddNextMap(15);
    EXPECT_EQ(MapTags(), (std::vector<int>{114, 214, 115, 215}));
    // 720 is the distance a scroll covers, so the next level comes to rest at 0 when it ends.
    EXPECT_EQ(child(kMap + 15)->position(), engine::Vec2(0, 720));
    EXPECT_EQ(child(kPicture + 15)->position(), engine::Vec2(0, 720));
    EXPECT_EQ(child(kPicture + 15)->anchorPoint(), engine::Vec2(0, 0));
    // The shapes in use must remain those of level 14 until the scroll is over; taking level 15's
    // now would give the running stage the next one's geometry.
    EXPECT_EQ(maps()->GetTileObjectInfo(), shapes);
    EXPECT_EQ(MapDictCount(), 2);

    // The next level's colour picture comes hidden, above the field too.
    game()->SetCurrentLevel(16);
    maps()->AddMap(16);
    maps()->AddNextMap(17);
    ASSERT_NE(child(kColour + 17), nullptr);
    EXPECT_EQ(child(kColour + 17)->position(), engine::Vec2(0, 720));
    EXPECT_FALSE(child(kColour + 17)->isVisible());
    // A level already on the field is not added above it.
    maps()->AddNextMap(14);
    EXPECT_EQ(child(kMap + 14)->position(), engine::Vec2(0, 0));
}

TEST_F(MapManagerTest, ColourPictureAndOpacityOfTheCurrentLevel) {
    game()->SetCurrentLevel(17);
    maps()->AddMap(17);
    // Adding level 2 does not make it current, so its picture serves as the control: it must keep
    // opacity 255 while 217 and 417 go to 128.
    maps()->AddMap(2);
    maps()->SetVisibleColorMap(true);
    EXPECT_TRUE(child(kColour + 17)->isVisible());
    maps()->SetOpacity(128);
    EXPECT_EQ(child(kPicture + 17)->opacity(), 128);
    EXPECT_EQ(child(kColour + 17)->opacity(), 128);
    EXPECT_EQ(child(kPicture + 2)->opacity(), 255);

    game()->SetCurrentLevel(2);  // no colour picture
    maps()->SetVisibleColorMap(false);
    // 417 is still on the field but belongs to level 17, so hiding with level 2 current must leave
    // it shown.
    EXPECT_TRUE(child(kColour + 17)->isVisible());
    maps()->SetOpacity(7);
    EXPECT_EQ(child(kPicture + 2)->opacity(), 7);
    EXPECT_EQ(child(kPicture + 17)->opacity(), 128);
    EXPECT_EQ(child(kColour + 17)->opacity(), 128);
}

TEST_F(MapManagerTest, StartShowsWorldAndStageAsTheTitle) {
    // Ten stages make a world, both numbers counted from 1: level 14 gives 14 / 10 + 1 = 2 and 14
    // % 10 + 1 = 5, and level 9 is still 1 - 10.
    struct Case {
        int level;
        const char* title;
    } cases[] = {{0, "1 - 1"}, {14, "2 - 5"}, {49, "5 - 10"}, {9, "1 - 10"}};
    for (const Case& c : cases) {
        game()->SetCurrentLevel(c.level);
        // Hidden first, so that a visible title afterwards comes from Start and not from the
        // previous case.
        CFontManager::GetSingleton()->SetFontVisible(false, FONT_STAGE);
        maps()->Start();
        ASSERT_NE(stageLabel(), nullptr);
        EXPECT_EQ(stageLabel()->string(), c.title);
        EXPECT_TRUE(stageLabel()->isVisible());
    }
}

TEST_F(MapManagerTest, TheTitleGoesOnTheFirstFrameThatReachesOneAndAHalfSeconds) {
    StartLevel(3);
    const float dt = 1.0f / 60;
    float elapsed = 0.0f;
    int frame = 0;
    // Adds up time with the same float steps as the frames fed to the manager, so rounding is
    // taken into account: the loop covers the frames whose sum stays below 1.5, and the next one
    // reaches it.
    while (elapsed + dt < 1.5f) {
        elapsed += dt;
        maps()->MapProcess(dt);
        ++frame;
        ASSERT_TRUE(stageLabel()->isVisible()) << frame;
    }
    maps()->MapProcess(dt);
    EXPECT_FALSE(stageLabel()->isVisible());
    EXPECT_NEAR(frame + 1, 90, 1);
}

TEST_F(MapManagerTest, RemovingEverythingEmptiesTheFieldAndTheLists) {
    game()->SetCurrentLevel(16);
    maps()->AddMap(16);
    maps()->AddNextMap(17);
    maps()->RemoveAllMap();
    EXPECT_EQ(MapTags(), (std::vector<int>{216, 217, 417}));
    EXPECT_EQ(MapDictCount(), 0);
    maps()->RemoveAllMapTexture();
    EXPECT_TRUE(MapTags().empty());
    // The shapes stay until a level replaces them.
    EXPECT_FALSE(maps()->GetTileObjectInfo().empty());
}

TEST_F(MapManagerTest, FileNameVariantsHandleOnlyTheMapNode) {
    maps()->AddMap("TileMaps/st1_3.tmx", 30);
    // Loading by file name brings no pictures, just the map node under 100 + 30.
    EXPECT_EQ(MapTags(), (std::vector<int>{130}));
    EXPECT_FALSE(maps()->GetTileObjectInfo().empty());
    const std::vector<sTileObjectInfo*> shapes = maps()->GetTileObjectInfo();
    maps()->AddNextMap("TileMaps/st1_4.tmx", 31);
    // By file name the next map is put at -672, where the variant by level number uses 720.
    EXPECT_EQ(child(kMap + 31)->position(), engine::Vec2(0, -672));
    EXPECT_EQ(maps()->GetTileObjectInfo(), shapes);
    maps()->AddMap("TileMaps/st1_5.tmx", 30);  // tag taken
    EXPECT_EQ(maps()->GetTileObjectInfo(), shapes);
    maps()->RemoveMap("TileMaps/st1_3.tmx", 30);
    EXPECT_EQ(MapTags(), (std::vector<int>{131}));
    EXPECT_EQ(MapDictCount(), 1);
    maps()->RemoveMap("TileMaps/st1_3.tmx", 30);  // nothing left under that tag
    maps()->AddMap(static_cast<const char*>(nullptr), 5);
    maps()->AddMap("TileMaps/none.tmx", 5);
    EXPECT_EQ(MapTags(), (std::vector<int>{131}));
    engine::resetErrorCount();  // the missing file was reported
}

// --- the stage flow ---

// A normal level is playing: its map, the next one above it, and a player.
class StageFlowTest : public MapManagerTest {
protected:
    // Brings a level into the state the flow tests start from. Pass withNext = false when there is
    // no level to scroll to, as for the boss stages here, or to see what happens without one. It
    // may be called several times in one test.
    void Play(int level, bool withNext = true) {
        StartLevel(level);
        if (withNext) maps()->AddNextMap(level + 1);
        // The game reads its databases at launch; the player reads his record.
        CDBManager::GetSingleton()->LoadDBXML("sbdb.xml");
        objects()->SpawnPlayer(engine::Vec2(240, 48), DIRECTION_LEFT);
        // A start position the scroll checks can count on: (300, 88), different from the spawn
        // point.
        player()->SetPosition(engine::Vec2(300, 88), false);
        maps()->MapProcess(0.0f);  // one frame of play: nothing is cleared yet
    }
    static CBasicCharObject* player() { return objects()->GetPlayer(); }
    // Frames of dt until the scroll starts; -1 when it has not after max frames.
    int FramesUntilScroll(float dt, int max) {
        // Counting from 1 makes the result times dt the time waited: 12 frames of 0.25 s are 3 s.
        // The frame returned has already moved the maps once.
        for (int frame = 1; frame <= max; ++frame) {
            maps()->MapProcess(dt);
            if (maps()->GetMoveMap()) return frame;
        }
        return -1;
    }
};

TEST_F(StageFlowTest, ClearWaitSaveScrollAndNextLevelFrameByFrame) {
    Play(14);
    const std::vector<sTileObjectInfo*> oldShapes = maps()->GetTileObjectInfo();
    game()->AddScore(1234);
    game()->SetStateClear(true);
    const float dt = 0.25f;  // exact in binary: 500 x 0.25 = 125 pixels a frame

    // Twelve frames of waiting make the 3 s; the last of them starts the scroll.
    for (int frame = 1; frame < 12; ++frame) {
        maps()->MapProcess(dt);
        ASSERT_FALSE(maps()->GetMoveMap()) << frame;
        ASSERT_EQ(player()->GetCharacterState(), CHAR_STATE_IDLE);
    }
    EXPECT_EQ(child(kMap + 14)->position(), engine::Vec2(0, 0));

    // Maps, pictures and the player move 125 a frame from that frame on; the old shapes
    // stay in use.
    for (int frame = 1; frame <= 5; ++frame) {
        // The first round is the twelfth frame since the clear: it ends the wait, starts the
        // scroll and moves everything by 125 at once.
        maps()->MapProcess(dt);
        if (frame == 1) {
            // Saved and shown once, the stage score spent.
            EXPECT_EQ(m_pView->results, (std::vector<int>{1234}));
            EXPECT_EQ(game()->GetStageScore(), 0);
            EXPECT_EQ(player()->GetCharacterState(), CHAR_STATE_STAGE_MOVE);
            EXPECT_EQ(player()->GetMapMovePosition(), engine::Vec2(300, 88));
            EXPECT_TRUE(player()->GetKeyInput());
            // The level number changes when the scroll ends, so code asking for the current level
            // during it still gets 14.
            EXPECT_EQ(game()->GetCurrentLevel(), 14);
        }
        // After five frames y is 625: level 14 stands at -625, level 15 at 95 and the player at
        // 713, since he rises while the maps sink.
        const float y = 125.0f * frame;
        ASSERT_TRUE(maps()->GetMoveMap());
        EXPECT_EQ(child(kMap + 14)->position(), engine::Vec2(0, -y));
        EXPECT_EQ(child(kPicture + 14)->position(), engine::Vec2(0, -y));
        EXPECT_EQ(child(kMap + 15)->position(), engine::Vec2(0, 720 - y));
        EXPECT_EQ(child(kPicture + 15)->position(), engine::Vec2(0, 720 - y));
        EXPECT_EQ(player()->GetPosition(), engine::Vec2(300, 88 + y));
        EXPECT_EQ(maps()->GetTileObjectInfo(), oldShapes);
        EXPECT_TRUE(game()->GetStateClear());
    }

    // The sixth frame passes 720: the old level goes and the next one starts.
    CFontManager::GetSingleton()->SetFontVisible(false, FONT_STAGE);
    maps()->MapProcess(dt);
    EXPECT_FALSE(maps()->GetMoveMap());
    EXPECT_EQ(game()->GetCurrentLevel(), 15);
    EXPECT_FALSE(game()->GetStateClear());
    EXPECT_EQ(MapTags(), (std::vector<int>{115, 215}));
    // Six steps make 750, 30 more than needed, yet the new level must stand at exactly 0 and not
    // at -30.
    EXPECT_EQ(child(kMap + 15)->position(), engine::Vec2(0, 0));
    EXPECT_EQ(child(kPicture + 15)->position(), engine::Vec2(0, 0));
    EXPECT_EQ(MapDictCount(), 1);
    EXPECT_EQ(maps()->GetMap()->objectForKey("TileMaps/st2_6.tmx"), child(kMap + 15));
    EXPECT_EQ(player(), nullptr);
    EXPECT_EQ(m_pView->closedResults, 1);
    EXPECT_EQ(stageLabel()->string(), "2 - 6");
    EXPECT_TRUE(stageLabel()->isVisible());
    // The shapes now come from level 15's map.
    CMapManager::TileShapes expected;
    // Builds the same shapes into a separate list, then compares rectangles, as the two lists hold
    // different objects.
    maps()->AddTileObjectInfo(dynamic_cast<CTMXTiledMap*>(child(kMap + 15)), 15, expected);
    const std::vector<sTileObjectInfo*> now = maps()->GetTileObjectInfo();
    ASSERT_EQ(now.size(), expected.size());
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i]->rect, expected[i]->rect) << i;

    // Playing again: the clear branch rests while nothing is cleared.
    for (int frame = 0; frame < 20; ++frame) maps()->MapProcess(dt);
    EXPECT_FALSE(maps()->GetMoveMap());
    EXPECT_EQ(game()->GetCurrentLevel(), 15);
}

TEST_F(StageFlowTest, TheScrollTakesOnePointFourFourSecondsOfFrameTime) {
    Play(14);
    game()->SetStateClear(true);
    const float dt = 1.0f / 60;
    ASSERT_GT(FramesUntilScroll(dt, 400), 0);
    int frames = 1;  // the frame that started it moved the maps too
    while (maps()->GetMoveMap() && frames < 400) {
        maps()->MapProcess(dt);
        ++frames;
    }
    // 720 / (500 / 60) = 86.4: the 87th frame ends it.
    EXPECT_EQ(frames, 87);
    EXPECT_EQ(game()->GetCurrentLevel(), 15);
}

TEST_F(StageFlowTest, TheClearWaitCanBeLongerAndTheSnowEventHoldsIt) {
    Play(3);
    game()->SetStateClear(true);
    maps()->SetClearDelayMax(5.0f);
    // The new limit holds for the clear already under way: 5 s / 0.25 s = 20 frames.
    EXPECT_EQ(FramesUntilScroll(0.25f, 100), 20);

    Play(5);
    game()->SetStateClear(true);
    for (int frame = 0; frame < 4; ++frame) maps()->MapProcess(0.25f);  // 1 s of the 3
    game()->SetSnowEvent(true);
    // Ten seconds pass with the event on. They must neither start the scroll nor reset the wait: 8
    // more frames complete the 12, and the 5 s limit of the level before no longer applies.
    for (int frame = 0; frame < 40; ++frame) maps()->MapProcess(0.25f);
    EXPECT_FALSE(maps()->GetMoveMap());
    game()->SetSnowEvent(false);
    EXPECT_EQ(FramesUntilScroll(0.25f, 100), 8);

    // A clear taken back resets the wait.
    Play(6);
    game()->SetStateClear(true);
    for (int frame = 0; frame < 11; ++frame) maps()->MapProcess(0.25f);
    game()->SetStateClear(false);
    // The manager learns that the flag is gone only in this call; without a frame in between, the
    // 11 frames already waited would still count.
    maps()->MapProcess(0.25f);
    game()->SetStateClear(true);
    EXPECT_EQ(FramesUntilScroll(0.25f, 100), 12);
}

TEST_F(StageFlowTest, WithoutTheNextMapTheScrollEndsAtOnce) {
    Play(4, /*withNext=*/false);
    game()->SetStateClear(true);
    for (int frame = 1; frame < 12; ++frame) maps()->MapProcess(0.25f);
    ASSERT_EQ(game()->GetCurrentLevel(), 4);
    // The frame that starts the scroll finds nothing to scroll and goes on to the next level.
    maps()->MapProcess(0.25f);
    EXPECT_FALSE(maps()->GetMoveMap());
    EXPECT_EQ(game()->GetCurrentLevel(), 5);
    EXPECT_FALSE(game()->GetStateClear());
    EXPECT_EQ(player(), nullptr);
    EXPECT_TRUE(MapTags().empty());
    EXPECT_TRUE(maps()->GetTileObjectInfo().empty()) << "the removed level's shapes are gone with it";

    // A missing picture stops it the same way; the next map is put in place.
    Play(6);
    child(kPicture + 7)->removeFromParent(true);
    game()->SetStateClear(true);
    for (int frame = 1; frame <= 12; ++frame) maps()->MapProcess(0.25f);
    EXPECT_FALSE(maps()->GetMoveMap());
    EXPECT_EQ(game()->GetCurrentLevel(), 7);
    EXPECT_EQ(MapTags(), (std::vector<int>{107}));
    EXPECT_EQ(child(kMap + 7)->position(), engine::Vec2(0, 0));
    EXPECT_FALSE(maps()->GetTileObjectInfo().empty());
}

TEST_F(StageFlowTest, TheColourPictureTravelsWithItsLevel) {
    Play(16);  // 17 has a colour picture
    game()->SetStateClear(true);
    ASSERT_EQ(FramesUntilScroll(0.25f, 100), 12);
    // FramesUntilScroll returns after the frame that made the first step, hence 595 and not 720.
    EXPECT_EQ(child(kColour + 17)->position(), engine::Vec2(0, 720 - 125));
    EXPECT_FALSE(child(kColour + 17)->isVisible());
    for (int frame = 0; frame < 5; ++frame) maps()->MapProcess(0.25f);
    EXPECT_EQ(game()->GetCurrentLevel(), 17);
    EXPECT_EQ(child(kColour + 17)->position(), engine::Vec2(0, 0));

    // Scrolling away from 17 takes its colour picture off.
    Play(17);
    // Play has already put 18 above the field, so this call finds the level there and changes
    // nothing.
    maps()->AddNextMap(18);
    game()->SetStateClear(true);
    ASSERT_EQ(FramesUntilScroll(0.25f, 100), 12);
    for (int frame = 0; frame < 5; ++frame) maps()->MapProcess(0.25f);
    EXPECT_EQ(game()->GetCurrentLevel(), 18);
    EXPECT_EQ(MapTags(), (std::vector<int>{118, 218}));
    EXPECT_EQ(MapDictCount(), 1);
}

TEST_F(StageFlowTest, ABossStageLocksSavesWaitsAndTearsDown) {
    Play(19, /*withNext=*/false);
    game()->SetStateClear(true);
    game()->AddScore(800);
    for (int frame = 1; frame < 12; ++frame) {
        maps()->MapProcess(0.25f);
        ASSERT_TRUE(player()->GetKeyInput());
    }
    EXPECT_TRUE(m_pView->results.empty());
    maps()->MapProcess(0.25f);  // 3 s: controls off, saved, waiting for the teardown
    ASSERT_NE(player(), nullptr);
    EXPECT_FALSE(player()->GetKeyInput());
    EXPECT_EQ(m_pView->results, (std::vector<int>{800}));
    EXPECT_FALSE(maps()->GetMoveMap());
    // Seven frames are 1.75 s of a second wait; the eighth makes 2 s and brings the teardown.
    for (int frame = 1; frame < 8; ++frame) {
        maps()->MapProcess(0.25f);
        ASSERT_EQ(game()->GetCurrentLevel(), 19);
    }
    EXPECT_TRUE(m_pView->eyeCatches.empty());
    // Marks where the teardown's calls begin, so music stopped earlier is not counted.
    const size_t callsBefore = engine::Audio::shared().recorder()->calls().size();
    maps()->MapProcess(0.25f);  // 2 s later
    EXPECT_EQ(game()->GetCurrentLevel(), 20);
    // The eye catch is given the level just finished, 19, although the current level is already
    // 20.
    EXPECT_EQ(m_pView->eyeCatches, (std::vector<int>{19}));
    EXPECT_EQ(m_pView->closedResults, 1);
    EXPECT_TRUE(MapTags().empty());
    EXPECT_EQ(MapDictCount(), 0);
    EXPECT_EQ(player(), nullptr);
    EXPECT_FALSE(maps()->GetMoveMap());
    // The music is stopped twice.
    int stops = 0;
    const auto& calls = engine::Audio::shared().recorder()->calls();
    for (size_t i = callsBefore; i < calls.size(); ++i) stops += calls[i].name == "stopMusic";
    EXPECT_EQ(stops, 2);
}

TEST_F(StageFlowTest, TheLastStageStartsTheEndingOnceEveryBossIsFinallyDead) {
    Play(49, /*withNext=*/false);
    objects()->RemoveAllBoss();  // the test's bosses take the place of those the start spawned
    auto* first = new TestBoss50();
    auto* second = new TestBoss50();
    objects()->GetBoss()->add(first);
    objects()->GetBoss()->add(second);
    // The list keeps its own reference, so the creator's can go; first and second stay usable
    // while the list holds them.
    first->release();
    second->release();
    game()->SetStateClear(true);

    first->SetRealDead(true);
    // 25 s is far beyond the normal wait: at level 49 the flow depends on the bosses and not on
    // the time since the clear. One of two is dead, which is not enough.
    for (int frame = 0; frame < 100; ++frame) maps()->MapProcess(0.25f);
    EXPECT_FALSE(objects()->IsEnding());
    EXPECT_EQ(player()->GetCharacterState(), CHAR_STATE_IDLE);

    game()->AddScore(700);
    second->SetRealDead(true);
    maps()->MapProcess(0.25f);
    EXPECT_TRUE(objects()->IsEnding());
    // Saved once, without a result on the field.
    EXPECT_EQ(game()->GetStageScore(), 0);
    // New points act as a marker: if a later frame saved again, the score would be spent and the
    // check for 50 further down would fail.
    game()->AddScore(50);
    EXPECT_EQ(player()->GetCharacterState(), CHAR_STATE_IDLE);  // the walk starts next frame
    maps()->MapProcess(0.25f);
    EXPECT_EQ(player()->GetCharacterState(), CHAR_STATE_ENDING);
    EXPECT_FALSE(player()->GetKeyInput());
    for (int frame = 0; frame < 20; ++frame) maps()->MapProcess(0.25f);
    EXPECT_EQ(player()->GetCharacterState(), CHAR_STATE_ENDING);
    EXPECT_FALSE(maps()->GetMoveMap());
    EXPECT_EQ(game()->GetCurrentLevel(), 49);
    EXPECT_EQ(game()->GetStageScore(), 50);
    EXPECT_TRUE(m_pView->results.empty());

    // With no boss left the ending starts at once.
    Play(49, false);
    objects()->GetBoss()->removeAll();
    game()->SetStateClear(true);
    maps()->MapProcess(1.0f / 60);
    EXPECT_TRUE(objects()->IsEnding());
}

TEST_F(StageFlowTest, TheBossFlashBlinksTwelveStepsAndEndsShown) {
    Play(19, false);
    ASSERT_EQ(game()->GetStageMode(), STAGE_MODE_BOSS);
    engine::Node* colour = child(kColour + 19);
    ASSERT_NE(colour, nullptr);
    maps()->MapProcess(0.065f);  // no flash asked for yet
    EXPECT_FALSE(colour->isVisible());
    maps()->SetBossMapFrash(true);
    std::vector<bool> shown;
    for (int step = 0; step < 14; ++step) {
        maps()->MapProcess(0.065f);
        shown.push_back(colour->isVisible());
    }
    // The odd steps up to 11 hide, the even ones show, so the twelfth ends it shown and steps 13
    // and 14 change nothing.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true, false, true, false, true, false, true,
                                        true, true}));

    // Not on a normal stage.
    Play(1, false);
    maps()->SetBossMapFrash(true);
    for (int step = 0; step < 14; ++step) maps()->MapProcess(0.065f);
    // Level 1 has a colour picture as well, so it is the kind of stage that keeps it hidden.
    EXPECT_FALSE(child(kColour + 1)->isVisible());
}

TEST_F(StageFlowTest, AScrollInProgressIgnoresTheClearBranch) {
    Play(14);
    game()->SetStateClear(true);
    ASSERT_EQ(FramesUntilScroll(0.25f, 100), 12);
    // With no wait left the clear branch would fire on the next frame if it still ran, and could
    // take a new start position in mid-scroll.
    maps()->SetClearDelayMax(0.0f);
    maps()->MapProcess(0.25f);
    // Still one scroll, from the same start: 250 down after two frames.
    EXPECT_EQ(child(kMap + 14)->position(), engine::Vec2(0, -250));
    EXPECT_EQ(player()->GetCharacterState(), CHAR_STATE_STAGE_MOVE);
}

// Without a running scene nothing is shown; with one, only the current level's colour picture.
class ColourPictureTest : public testsupport::EngineTest {
protected:
    // The manager singletons go first, before the base class takes down the engine they work with.
    void TearDown() override {
        CMapManager::DestroySingleton();
        CGameManager::DestroySingleton();
        EngineTest::TearDown();
    }
};

TEST_F(ColourPictureTest, NoRunningSceneIsHarmless) {
    CMapManager* maps = CMapManager::GetSingleton();
    maps->SetVisibleColorMap(true);
    maps->MapProcess(1.0f / 60);
    EXPECT_FALSE(maps->GetMoveMap());
    EXPECT_EQ(engine::errorCount(), 0);
}

TEST_F(ColourPictureTest, ColourPictureOfTheCurrentLevelIsShownAndHidden) {
    CBasicScene* scene = new CBasicScene();
    CBasicLayer* view = new CBasicLayer();
    scene->addChild(view, 0, 1);
    view->release();
    engine::Node* colour17 = engine::Node::create();
    engine::Node* colour9 = engine::Node::create();
    engine::Node* picture17 = engine::Node::create();
    // Plain nodes under the right tags are enough, since the manager finds a picture by its tag
    // alone.
    view->addChild(colour17, 0, CMapManager::TAG_COLOUR_PICTURE + 17);
    view->addChild(colour9, 0, CMapManager::TAG_COLOUR_PICTURE + 9);
    view->addChild(picture17, 0, CMapManager::TAG_STAGE_PICTURE + 17);
    colour17->setVisible(false);
    colour9->setVisible(false);
    runScene(scene);
    scene->release();

    CMapManager* maps = CMapManager::GetSingleton();
    CGameManager::GetSingleton()->SetCurrentLevel(17);
    maps->SetVisibleColorMap(true);
    EXPECT_TRUE(colour17->isVisible());
    EXPECT_FALSE(colour9->isVisible());
    EXPECT_TRUE(picture17->isVisible());
    maps->SetVisibleColorMap(false);
    EXPECT_FALSE(colour17->isVisible());
    EXPECT_TRUE(picture17->isVisible());

    CGameManager::GetSingleton()->SetCurrentLevel(2);  // no colour picture
    // Tag 402 does not exist here, and the nodes of other levels must not be shown in its place.
    maps->SetVisibleColorMap(true);
    EXPECT_FALSE(colour17->isVisible());
    EXPECT_FALSE(colour9->isVisible());
}

}  // namespace
