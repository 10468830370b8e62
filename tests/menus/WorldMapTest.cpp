/*
 * Checks the world map of the stage selection: which art, covers, badges and marker it shows for
 * the stored boss ratings and difficulty, and how its pictures lie and move. A test writes ratings
 * into save slots, enters the stage scene and reads the map through its picture slots, which are
 * numbered apart from the save slots. Ratings must be in place before the map is built or
 * refreshed, as it reads them then.
 */
#include "tests/menus/MenuFixture.h"

namespace {

// Map slots.
constexpr int kHeader = 1;
constexpr int kNormalArt[] = {3, 4, 5, 6, 7, 8};  // worlds 1-5, one-coin run
// In both art tables the last entry is the one-coin run. World 5 on the hard look stands as 13,
// the first of its three bubbles.
constexpr int kHardArt[] = {9, 10, 11, 12, 13, 16};
constexpr int kBubbles[] = {13, 14, 15};
// Badges, markers and covers take five slots in a row each: 17 to 21, 22 to 26 and 27 to 31. The
// one-coin cover is the last cover, 27 + 4 = 31.
constexpr int kBadge = 17, kMarker = 22, kCover = 27, kOneCoinCover = 31;

struct MapCase {
    const char* name;
    enLevelDifficulty difficulty;
    // World 1's boss has slot 159 on easy, 209 on normal and 259 on hard; each further world adds
    // 10, so normal world 3 is 229.
    std::vector<int> beaten;  // rating slots set
    std::vector<int> shownArt;
    std::vector<int> covers;  // 0-3 worlds 2-5, 4 the one-coin run
    std::vector<int> badges;  // worlds 0-4
    int marker;               // world 0-4, -1 none
    // World 4's art shows even while closed, under its cover, but moves only once world 3 is
    // beaten.
    bool world4Plays;
};
// A world opens when the one before it is beaten on the same difficulty, and the marker goes to
// the world after the last one beaten. With normal world 2 beaten alone (219), world 3 opens,
// while world 2 keeps its cover although it has its badge. The one-coin run is open in the rows
// with world 3 beaten on easy, world 2 on normal or world 1 on hard.
const MapCase kMapCases[] = {
    {"no ratings", DIFFICULTY_EASY, {}, {3, 6}, {0, 1, 2, 3, 4}, {}, 0, false},
    {"easy world 1 beaten", DIFFICULTY_EASY, {159}, {3, 4, 6}, {1, 2, 3, 4}, {0}, 1, false},
    {"easy worlds 1-3 beaten", DIFFICULTY_EASY, {159, 169, 179}, {3, 4, 5, 6, 8}, {3}, {0, 1, 2}, 3, true},
    {"normal worlds 1-4 beaten",
     DIFFICULTY_NORMAL,
     {209, 219, 229, 239},
     {3, 4, 5, 6, 7, 8},
     {},
     {0, 1, 2, 3},
     4,
     true},
    {"normal all beaten",
     DIFFICULTY_NORMAL,
     {209, 219, 229, 239, 249},
     {3, 4, 5, 6, 7, 8},
     {},
     {0, 1, 2, 3, 4},
     -1,
     true},
    {"normal world 2 beaten alone", DIFFICULTY_NORMAL, {219}, {3, 5, 6, 8}, {0, 2, 3}, {1}, 2, false},
    {"hard world 1 beaten", DIFFICULTY_HARD, {259}, {9, 10, 12, 16}, {1, 2, 3}, {0}, 1, false},
    {"hard worlds 1-4 beaten",
     DIFFICULTY_HARD,
     {259, 269, 279, 289},
     {9, 10, 11, 12, 13, 14, 15, 16},
     {},
     {0, 1, 2, 3},
     4,
     true},
    {"easy ratings do not open normal", DIFFICULTY_NORMAL, {159, 169}, {3, 6}, {0, 1, 2, 3, 4}, {}, 0, false},
    // The slot past normal's last boss is hard's first.
    {"hard ratings leave the normal marker", DIFFICULTY_NORMAL, {209, 259}, {3, 4, 6}, {1, 2, 3, 4}, {0}, 1, false},
};

bool Has(const std::vector<int>& list, int value) {
    for (int v : list)
        if (v == value) return true;
    return false;
}

TEST_F(StageSelectTest, TheMapShowsOpenWorldsBadgesAndTheMarkerFromTheBossRatings) {
    for (const MapCase& c : kMapCases) {
        SCOPED_TRACE(c.name);
        for (int slot : c.beaten) SetSlot(slot, 3);
        EnterStage(c.difficulty);
        // Header, badges and covers hold frame 0 for easy and normal and frame 1 for hard.
        const int look = c.difficulty == DIFFICULTY_HARD ? 1 : 0;
        EXPECT_TRUE(Shown(0));
        EXPECT_TRUE(Shown(2));
        EXPECT_TRUE(Shown(kHeader));
        EXPECT_EQ(MapFrame(kHeader), look);
        // Checked both ways, so art of the other look left showing fails too.
        for (int slot = 3; slot <= 16; ++slot) EXPECT_EQ(Shown(slot), Has(c.shownArt, slot)) << "art slot " << slot;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Shown(kCover + i), Has(c.covers, i)) << "cover " << i;
            EXPECT_EQ(MapFrame(kCover + i), look);
            EXPECT_EQ(Shown(kBadge + i), Has(c.badges, i)) << "badge " << i;
            EXPECT_EQ(MapFrame(kBadge + i), look);
            EXPECT_EQ(Shown(kMarker + i), c.marker == i) << "marker " << i;
        }
        const int world4 = look ? kHardArt[3] : kNormalArt[3];
        EXPECT_EQ(Map()->GetSlot(world4)->GetPlay(), c.world4Plays);
        // Ratings outlive the scene, so they are taken back before the next case.
        for (int slot : c.beaten) SetSlot(slot, 0);
        Enter(SCENE_MENU);
    }
}

