// The play field: its placement and clip per window, the stage result, the banners between
// worlds, the letter bonus, the stage jump, and the countdown's shortage alert.
#include <algorithm>

#include "core/AnimationSprite.h"
#include "core/NativeMethods.h"
#include "engine/Texture.h"
#include "ingame/CounterLayer.h"
#include "ingame/StagePopUpLayer.h"
#include "tests/ingame/InGameFixture.h"

namespace {

// Reads what the play field shows directly from its node tree, so the tests can compare visible
// frames, positions and texts after each step. A picture is found by its tag and its frames are
// its children. The helpers use the found node without checking it, so a tag passed to them must
// belong to an existing picture or label of the current view.
class PlayFieldTest : public InGameTest {
protected:
    // The frame a picture shows: its one visible frame child.
    static int ShownFrame(int tag) {
        const CAnimationSprite* picture = View()->GetAnimationSprite(tag);
        // The tag of a frame child is its frame number. The first visible one is returned, and -1
        // stands for a picture with no frame showing.
        for (engine::Node* frame : picture->children())
            if (frame->isVisible()) return frame->tag();
        return -1;
    }
    // This is the visibility of the picture itself, which is separate from the choice of frame: an
    // empty star is visible and shows frame 0.
    static bool Shown(int tag) { return View()->GetAnimationSprite(tag)->isVisible(); }
    static engine::Vec2 Star(int i) { return View()->GetAnimationSprite(TAG_CLEAR_STAR_1 + i)->position(); }
    // The tag must name an engine::Label, since the result of the cast is used at once.
    static std::string Label(int tag) { return dynamic_cast<engine::Label*>(View()->getChildByTag(tag))->string(); }
};

struct FieldCase {
    const char* name;
    float width, height;
    bool landscape;
    // The field is 672 points square and is scaled to the shorter side of the window.
    float scale;
    float left, top;  // the field's top-left corner, window points from the bottom-left
};

// In portrait the field spans the full width below a strip at the top: at 640x960 it reaches from
// y 912 down to 272. In landscape it fills the height and is centred, which leaves (960 - 640) / 2
// = 160 on the left.
const FieldCase kFields[] = {
    {"Portrait640x960", 640, 960, false, 640 / 672.0f, 0, 960 - 48},
    {"Portrait720x1280", 720, 1280, false, 720 / 672.0f, 0, 1280 - 154},
    {"Landscape960x640", 960, 640, true, 640 / 672.0f, 160, 640},
};

class FieldPlacementTest : public PlayFieldTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldPlacementTest, FieldIsScaledPlacedAndClippedToItsRectangle) {
    const FieldCase& c = GetParam();
    SetSlot(SAVE_SLOT_LANDSCAPE, c.landscape ? 1 : 0);
    SetWindow(c.width, c.height);
    EnterGame();
    EXPECT_FLOAT_EQ(View()->scale(), c.scale);
    // The field's own origin is at its bottom left, so (0, 672) is its top-left corner before
    // scaling.
    const engine::Vec2 topLeft = View()->convertToWorldSpace(engine::Vec2(0, 672));
    EXPECT_NEAR(topLeft.x, c.left, 0.01f);
    EXPECT_NEAR(topLeft.y, c.top, 0.01f);
    const engine::Rect clip = View()->GetClipRect();
    // The clip rectangle is measured from the centre of the window, so half the window is added to
    // compare it with window points. For a left edge of 0 in a 640 wide window its origin x must
    // be -320.
    EXPECT_NEAR(clip.origin.x + c.width / 2, c.left, 0.01f);
    EXPECT_NEAR(clip.origin.y + c.height / 2 + clip.size.height, c.top, 0.01f);
    EXPECT_NEAR(clip.size.width, 672 * c.scale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Windows, FieldPlacementTest, ::testing::ValuesIn(kFields),
                         [](const ::testing::TestParamInfo<FieldCase>& row) { return std::string(row.param.name); });

// Where each picture of the field is drawn, as the box of its frames in field points (origin
// bottom-left, the field 672 square): the banners, the result board and the game-over
// pictures centred across the field, the stars in a row on the board, the letters along the
// bottom, the mark and the life icon at the top left.
TEST_F(PlayFieldTest, EachPictureIsDrawnInItsPlaceOnTheField) {
    EnterGame();
    const struct {
        int tag;
        // A centred picture has its middle at 672 / 2 = 336: the result board runs from 191 to
        // 481, and half their sum is 336. The stars are 44 wide and begin 48 apart, leaving gaps
        // of 4. The medal and the sun share a box that begins below the field at -101.
        float left, bottom, right, top;
    } boxes[] = {
        {TAG_ENDING_BG, 0, 0, 672, 672},        {TAG_ENDING_MEDAL, 178, -101, 494, 215},
        {TAG_ENDING_SUN, 178, -101, 494, 215},  {TAG_ENDING_PICTURE, 0, 0, 672, 218},
        {TAG_ENDING_THANKS, 96, 296, 576, 376}, {TAG_HUD_1P, 5, 629, 61, 657},
        {TAG_HUD_LIFE, 65, 627, 105, 667},      {TAG_HUD_LETTER_S, 0, 0, 44, 44},
        {TAG_HUD_LETTER_N, 48, 0, 92, 44},      {TAG_HUD_LETTER_O, 96, 0, 140, 44},
        {TAG_HUD_LETTER_W, 144, 0, 188, 44},    {TAG_CLEAR_BG, 191, 226, 481, 426},
        {TAG_CLEAR_ALL, 116, 386, 316, 426},    {TAG_CLEAR_STAR_1, 275, 271, 319, 315},
        {TAG_CLEAR_STAR_2, 323, 271, 367, 315}, {TAG_CLEAR_STAR_3, 371, 271, 415, 315},
        {TAG_BANNER_START, 252, 329, 420, 389}, {TAG_BANNER_CON, 140, 392, 532, 452},
        {TAG_BANNER_LET, 234, 334, 438, 384},   {TAG_BANNER_WORLD, 214, 249, 458, 319},
        {TAG_GAME_OVER_1, 136, 350, 536, 440},  {TAG_GAME_OVER_2, 186, 250, 486, 310},
    };
    for (const auto& b : boxes) {
        const CAnimationSprite* picture = View()->GetAnimationSprite(b.tag);
        ASSERT_NE(picture, nullptr) << b.tag;
        // A picture without frames would let the inner loop pass without comparing anything.
        ASSERT_FALSE(picture->children().empty()) << b.tag;
        // Every frame of a picture must fill the same box, otherwise the picture would jump when
        // its animation changes frames.
        for (const engine::Node* frame : picture->children()) {
            const engine::Rect box = frame->boundingBox();
            // A frame's box is relative to the picture, so the picture's position is added to get
            // field points.
            const engine::Vec2 at = picture->position() + box.origin;
            EXPECT_EQ(at, engine::Vec2(b.left, b.bottom)) << b.tag << " frame " << frame->tag();
            EXPECT_EQ(at + engine::Vec2(box.size.width, box.size.height), engine::Vec2(b.right, b.top))
                << b.tag << " frame " << frame->tag();
        }
    }
}

// The black cover hides the stage, its labels, the mark, the life icon and the letters; the
// result, the banners and the game-over pictures stay over it. The ending is drawn back to
// front: its background, the medal, the sun rising in front of it, the picture, the thanks.
TEST_F(PlayFieldTest, TheCoverHidesThePlayButNotTheMessagesAndTheEndingIsDrawnBackToFront) {
    EnterGame();
    const std::vector<engine::Node*>& drawn = View()->children();  // in drawing order
    // Gives the index of a node among the view's children. A larger index is drawn later and
    // therefore lies over the smaller ones.
    auto place = [&](int tag) {
        return std::find(drawn.begin(), drawn.end(), View()->getChildByTag(tag)) - drawn.begin();
    };
    const auto cover = place(TAG_BLACK_COVER);
    const int hidden[] = {TAG_HUD_1P,       TAG_HUD_LIFE,     TAG_HUD_LETTER_S, TAG_HUD_LETTER_N,
                          TAG_HUD_LETTER_O, TAG_HUD_LETTER_W, FONT_SCORE,       FONT_LIFE};
    for (int tag : hidden) EXPECT_LT(place(tag), cover) << tag;
    const int over[] = {TAG_CLEAR_BG,     TAG_CLEAR_ALL,    TAG_CLEAR_STAR_1, TAG_CLEAR_STAR_2,
                        TAG_CLEAR_STAR_3, TAG_BANNER_START, TAG_BANNER_CON,   TAG_BANNER_LET,
                        TAG_BANNER_WORLD, TAG_GAME_OVER_1,  TAG_GAME_OVER_2,  FONT_RESULT};
    for (int tag : over) EXPECT_GT(place(tag), cover) << tag;
    EXPECT_GT(place(TAG_CLEAR_STAR_1), place(TAG_CLEAR_BG)) << "the stars on the board";
    const int ending[] = {TAG_ENDING_BG, TAG_ENDING_MEDAL, TAG_ENDING_SUN, TAG_ENDING_PICTURE, TAG_ENDING_THANKS};
    // Comparing neighbours is enough, because the order of the whole row follows from the order of
    // each pair.
    for (std::size_t i = 1; i < std::size(ending); ++i) EXPECT_LT(place(ending[i - 1]), place(ending[i])) << i;
    EXPECT_LT(place(TAG_ENDING_THANKS), place(TAG_HUD_1P)) << "the ending lies under the stage";
}

TEST_F(PlayFieldTest, ResultShowsFullHalfAndEmptyStarsAndTheOneKillBadge) {
    EnterGame();
    const struct {
        // Each star stands for two halves, and star i shows what is left after 2 * i halves,
        // limited to the range 0 to 2. For 5 that leaves 5, 3 and 1, so the frames are 2, 2 and 1.
        // The value 7 still gives three full stars.
        int halfStars;
        bool oneKill;
        int frames[3];
    } cases[] = {{7, true, {2, 2, 2}},  {6, false, {2, 2, 2}}, {5, false, {2, 2, 1}}, {4, false, {2, 2, 0}},
                 {3, false, {2, 1, 0}}, {2, false, {2, 0, 0}}, {1, false, {1, 0, 0}}, {0, true, {0, 0, 0}}};
    // The same view is used for all rows, so each result has to replace the frames and the badge
    // left by the row before.
    for (const auto& c : cases) {
        View()->ShowResult(1230, c.halfStars, c.oneKill);
        EXPECT_TRUE(Shown(TAG_CLEAR_BG));
        EXPECT_EQ(Shown(TAG_CLEAR_ALL), c.oneKill);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(Shown(TAG_CLEAR_STAR_1 + i)) << "an empty star shows too";
            EXPECT_EQ(ShownFrame(TAG_CLEAR_STAR_1 + i), c.frames[i]) << c.halfStars << " " << i;
        }
        // The three in a row, evenly spaced.
        const engine::Vec2 star[] = {Star(0), Star(1), Star(2)};
        EXPECT_EQ(star[0].y, star[1].y);
        EXPECT_EQ(star[2].y, star[1].y);
        EXPECT_GT(star[1].x, star[0].x);
        // Equal gaps are compared instead of fixed coordinates, which belong to the placement
        // test.
        EXPECT_EQ(star[1].x - star[0].x, star[2].x - star[1].x);
        EXPECT_EQ(Label(FONT_RESULT), "1230");
        EXPECT_TRUE(View()->getChildByTag(FONT_RESULT)->isVisible());
        View()->CloseResult();
        for (int tag : {TAG_CLEAR_BG, TAG_CLEAR_ALL, TAG_CLEAR_STAR_1, TAG_CLEAR_STAR_2, TAG_CLEAR_STAR_3})
            EXPECT_FALSE(Shown(tag));
        EXPECT_FALSE(View()->getChildByTag(FONT_RESULT)->isVisible());
    }
}

