/*
 * Checks the stage selection against the save slots: which levels, worlds and difficulties open,
 * which stars and scores show, what a tap starts or leaves, and how the pages are laid out. The
 * fixture's helpers drive the running scene and read its nodes. A test writes its slots first,
 * then enters the scene on a difficulty and, for the level pages, opens a world. The table-driven
 * tests set their slots back to 0 and return to the menu after each case, so that no rating leaks
 * into the next.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "core/CoinManager.h"
#include "core/GameScene.h"
#include "tests/menus/MenuFixture.h"

namespace {

// Levels count from 0 to 49. Best scores start at slot 0 for easy, 50 for normal and 100 for hard;
// star ratings start at 150, 200 and 250. Level 17's easy rating is therefore slot 167.
struct Slot {
    int slot;
    int value;
};
// The level is an index over all five pages, ten to a page. The star frame runs from 0 to 6, and
// the badge stands for a rating of exactly 7.
struct LevelLook {
    int level;
    bool locked;
    int starFrame;
    bool badge;
};
// The page matters to the score alone, since buttons are looked up by level; a case may thus list
// levels of other pages, or none. The score is kept as the text shown.
struct PagesCase {
    const char* name;
    enLevelDifficulty difficulty;
    std::vector<Slot> slots;
    std::vector<LevelLook> levels;
    int page;
    const char* score;
};

// A level is open if it or the one before it is rated, and level 0 is open regardless. Rating slot
// 167 opens 17 and 18 but leaves 16 and 19 locked. Ratings outside 0 to 6 clamp to the end frames:
// 12 shows frame 6 without the badge, -1 shows frame 0. A page score sums ten slots: page 2 on
// easy takes 20 to 29, so 1000 + 5 gives 1005, while slot 10's 7 and slot 30's 40 stay out.
const PagesCase kPagesCases[] = {
    {"fresh installation",
     DIFFICULTY_EASY,
     {},
     {{0, false, 0, false}, {1, true, 0, false}, {10, true, 0, false}, {49, true, 0, false}},
     0,
     "0"},
    {"a world's first level opens with the level before it",
     DIFFICULTY_EASY,
     {{150 + 9, 3}, {150 + 1, 2}, {150 + 2, 2}},
     {{9, false, 3, false}, {10, false, 0, false}, {11, true, 0, false}, {3, false, 0, false}, {4, true, 0, false}},
     0,
     "0"},
    {"a rated level stays open without the one before it",
     DIFFICULTY_EASY,
     {{150 + 17, 1}},
     {{17, false, 1, false}, {16, true, 0, false}, {18, false, 0, false}, {19, true, 0, false}},
     1,
     "0"},
    {"the full rating shows all stars and the badge",
     DIFFICULTY_EASY,
     {{150 + 4, 7}, {150 + 5, 6}, {150 + 6, 12}, {150 + 7, -1}},
     {{4, false, 6, true}, {5, false, 6, false}, {6, false, 6, false}, {7, false, 0, false}},
     0,
     "0"},
    {"page scores add up the page's best scores",
     DIFFICULTY_EASY,
     {{0, 100}, {9, 250}, {10, 7}, {20, 1000}, {29, 5}, {30, 40}},
     {},
     2,
     "1005"},
    {"normal reads its own blocks",
     DIFFICULTY_NORMAL,
     {{200 + 20, 5}, {150 + 30, 4}, {50 + 20, 300}, {50 + 25, 45}, {20, 999}},
     {{20, false, 5, false}, {21, false, 0, false}, {22, true, 0, false}, {30, true, 0, false}},
     2,
     "345"},
    {"hard reads its own blocks",
     DIFFICULTY_HARD,
     {{250 + 40, 7}, {200 + 41, 7}, {100 + 40, 12345}},
     {{40, false, 6, true}, {41, false, 0, false}, {42, true, 0, false}},
     4,
     "12345"},
    {"a page score wraps as a 32-bit sum", DIFFICULTY_EASY, {{0, 2147483647}, {1, 1}}, {}, 0, "-2147483648"},
};

TEST_F(StageSelectTest, LocksRatingsAndPageScoresFollowTheSaveSlots) {
    for (const PagesCase& c : kPagesCases) {
        SCOPED_TRACE(c.name);
        for (const Slot& s : c.slots) SetSlot(s.slot, s.value);
        EnterStage(c.difficulty);
        OpenWorld(c.page);
        for (const LevelLook& look : c.levels) {
            SCOPED_TRACE(look.level);
            // Index 0 is the open picture, 1 the locked one.
            EXPECT_EQ(Button(look.level)->selectedIndex(), look.locked ? 1u : 0u);
            EXPECT_EQ(StarFrame(look.level), look.starFrame);
            EXPECT_EQ(Badge(look.level), look.badge);
        }
        EXPECT_EQ(PageScore(), c.score);
        // Without this reset, a rating from this case would open levels in the next.
        for (const Slot& s : c.slots) SetSlot(s.slot, 0);
        Enter(SCENE_MENU);
    }
}

// Hotspots 0 to 4 are the worlds in page order, and 5 is the one-coin run. The last field is
// compared only when the case is not played on hard.
struct HotspotCase {
    const char* name;
    enLevelDifficulty difficulty;
    std::vector<Slot> slots;
    bool enabled[6];
    bool hardAvailable;
};
// Slot 179 is easy level 29: it opens world 4 and the one-coin run and makes hard available. Easy
// level 39, slot 189, makes hard available by itself too. In the last case slots 279 and 289 are
// hard ratings and 229 is normal level 29, and none of them counts for that.
const HotspotCase kHotspotCases[] = {
    {"fresh installation", DIFFICULTY_EASY, {}, {true, false, false, false, false, false}, false},
    {"easy level 29 alone", DIFFICULTY_EASY, {{179, 2}}, {true, false, false, true, false, true}, true},
    {"easy level 39 alone", DIFFICULTY_EASY, {{189, 2}}, {true, false, false, false, true, false}, true},
    {"normal level 19", DIFFICULTY_NORMAL, {{219, 1}}, {true, false, true, false, false, true}, false},
    {"normal ignores easy ratings", DIFFICULTY_NORMAL, {{159, 1}}, {true, false, false, false, false, false}, false},
    {"hard level 9", DIFFICULTY_HARD, {{259, 1}}, {true, true, false, false, false, true}, false},
    {"hard ratings never open hard",
     DIFFICULTY_EASY,
     {{279, 1}, {289, 1}, {229, 1}},
     {true, false, false, false, false, false},
     false},
};

TEST_F(StageSelectTest, HotspotsAndTheHardToggleOpenWithTheBossRatings) {
    for (const HotspotCase& c : kHotspotCases) {
        SCOPED_TRACE(c.name);
        for (const Slot& s : c.slots) SetSlot(s.slot, s.value);
        EnterStage(c.difficulty);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Hotspot(i)->isEnabled(), c.enabled[i]) << "hotspot " << i;
            EXPECT_EQ(Hotspot(i)->opacity(), 0) << "the map under it is what shows: " << i;
        }
        // On hard the third toggle is disabled whether it is chosen or locked, so being enabled
        // would say nothing about availability.
        if (c.difficulty != DIFFICULTY_HARD) {
            EXPECT_EQ(Toggle(2)->isEnabled(), c.hardAvailable);
            // The hard toggle has three looks: 0 ready, 1 chosen, 2 locked.
            EXPECT_EQ(Toggle(2)->selectedIndex(), c.hardAvailable ? 0u : 2u);
        }
        for (const Slot& s : c.slots) SetSlot(s.slot, 0);
        Enter(SCENE_MENU);
    }
}

// Each world opens with its own boss beaten on the difficulty played, not with the level
// before it; the one-coin run opens a world earlier for each step up in difficulty.
TEST_F(StageSelectTest, EachHotspotOpensWithItsOwnBossRating) {
    struct Gate {
        int hotspot;
        int boss[3];  // easy, normal, hard
    } const gates[] = {{1, {9, 9, 9}}, {2, {19, 19, 19}}, {3, {29, 29, 29}}, {4, {39, 39, 39}}, {5, {29, 19, 9}}};
    const enLevelDifficulty difficulties[] = {DIFFICULTY_EASY, DIFFICULTY_NORMAL, DIFFICULTY_HARD};
    for (int d = 0; d < 3; ++d) {
        for (const Gate& gate : gates) {
            // With 0 the boss itself is rated and the hotspot must open; with 1 the level before
            // it is rated and the hotspot must stay shut. For the one-coin run on normal these are
            // levels 19 and 18.
            for (const int before : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "difficulty " << d << ", hotspot " << gate.hotspot
                                                << (before ? ", the level before the boss" : ", the boss"));
                const int slot = GetStarRatingSlot(difficulties[d], gate.boss[d] - before);
                SetSlot(slot, 1);
                EnterStage(difficulties[d]);
                // World 1 needs no rating, so it stays open in both rounds.
                EXPECT_TRUE(Hotspot(0)->isEnabled());
                EXPECT_EQ(Hotspot(gate.hotspot)->isEnabled(), before == 0);
                SetSlot(slot, 0);
                Enter(SCENE_MENU);
            }
        }
    }
}

TEST_F(StageSelectTest, ChoosingADifficultyMarksItsToggleAndRefreshesThePages) {
    SetSlot(179, 1);         // hard is available
    SetSlot(250, 4);         // level 0 on hard
    SetSlot(150 + 1, 3);     // level 1 on easy
    SetSlot(100 + 0, 4321);  // a best score on hard
    EnterStage(DIFFICULTY_EASY);
    EXPECT_EQ(Toggle(0)->selectedIndex(), 1u);
    EXPECT_FALSE(Toggle(0)->isEnabled());
    OpenWorld(0);
    EXPECT_EQ(StarFrame(1), 3);

    // Toggles are 168 points apart, with left edges at 21, 189 and 357; the offsets of 80 and 28
    // move the tap from the top left corner into the picture.
    Tap(357 + 80, 942 - 28);  // hard
    EXPECT_EQ(game()->GetLeveLDifficulty(), DIFFICULTY_HARD);
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_EQ(CountAudio("playMusic", "Sounds/bgm_main_hard_00.mp3"), 1);
    const unsigned expected[][2] = {{0, 1}, {0, 1}, {1, 0}};  // index, enabled
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(Toggle(t)->selectedIndex(), expected[t][0]) << t;
        EXPECT_EQ(Toggle(t)->isEnabled(), expected[t][1] == 1) << t;
    }
    // The pages now read the hard block: level 0 shows its 4 from slot 250, and level 1 loses the
    // 3 that belongs to easy.
    EXPECT_EQ(StarFrame(0), 4);
    EXPECT_EQ(StarFrame(1), 0);
    EXPECT_EQ(Button(1)->selectedIndex(), 0u) << "open after the rated level 0";
    EXPECT_EQ(Button(2)->selectedIndex(), 1u);
    EXPECT_EQ(PageScore(), "4321");
    EXPECT_EQ(CDBManager::GetSingleton()->GetSaveData(SAVE_SLOT_DIFFICULTY), 0) << "stored only when a level starts";

    Tap(189 + 80, 942 - 28);  // normal
    EXPECT_EQ(game()->GetLeveLDifficulty(), DIFFICULTY_NORMAL);
    // Easy level 29 is still rated, so leaving hard returns its toggle to ready instead of locked.
    EXPECT_EQ(Toggle(2)->selectedIndex(), 0u);
    EXPECT_TRUE(Toggle(2)->isEnabled());
    EXPECT_FALSE(Toggle(1)->isEnabled());
}

// Whichever difficulty the selection opens on, its toggle shows chosen and takes no tap;
// the other two stay ready.
TEST_F(StageSelectTest, TheDifficultyOpenedOnShowsItsToggleChosen) {
    // Without this rating the hard toggle would show index 2 and take no tap in every round, even
    // on easy and normal.
    SetSlot(179, 1);  // hard is available
    const enLevelDifficulty difficulties[] = {DIFFICULTY_EASY, DIFFICULTY_NORMAL, DIFFICULTY_HARD};
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        EnterStage(difficulties[d]);
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(Toggle(t)->selectedIndex(), t == d ? 1u : 0u) << t;
            EXPECT_EQ(Toggle(t)->isEnabled(), t != d) << t;
        }
    }
}

// Easy levels 29 and 39 are unrated here, so the locked look wins over the chosen one, while the
// pages still read hard's block.
TEST_F(StageSelectTest, HardChosenBeforeItIsAvailableShowsItLockedButKeepsItsRatings) {
    SetSlot(250 + 3, 5);
    EnterStage(DIFFICULTY_HARD);
    EXPECT_EQ(Toggle(2)->selectedIndex(), 2u);
    EXPECT_FALSE(Toggle(2)->isEnabled());
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(Toggle(t)->selectedIndex(), 0u);
        EXPECT_TRUE(Toggle(t)->isEnabled());
    }
    OpenWorld(0);
    EXPECT_EQ(StarFrame(3), 5);
    Tap(21 + 80, 942 - 28);  // easy
    EXPECT_EQ(Toggle(2)->selectedIndex(), 2u);
    // Easy has no rating for level 3; the 5 sits in hard's slot 253.
    EXPECT_EQ(StarFrame(3), 0);
}

TEST_F(StageSelectTest, AWorldHotspotOpensItsPageInStageMode) {
    SetSlot(169, 1);  // world 3 open on easy
    // Starts from the other mode, so that the stage mode expected below can only come from the
    // tap.
    game()->SetGameMode(GAME_MODE_ONE_COIN);
    EnterStage();
    Tap(417 + 40, 635 - 40);
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_EQ(Stage()->GetSelectmode(), SELECT_MODE_LEVEL);
    EXPECT_EQ(Ui()->GetPage(), 2);
    // A page is 640 points wide, so page 2 rests at -2 * 640.
    EXPECT_EQ(StripX(), -1280);
    EXPECT_EQ(ShownFrame(Ui()->GetSlot(CStageUILayer::kSlotWorldName)), 2);
    for (int dot = 0; dot < 5; ++dot)
        EXPECT_EQ(ShownFrame(Ui()->GetSlot(CStageUILayer::kSlotFirstPageDot + dot)), dot == 2 ? 1 : 0);
    EXPECT_EQ(game()->GetGameMode(), GAME_MODE_STAGE);
    // The layer takes touches on the level pages, where drags turn them, and gives them up on the
    // map.
    EXPECT_TRUE(Ui()->isTouchEnabled());
    EXPECT_FALSE(UiMenu(CStageUILayer::kTagWorldMenu)->isVisible());
}

TEST_F(StageSelectTest, ClosedWorldsTakeNoTap) {
    EnterStage();
    Tap(386 + 40, 258 - 40);  // world 2, closed
    EXPECT_EQ(Stage()->GetSelectmode(), SELECT_MODE_WORLD);
    EXPECT_EQ(ButtonSounds(), 0);
}

TEST_F(StageSelectTest, TheOneCoinRunStartsAtTheFirstLevelForNoCredit) {
    // Easy level 29 is the boss that opens the one-coin run on this difficulty.
    SetSlot(179, 1);
    EnterStage(DIFFICULTY_EASY);
    const int coins = StoredCoin();
    // Any level but 0 will do: it shows that the tap resets the level.
    game()->SetCurrentLevel(12);
    Tap(228 + 40, 858 - 40);
    EXPECT_EQ(game()->GetGameMode(), GAME_MODE_ONE_COIN);
    EXPECT_EQ(game()->GetCurrentLevel(), 0);
    EXPECT_EQ(CDBManager::GetSingleton()->GetSaveData(SAVE_SLOT_DIFFICULTY), DIFFICULTY_EASY);
    EXPECT_FALSE(TouchesOn());
    FinishFade();
    EXPECT_NE(Running<CGameScene>(), nullptr);
    EXPECT_EQ(StoredCoin(), coins);
    EXPECT_EQ(ButtonSounds(), 2) << "at the tap and when the fade ends";
}

TEST_F(StageSelectTest, BackLeavesThePagesAtOnceAndTheMapByFade) {
    EnterStage();
    OpenWorld(0);
    // The same point is tapped twice. From the pages, back switches to the map in place, with its
    // sound at once and touches still on; from the map, it begins a fade to the title.
    Tap(544 + 40, 937 - 28);
    EXPECT_EQ(Stage()->GetSelectmode(), SELECT_MODE_WORLD);
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_TRUE(TouchesOn());
    EXPECT_FALSE(Ui()->isTouchEnabled());

    // Forgets the first tap's sound, so the counts below belong to the second back.
    audio().clear();
    Tap(544 + 40, 937 - 28);
    EXPECT_EQ(ButtonSounds(), 0) << "the map's back sounds when its fade ends";
    FinishFade();
    EXPECT_NE(Running<CMenuScene>(), nullptr);
    EXPECT_EQ(ButtonSounds(), 2) << "the fade's end, then the title's store as it is built";
}

TEST_F(StageSelectTest, LevelStartsTakeOnlyLevelsOfTheGame) {
    EnterStage(DIFFICULTY_NORMAL);
    game()->SetGameMode(GAME_MODE_STAGE);
    // Valid levels are 0 to 49, so -1 and 50 are the nearest values outside. A start turns touches
    // off, so touches still on show that none began.
    for (int level : {-1, 50, 1000}) Ui()->gotoLevelSelect(level);
    EXPECT_TRUE(TouchesOn());
    // Calls the button's handler directly, without a touch; the level comes from the button passed
    // in.
    Ui()->btnLevelSelect(Button(33));
    EXPECT_EQ(game()->GetCurrentLevel(), 33);
    EXPECT_EQ(game()->GetGameMode(), GAME_MODE_STAGE);
    EXPECT_EQ(CDBManager::GetSingleton()->GetSaveData(SAVE_SLOT_DIFFICULTY), DIFFICULTY_NORMAL);
    FinishFade();
    EXPECT_NE(Running<CGameScene>(), nullptr);
}

// A boss level stays silent until its boss starts the fight.
TEST_F(StageSelectTest, LeavingForTheGameStopsTheSelectionsMusic) {
    // Level 3 is an ordinary level and 9 the boss of world 1, so music is expected to play in the
    // first round and not in the second.
    for (const int level : {3, 9}) {
        SCOPED_TRACE(level);
        EnterStage(DIFFICULTY_NORMAL);
        const std::string selection = audio().currentMusic();
        // The later comparison means something only if the selection was playing a track to begin
        // with.
        ASSERT_FALSE(selection.empty());
        game()->SetGameMode(GAME_MODE_STAGE);
        Ui()->gotoLevelSelect(level);
        FinishFade();
        ASSERT_NE(Running<CGameScene>(), nullptr);
        frames(2);
        EXPECT_NE(audio().currentMusic(), selection);
        EXPECT_EQ(audio().isMusicPlaying(), level == 3);
    }
}

namespace {
// The comparisons are strict, so boxes that merely share an edge do not overlap: 0 to 150 and 150
// to 300 are apart, as 150 < 150 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}
}  // namespace

// A page's ten buttons stand in three columns, evenly spaced down each, the outer two side by
// side in rows; none overlaps another, all lie on the page under its header, and every page
// repeats the first one a page further on.
TEST_F(StageSelectTest, TheLevelButtonsOfAPageStandInThreeEvenColumns) {
    EnterStage();
    OpenWorld(0);
    const engine::Rect line = HeaderBox(kHeaderLine);
    // The map sorts by left edge, so the columns come out from left to right. Keys match exactly:
    // a button even slightly out of line would make a fourth column and fail the size check.
    std::map<float, std::vector<float>> tops;  // by left edge
    for (int k = 0; k < 10; ++k) {
        const engine::Rect r = Button(k)->boundingBox();
        tops[r.minX()].push_back(r.maxY());
        EXPECT_GE(r.minX(), 0) << k;
        EXPECT_LE(r.maxX(), 640) << k;
        EXPECT_GE(r.minY(), 0) << k;
        EXPECT_LT(r.maxY(), line.minY()) << k;
        // Comparing with earlier buttons only covers each pair once, 45 pairs for ten buttons.
        for (int other = 0; other < k; ++other)
            EXPECT_FALSE(Overlap(r, Button(other)->boundingBox())) << k << " over " << other;
    }
    ASSERT_EQ(tops.size(), 3u);
    std::vector<std::vector<float>> columns;
    for (auto& [x, column] : tops) {
        std::sort(column.begin(), column.end(), std::greater<float>());
        // Every further gap is held against the first. Starting at 2 also keeps column[1] from
        // being read in a column with a single button.
        for (std::size_t i = 2; i < column.size(); ++i)
            EXPECT_FLOAT_EQ(column[i - 1] - column[i], column[0] - column[1]) << "column at " << x << ", row " << i;
        columns.push_back(column);
    }
    // Equal lists mean equal counts as well as equal heights; with four in the middle, the ten
    // buttons split 3, 4, 3.
    EXPECT_EQ(columns[0], columns[2]) << "the outer columns pair up in rows";
    EXPECT_EQ(columns[1].size(), 4u);
    for (int level = 10; level < 50; ++level) {
        // Boxes are measured on the strip, so the open page does not matter. Level 37 must stand
        // where level 7 does, moved right by 3 * 640 = 1920.
        const engine::Vec2 first = Button(level % 10)->boundingBox().origin;
        EXPECT_EQ(Button(level)->boundingBox().origin, first + engine::Vec2(640.0f * (level / 10), 0)) << level;
    }
}

// The header: the rule centred across the page with the words standing on it and the page
// dots beside them, the score under it; the page arrows at the two screen edges at one
// height; the difficulty toggles in an evenly spaced row with the back button after them.
TEST_F(StageSelectTest, TheLevelPagesHeaderArrowsAndTogglesLineUp) {
    EnterStage();
    OpenWorld(0);
    const engine::Rect line = HeaderBox(kHeaderLine), stage = HeaderBox(0), name = HeaderBox(1);
    // Equal margins at both sides of the 640-point page.
    EXPECT_FLOAT_EQ(line.minX(), 640 - line.maxX()) << "centred";
    EXPECT_FLOAT_EQ(stage.minY(), line.maxY()) << "on the rule";
    EXPECT_FLOAT_EQ(name.minY(), line.maxY()) << "on the rule";
    EXPECT_LE(stage.maxX(), name.minX());
    for (int dot = 0; dot < 5; ++dot) {
        const engine::Rect r = HeaderBox(CStageUILayer::kSlotFirstPageDot + dot);
        EXPECT_GE(r.minX(), name.maxX()) << dot;
        EXPECT_LE(r.maxX(), line.maxX()) << dot;
        EXPECT_GT(r.minY(), line.maxY()) << dot;
    }
    // The y axis points up, so lying under the rule means a top no higher than the rule's bottom.
    EXPECT_LE(HeaderBox(kScorePicture).maxY(), line.minY());
    EXPECT_LE(Ui()->getChildByTag(CStageUILayer::kTagPageScore)->boundingBox().maxY(), line.minY());

    const engine::Rect left = UiMenu(CStageUILayer::kTagArrowMenu)->getChildByTag(0)->boundingBox();
    const engine::Rect right = UiMenu(CStageUILayer::kTagArrowMenu)->getChildByTag(1)->boundingBox();
    EXPECT_EQ(left.minX(), 0);
    EXPECT_EQ(right.maxX(), 640);
    EXPECT_EQ(left.origin.y, right.origin.y);

    const engine::Rect back =
        UiMenu(CStageUILayer::kTagDifficultyMenu)->getChildByTag(CStageUILayer::kTagBackItem)->boundingBox();
    // The first two toggles set the step; the real test of even spacing is the third.
    const float step = Toggle(1)->boundingBox().minX() - Toggle(0)->boundingBox().minX();
    for (int t = 0; t < 3; ++t) {
        const engine::Rect r = Toggle(t)->boundingBox();
        EXPECT_EQ(r.maxY(), Toggle(0)->boundingBox().maxY()) << t;
        if (t > 0) {
            EXPECT_FLOAT_EQ(r.minX() - Toggle(t - 1)->boundingBox().minX(), step) << t;
            EXPECT_FALSE(Overlap(r, Toggle(t - 1)->boundingBox())) << t;
        }
        EXPECT_LE(r.maxX(), back.minX()) << t;
        EXPECT_GT(r.minY(), line.maxY()) << t;
    }
    EXPECT_LE(back.maxX(), 640);
    EXPECT_LE(back.maxY(), 960);
}

// The page score reads right-aligned after its picture on the picture's row, whatever its length.
TEST_F(StageSelectTest, ThePageScoreStandsRightAlignedOnItsPicturesRow) {
    // Slots 20 and 29 both belong to page 2, which then shows 1005 while page 0 shows 0: a long
    // and a short score to compare.
    SetSlot(20, 1000);
    SetSlot(29, 5);
    EnterStage();
    const engine::Rect picture = HeaderBox(kScorePicture);
    std::vector<engine::Rect> scores;
    for (const int page : {0, 2}) {
        OpenWorld(page);
        scores.push_back(Ui()->getChildByTag(CStageUILayer::kTagPageScore)->boundingBox());
    }
    // Reads the page opened last, page 2, and stops the test if the two scores would not differ in
    // length.
    ASSERT_EQ(PageScore(), "1005");
    EXPECT_GT(scores[1].size.width, scores[0].size.width);
    for (const engine::Rect& r : scores) {
        EXPECT_EQ(r.maxX(), scores[0].maxX()) << "right-aligned";
        // The right edge is fixed and longer scores grow to the left, so the wide one is the one
        // that could run into the picture.
        EXPECT_GE(r.minX(), picture.maxX());
        // Text and picture may differ in height, so the row is compared by centres, within 2
        // points.
        EXPECT_NEAR(r.midY(), picture.midY(), 2);
    }
}

}  // namespace