TEST_F(StageSelectTest, SwitchingToHardOnTheMapSwapsEveryLookAtOnce) {
    SetSlot(159, 1);
    SetSlot(259, 1);
    EnterStage(DIFFICULTY_EASY);
    // Switches the standing map without entering the scene again. Hard world 1 is beaten, which
    // opens world 2 and the one-coin run, hence slots 10 and 16 beside 9 and 12.
    Stage()->ChangeLevelDifficulty(DIFFICULTY_HARD);
    for (int slot : kNormalArt) EXPECT_FALSE(Shown(slot)) << slot;
    for (int slot : {9, 10, 12, 16}) EXPECT_TRUE(Shown(slot)) << slot;
    for (int slot : kBubbles) EXPECT_FALSE(Shown(slot)) << "world 5 stays closed";
    EXPECT_EQ(MapFrame(kCover + 1), 1);
    EXPECT_EQ(MapFrame(kBadge), 1);
    Stage()->ChangeLevelDifficulty(DIFFICULTY_EASY);
    for (int slot : kHardArt) EXPECT_FALSE(Shown(slot)) << slot;
    EXPECT_TRUE(Shown(kOneCoinCover)) << "easy opens the one-coin run after world 3";
}

TEST_F(StageSelectTest, TheLevelPagesKeepOnlyBackgroundAndEdgeAndTheMapRefreshesOnReturn) {
    game()->SetGameMode(GAME_MODE_STAGE);
    Enter(SCENE_GAME);
    game()->SetLeveLDifficulty(DIFFICULTY_EASY);
    Enter(SCENE_STAGE);
    for (int slot = 0; slot < CStageViewLayer::kMapSpriteCount; ++slot)
        EXPECT_EQ(Shown(slot), slot == 0 || slot == 2) << slot;
    // An easy rating, written just before normal is chosen: a map still reading easy would open
    // world 2 and show its first badge, which the checks below rule out.
    SetSlot(159, 1);
    Ui()->btnDifficulty(Toggle(1));  // normal, on the pages: the map waits
    Stage()->SetSelectMode(SELECT_MODE_WORLD);
    EXPECT_TRUE(Shown(kCover)) << "nothing beaten on normal";
    EXPECT_FALSE(Shown(kBadge));
    EXPECT_TRUE(Shown(kOneCoinCover));
}

// Sizes of the pictures decide this: a cover must hide the art of the world it closes.
TEST_F(StageSelectTest, EachCoverLiesOverTheArtOfItsWorld) {
    EnterStage(DIFFICULTY_EASY);
    const std::pair<int, std::vector<int>> covered[] = {
        {27, {4, 10}}, {28, {5, 11}}, {29, {6, 12}}, {30, {7}}, {31, {8, 16}}};
    for (const auto& [cover, arts] : covered) {
        const engine::Rect c = MapBox(cover);
        for (int art : arts) {
            const engine::Rect a = MapBox(art);
            SCOPED_TRACE(testing::Message() << "cover " << cover << " over art " << art);
            // The one-coin art carries its pennant above the cover.
            const float top = art == 8 || art == 16 ? a.origin.y + a.size.height - 20 : a.origin.y + a.size.height;
            // The cover must enclose the art on all four sides, except that 20 points of one-coin
            // art may stick out at the top.
            EXPECT_LE(c.origin.x, a.origin.x);
            EXPECT_LE(c.origin.y, a.origin.y);
            EXPECT_GE(c.origin.x + c.size.width, a.origin.x + a.size.width);
            EXPECT_GE(c.origin.y + c.size.height, top);
        }
    }
}