TEST_F(PlayFieldTest, EyeCatchShowsTheCoverAndTheNextWorldsBanner) {
    EnterGame();
    const struct {
        // Levels count from 0, so 9 ends the first ten. The expected frame is level / 10, limited
        // to 3: 12 and 19 both give 1, while 49 would give 4 and stays at 3.
        int level;
        int frame;
    } cases[] = {{9, 0}, {19, 1}, {12, 1}, {39, 3}, {49, 3}, {29, 2}};
    for (const auto& c : cases) {
        View()->ShowEyeCatch(c.level);
        EXPECT_TRUE(View()->getChildByTag(TAG_BLACK_COVER)->isVisible());
        for (int tag : {TAG_BANNER_CON, TAG_BANNER_LET, TAG_BANNER_WORLD}) EXPECT_TRUE(Shown(tag));
        EXPECT_EQ(ShownFrame(TAG_BANNER_WORLD), c.frame) << c.level;
    }
    // A search that may only match at position 0 is a prefix test, so whatever follows the method
    // name in the recorded call does not matter.
    EXPECT_TRUE(std::any_of(JavaCalls().begin(), JavaCalls().end(),
                            [](const std::string& call) { return call.rfind("showBannerAD", 0) == 0; }));
}

// Between levels the last stage's pictures are let go, before the next level loads its own.
TEST_F(PlayFieldTest, EyeCatchLetsTheLastStagesPicturesGo) {
    EnterGame();
    frames(1);
    // The cache must hold something first, or the count of 0 below would prove nothing.
    ASSERT_GT(engine::TextureCache::shared().count(), 0u);
    View()->ShowEyeCatch(9);
    EXPECT_EQ(engine::TextureCache::shared().count(), 0u);
}

TEST_F(PlayFieldTest, AllFourLettersGiveALifeWhileTheLettersBlinkForOneSecond) {
    EnterGame();
    // Two letters that are not neighbours are set first, which shows that each letter appears on
    // its own and that an incomplete set gives no bonus.
    game()->SetSnowAlphabet(ALPHABET_S, true);
    game()->SetSnowAlphabet(ALPHABET_O, true);
    frames(1);
    EXPECT_TRUE(Shown(TAG_HUD_LETTER_S));
    EXPECT_FALSE(Shown(TAG_HUD_LETTER_N));
    // Earlier sounds are dropped, so the count below covers only what completing the word plays.
    audio().clear();
    game()->SetSnowAlphabet(ALPHABET_N, true);
    game()->SetSnowAlphabet(ALPHABET_W, true);
    frames(1);
    EXPECT_TRUE(game()->GetSnowBounsEvent());
    EXPECT_EQ(game()->GetPlayerLife(), 3);
    EXPECT_EQ(Label(FONT_LIFE), "3");
    EXPECT_EQ(AudioCalls("playEffect").size(), 2u);  // the life and the bonus
    // The time is taken once the bonus is running and compared without a tolerance, because the
    // clock must not move at all during the blinking.
    const float time = game()->GetStageTime();
    frames(6);
    EXPECT_EQ(ShownFrame(TAG_HUD_LETTER_W), 1);  // blinking
    EXPECT_EQ(game()->GetStageTime(), time);     // the game waits
    // Seven steps have run since the last letter was set: the one that started the bonus and the
    // six after it.
    int steps = 7;
    // The limit of 100 makes a bonus that never ends fail the checks below instead of hanging the
    // test.
    while (game()->GetSnowBounsEvent() && steps < 100) {
        frames(1);
        ++steps;
    }
    // The first step that has gathered 1.0 s after the start (60 steps of 1/60 s, or one more
    // where the single-precision sum falls a hair short).
    EXPECT_GE(steps - 1, 60);
    EXPECT_LE(steps - 1, 61);
    EXPECT_FALSE(game()->GetSnowBounsEvent());
    EXPECT_FALSE(game()->GetSnowAlphabet(ALPHABET_S));
    EXPECT_EQ(ShownFrame(TAG_HUD_LETTER_W), 0);
    // The bonus ends with the letters back on their plain frame, and they disappear only with the
    // following step.
    frames(1);
    EXPECT_FALSE(Shown(TAG_HUD_LETTER_S));
}