TEST_F(StageSelectTest, EveryMapPictureLiesOnTheScreenAndTheHardLookKeepsThePlaces) {
    EnterStage(DIFFICULTY_EASY);
    for (int slot = 0; slot < CStageViewLayer::kMapSpriteCount; ++slot) {
        const engine::Rect r = MapBox(slot);
        EXPECT_GT(r.size.width, 0) << slot;
        EXPECT_GE(r.minX(), 0) << slot;
        EXPECT_GE(r.minY(), 0) << slot;
        EXPECT_LE(r.maxX(), 640) << slot;
        EXPECT_LE(r.maxY(), 960) << slot;
    }
    for (int slot : {0, 2}) EXPECT_EQ(MapBox(slot), engine::Rect(0, 0, 640, 960)) << "fills the screen: " << slot;
    const engine::Rect header = MapBox(kHeader);
    EXPECT_FLOAT_EQ(header.minX(), 640 - header.maxX()) << "centred";
    for (int world = 0; world < 6; ++world) {
        if (world == 4) continue;  // world 5: three bubbles for one picture
        // Only the lower-left corner must agree; the two looks may differ in size.
        EXPECT_EQ(MapBox(kHardArt[world]).origin, MapBox(kNormalArt[world]).origin) << "art " << world;
    }
}

// The art moves at its own pace (the bubbles out of step), while what shows the look holds
// its frame.
TEST_F(StageSelectTest, TheArtAnimatesAtItsPaceWhileHeaderBadgesAndCoversHoldTheLook) {
    EnterStage(DIFFICULTY_HARD);
    // Slot 12, world 4's art, is left out: with no rating set here that world is closed and its
    // art stands still.
    const struct {
        int slot;
        float delay;  // seconds a frame; 0 holds
    } pictures[] = {{9, 0.2f},       {10, 0.2f},  {11, 0.2f},        {13, 0.2f},   {14, 0.4f},
                    {15, 0.6f},      {16, 0.2f},  {kMarker, 0.2f},   {kHeader, 0}, {kBadge, 0},
                    {kBadge + 4, 0}, {kCover, 0}, {kOneCoinCover, 0}};
    int changes[std::size(pictures)] = {};
    int last[std::size(pictures)];
    for (std::size_t i = 0; i < std::size(pictures); ++i) last[i] = MapFrame(pictures[i].slot);
    constexpr int kFrames = 144;  // 2.4 s
    for (int f = 0; f < kFrames; ++f) {
        frames(1);
        for (std::size_t i = 0; i < std::size(pictures); ++i) {
            const int now = MapFrame(pictures[i].slot);
            changes[i] += now != last[i];
            last[i] = now;
        }
    }
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << pictures[i].slot);
        if (pictures[i].delay == 0) {
            EXPECT_EQ(changes[i], 0);
            EXPECT_EQ(last[i], 1) << "the hard look's frame";
        } else {
            // 144 frames are 2.4 s, so a delay of 0.2 gives 12 changes, 0.4 gives 6 and 0.6 gives
            // 4. One more or less is allowed, as counting need not begin on a change.
            EXPECT_NEAR(changes[i], kFrames / 60.0f / pictures[i].delay, 1.0f);
        }
    }
}

// Each moving picture runs through its own frames and starts again: world 2 forth and back
// over six, world 3 and the bubbles over eleven, the one-coin pennant and the marker over two.
TEST_F(StageSelectTest, EachMovingMapPictureLoopsOverItsOwnFrames) {
    EnterStage(DIFFICULTY_EASY);
    // Both looks are listed, since the hidden one keeps playing as well.
    const struct {
        int slot;
        int frames;
    } loops[] = {{3, 3},   {4, 6},   {5, 11},  {7, 3},   {8, 2},  {9, 3},      {10, 6},
                 {11, 11}, {13, 11}, {14, 11}, {15, 11}, {16, 2}, {kMarker, 2}};
    std::vector<std::vector<bool>> seen(std::size(loops));
    std::vector<int> restarts(std::size(loops), 0), last(std::size(loops), 0);
    for (int f = 0; f < 420; ++f) {  // 7 s: the slowest bubble's loop is 6.6 s
        frames(1);
        for (std::size_t i = 0; i < std::size(loops); ++i) {
            const int now = MapFrame(loops[i].slot);
            ASSERT_GE(now, 0);
            // The list grows to the highest frame met, with new places false. Slot 8 must end as
            // two trues: a skipped frame leaves a false, and a frame 2 makes the list too long.
            if (static_cast<std::size_t>(now) >= seen[i].size()) seen[i].resize(now + 1);
            seen[i][now] = true;
            // Counts arrivals at frame 0 from another frame, so a picture still resting on its
            // first frame adds nothing.
            restarts[i] += now == 0 && last[i] != 0;
            last[i] = now;
        }
    }
    for (std::size_t i = 0; i < std::size(loops); ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << loops[i].slot);
        EXPECT_EQ(seen[i], std::vector<bool>(loops[i].frames, true));
        EXPECT_GE(restarts[i], 1);
    }
}

}  // namespace