TEST_F(PlayFieldTest, LetterBonusAtNineLivesKeepsNineAndStillPlaysItsSound) {
    EnterGame();
    // Nine is the most lives a player can hold, so the bonus has no life to give here.
    game()->SetPlayerLife(9);
    audio().clear();
    // The four letters have consecutive values from S to W, so the loop completes the word.
    for (int letter = ALPHABET_S; letter <= ALPHABET_W; ++letter)
        game()->SetSnowAlphabet(static_cast<enAlphabet>(letter), true);
    frames(1);
    EXPECT_EQ(game()->GetPlayerLife(), 9);
    // The whole list is compared: one sound for the bonus and none for a life, where the test
    // above counts two.
    EXPECT_EQ(AudioCalls("playEffect"), std::vector<std::string>{"playEffect Sounds/fx_bonus_00_01.wav"});
}

TEST_F(PlayFieldTest, StageJumpReloadsBehindThePopUpAndClearsTheStageClearFlag) {
    EnterGame(4);
    Scene()->AddPopUp(POPUP_STAGE);
    auto* jump = dynamic_cast<CStagePopUpLayer*>(Scene()->GetPopUpLayer());
    ASSERT_NE(jump, nullptr);
    // The carried power and the clear flag are set beforehand, so that finding them false
    // afterwards shows the jump reset them.
    CDBManager::GetSingleton()->m_sCarryData.bPower = true;
    game()->SetStateClear(true);  // the stage before had just been cleared
    engine::Node* entry = engine::Node::create();
    // An entry's tag is its level plus one, so tag 8 asks for level 7.
    entry->setTag(8);
    jump->stage(entry);
    EXPECT_EQ(game()->GetCurrentLevel(), 7);
    EXPECT_FALSE(game()->GetStateClear());
    EXPECT_FALSE(CDBManager::GetSingleton()->m_sCarryData.bPower);
    // Map nodes are tagged by level too, so this finds the newly loaded map and not that of level
    // 4.
    EXPECT_NE(View()->getChildByTag(CMapManager::TAG_MAP_NODE + 7), nullptr);
    EXPECT_GT(CObjectManager::GetSingleton()->GetEffect()->count(), 0u);  // the player's appearance
    EXPECT_EQ(Scene()->GetPopUpLayer(), jump);
    jump->stage(entry);  // the level now loaded: close
    EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr);
    // One step after closing shows that the loaded level stays in place once play goes on.
    frames(1);
    EXPECT_EQ(game()->GetCurrentLevel(), 7);
}

TEST_F(PlayFieldTest, StageJumpListsTheFiftyLevelsInRowsOfTenOnTheScreen) {
    EnterGame();
    Scene()->AddPopUp(POPUP_STAGE);
    engine::Node* jump = Scene()->GetPopUpLayer();
    ASSERT_NE(jump, nullptr);
    engine::Node* menu = nullptr;
    for (engine::Node* child : jump->children())
        if (dynamic_cast<engine::Menu*>(child) != nullptr) menu = child;
    ASSERT_NE(menu, nullptr);
    const engine::Size win = director().winSize();
    // Entry positions are relative to the menu and are converted to window points, so they can be
    // compared with the window's rectangle below.
    auto at = [menu](int level) { return menu->convertToWorldSpace(menu->getChildByTag(level + 1)->position()); };
    // The spacing is measured from the first entry to its right and lower neighbours, so the test
    // demands an even grid without fixing its size. Level 23 must then lie 3 steps across and 2
    // down.
    const engine::Vec2 first = at(0), step(at(1).x - first.x, at(10).y - first.y);
    EXPECT_GT(step.x, 0);
    EXPECT_LT(step.y, 0);
    for (int level = 0; level < kLevelCount; ++level) {
        const auto* entry = dynamic_cast<engine::MenuItemLabel*>(menu->getChildByTag(level + 1));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->label()->string(), std::to_string(level + 1));
        const engine::Vec2 p = at(level);
        EXPECT_TRUE(engine::Rect(0, 0, win.width, win.height).containsPoint(p)) << level;
        EXPECT_NEAR(p.x, first.x + static_cast<float>(level % 10) * step.x, 0.01f) << level;
        EXPECT_NEAR(p.y, first.y + static_cast<float>(level / 10) * step.y, 0.01f) << level;
    }
}

TEST_F(PlayFieldTest, ContinuingWithoutACreditAsksForTheShortageAlertAndTheCountGoesOn) {
    // With two credits a game over opens the countdown; the test after this one starts with a
    // single credit and gets the final picture.
    SetStoredCredits(2);
    EnterGame();
    game()->SetGameOver(true);
    frames(1);
    CCounterLayer* counter = nullptr;
    for (engine::Node* child : View()->children())
        if (auto* c = dynamic_cast<CCounterLayer*>(child)) counter = c;
    ASSERT_NE(counter, nullptr);
    SetStoredCredits(1);  // spent elsewhere meanwhile
    counter->ReStart(nullptr);
    EXPECT_TRUE(std::any_of(JavaCalls().begin(), JavaCalls().end(), [](const std::string& call) {
        return call.rfind("openGameOverShortageCoinAlert", 0) == 0;
    }));
    // The refused continue must not take the remaining credit.
    EXPECT_EQ(engine::Settings::shared().getInt("tandrelCoinNumber"), 1);
    auto digits = [counter] { return dynamic_cast<engine::Label*>(counter->getChildByTag(TAG_COUNT_LABEL))->string(); };
    // One count lasts a second; 61 steps of 1/60 s leave one spare for the rounding of the summed
    // step times. Without the hold the label would already have changed.
    frames(61);
    EXPECT_EQ(digits(), "10");  // the alert holds the director and the count
    // The native method is called directly as a function, without a Java environment, and ends the
    // hold of the alert. The same 61 steps then bring the count down by one.
    Java_org_quillon_Tandrellite_TandrelLite_resumeGame(nullptr, nullptr);
    frames(61);
    EXPECT_EQ(digits(), "9");
}

TEST_F(PlayFieldTest, TheLastGameOverShowsItsPictureOverTheBlackCover) {
    SetStoredCredits(1);
    EnterGame();
    game()->SetGameOver(true);
    frames(1);
    CAnimationSprite* gameOver = View()->GetAnimationSprite(TAG_GAME_OVER_1);
    ASSERT_NE(gameOver, nullptr);
    EXPECT_TRUE(gameOver->isVisible());
    // Being visible is not enough: the picture's animation must be running as well.
    EXPECT_TRUE(gameOver->GetPlay());
    const engine::Node* cover = View()->getChildByTag(TAG_BLACK_COVER);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isVisible());
}

}  // namespace
