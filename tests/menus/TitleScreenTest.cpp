/*
 * Follows the title screen from entry to the scenes it leads to: credits and gift on arrival, the
 * menu held back by the advertisement, runs started or refused, the sound switch, help and the
 * stage selection. Effects are read from the stored coins, the continue point, the recorded Java
 * calls and sounds, and the scene running after the fade. Layout tests compare boxes and the order
 * of draw commands. The buttons answer only once the advertisement is reported closed, which
 * EnterTitle does.
 */
#include "core/CoinManager.h"
#include "core/GameScene.h"
#include "core/HelpScene.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "tests/menus/MenuFixture.h"

namespace {

JNIEnv* const kEnv = nullptr;
jobject const kSelf = nullptr;

// Heights inside the title buttons, which are centred at x 320 and hang from their tops.
constexpr float kNewGameY = 587 - 30, kContinueY = 472 - 30, kGetCreditsY = 375 - 30, kHelpY = 250 - 30;

class TitleScreenTest : public MenuTest {
protected:
    // Null when another scene is running, which is how a test can tell that the title was left.
    static CMainUILayer* Title() {
        auto* scene = dynamic_cast<CBasicScene*>(director().runningScene());
        return scene ? dynamic_cast<CMainUILayer*>(scene->GetUILayer()) : nullptr;
    }
    static std::string Counter() {
        auto* label = dynamic_cast<engine::Label*>(Title()->getChildByTag(TAG_COIN_LABEL));
        return label ? label->string() : "";
    }
    static bool MenuOn() { return dynamic_cast<engine::Menu*>(Title()->getChildByTag(0))->isEnabled(); }
    static bool StoreShown() { return Title()->GetStoreLayer()->isVisible(); }
    // The title after its fade-in, with the advertisement reported closed.
    void EnterTitle() {
        // The message box, sounds and Java calls caused by entering are cleared last, so a test
        // counts only what its own steps cause. The assertion ends this helper alone; the calling
        // test goes on.
        Enter(SCENE_MENU);
        ASSERT_NE(Title(), nullptr);
        frames(kFadeFrames);
        Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(kEnv, kSelf);
        engine::clearMessageBoxes();
        audio().clear();
        JavaCalls().clear();
    }
};

TEST_F(TitleScreenTest, FirstStartGivesTwoCreditsAndTheDailyGiftOncePerDay) {
    Enter(SCENE_MENU);
    // Two credits and the gift make 3 on the label, while the stored number runs one ahead, at 4.
    EXPECT_EQ(Counter(), "3");
    ASSERT_EQ(engine::pendingMessageBoxes().size(), 1u);
    EXPECT_EQ(engine::pendingMessageBoxes()[0].title, "Gift has arrived.");
    EXPECT_EQ(engine::pendingMessageBoxes()[0].text, "1 Day = 1 Coin");
    EXPECT_EQ(StoredCoin(), 4);
    engine::clearMessageBoxes();

    Enter(SCENE_HELP);
    Enter(SCENE_MENU);
    EXPECT_EQ(Counter(), "3");
    EXPECT_TRUE(engine::pendingMessageBoxes().empty());
}

TEST_F(TitleScreenTest, TheMenuWaitsForTheAdvertisementOnEveryEntry) {
    Enter(SCENE_MENU);
    frames(kFadeFrames);
    EXPECT_FALSE(MenuOn());
    EXPECT_EQ(JavaCallCount("showInterstitial ()V"), 1);
    // The tap aims at help. Waiting out a whole fade gives a wrongly accepted tap time to change
    // the scene before the title is looked for.
    Tap(320, kHelpY);
    frames(kFadeFrames);
    EXPECT_NE(Title(), nullptr) << "a tap while the advertisement is up does nothing";
    Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(kEnv, kSelf);
    EXPECT_TRUE(MenuOn());
}

// Continue starts at the stored point, as 23 gives level 23, while a point that names no level,
// such as 77 or -3, falls back to level 0. The point itself stays as it was in all cases.
TEST_F(TitleScreenTest, NewGameAndContinueSpendOneCreditEach) {
    struct Case {
        const char* name;
        float y;
        int continuePoint;
        int level;
    } const cases[] = {
        {"new game", kNewGameY, 0, 0},
        {"continue", kContinueY, 23, 23},
        {"continue from a point of no level", kContinueY, 77, 0},
        {"continue from a negative point", kContinueY, -3, 0},
        {"continue without a point", kContinueY, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings::shared().setInt("tandrelCoinNumber", 10);
        // New game is run with point 0 only, since with a point stored it would ask first.
        CCoinManager::GetSingleton()->setCurrentStage(c.continuePoint);
        EnterTitle();
        // Read after entering, because the daily gift may come on top: 10 stored becomes 11, the
        // run leaves 10, and the label, one behind, reads 11 - 2 = 9.
        const int coins = StoredCoin();
        game()->SetLeveLDifficulty(DIFFICULTY_NORMAL);
        Tap(320, c.y);
        EXPECT_EQ(StoredCoin(), coins - 1);
        EXPECT_EQ(Counter(), std::to_string(coins - 2));
        EXPECT_EQ(game()->GetGameMode(), GAME_MODE_ONE_COIN);
        EXPECT_EQ(game()->GetCurrentLevel(), c.level);
        EXPECT_EQ(CDBManager::GetSingleton()->GetSaveData(SAVE_SLOT_DIFFICULTY), DIFFICULTY_NORMAL);
        EXPECT_EQ(CCoinManager::GetSingleton()->getCurrentStage(), c.continuePoint);
        EXPECT_EQ(ButtonSounds(), 1);
        FinishFade();
        EXPECT_NE(Running<CGameScene>(), nullptr);
        EXPECT_EQ(game()->GetCurrentLevel(), c.level);
    }
}

// A boss level stays silent until its boss starts the fight.
TEST_F(TitleScreenTest, StartingARunStopsTheTitleMusic) {
    for (const int continuePoint : {0, 19}) {
        SCOPED_TRACE(continuePoint);
        engine::Settings::shared().setInt("tandrelCoinNumber", 10);
        CCoinManager::GetSingleton()->setCurrentStage(continuePoint);
        EnterTitle();
        const std::string title = audio().currentMusic();
        // Without this, a silent title would let the comparison below pass although no music was
        // stopped.
        ASSERT_FALSE(title.empty());
        Tap(320, kContinueY);
        FinishFade();
        ASSERT_NE(Running<CGameScene>(), nullptr);
        frames(2);
        EXPECT_NE(audio().currentMusic(), title);
        EXPECT_EQ(audio().isMusicPlaying(), continuePoint == 0);
    }
}

TEST_F(TitleScreenTest, WithoutCreditsBothStartsAskForMoreAndSpendNothing) {
    engine::Settings::shared().setInt("tandrelCoinNumber", 1);
    CCoinManager::GetSingleton()->setCurrentStage(5);
    EnterTitle();
    EXPECT_EQ(Counter(), "1") << "the daily gift";
    // The gift has just added a credit, so the stock is put back to 1, which means none, and the
    // label is refreshed by hand.
    engine::Settings::shared().setInt("tandrelCoinNumber", 1);
    Title()->setCoinStringLabel();
    EXPECT_EQ(Counter(), "0");
    // Continue point 5 is set throughout, yet new game must report the shortage instead of asking
    // about the point: the credits are checked first.
    for (float y : {kNewGameY, kContinueY}) {
        JavaCalls().clear();
        // The alert pauses the director, so it is resumed before each tap and the check below
        // speaks for this button alone.
        director().resume();
        Tap(320, y);
        EXPECT_EQ(JavaCalls(), std::vector<std::string>{"openShortageCoinAlert ()V"});
        EXPECT_TRUE(director().isPaused());
        EXPECT_EQ(StoredCoin(), 1);
        EXPECT_TRUE(TouchesOn()) << "no fade";
    }
    // Help, the store and the sound still work.
    director().resume();
    Tap(320, kGetCreditsY);
    EXPECT_TRUE(StoreShown());
}

TEST_F(TitleScreenTest, NewGameOverAContinuePointAsksFirstAndKeepsThePoint) {
    CCoinManager::GetSingleton()->setCurrentStage(7);
    EnterTitle();
    const int coins = StoredCoin();
    Tap(320, kNewGameY);
    EXPECT_EQ(JavaCalls(), std::vector<std::string>{"openCautionAlert ()V"});
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(StoredCoin(), coins);

    // The activity's yes resumes the director, and only now is the credit taken and the fade
    // begun.
    Java_org_quillon_Tandrellite_TandrelLite_openGameStart(kEnv, kSelf);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(StoredCoin(), coins - 1);
    FinishFade();
    ASSERT_NE(Running<CGameScene>(), nullptr);
    EXPECT_EQ(game()->GetCurrentLevel(), 0);
    EXPECT_EQ(CCoinManager::GetSingleton()->getCurrentStage(), 7);
}

TEST_F(TitleScreenTest, SoundToggleMutesAndShowsTheStoredSetting) {
    game()->SetSoundMute(0);
    EnterTitle();
    // Tag 4 of the menu is the sound switch: index 0 means sound on, 1 means muted.
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(Title()->getChildByTag(0)->getChildByTag(4));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    Tap(520, 932 - 20);
    EXPECT_EQ(game()->GetSoundMute(), 1);
    EXPECT_EQ(CDBManager::GetSingleton()->GetSaveData(SAVE_SLOT_SOUND_MUTE), 1);
    EXPECT_EQ(ButtonSounds(), 0);

    Enter(SCENE_HELP);
    EnterTitle();
    // The title has been built again, so the switch is looked up again; the old pointer belongs to
    // the menu that was left.
    toggle = dynamic_cast<engine::MenuItemToggle*>(Title()->getChildByTag(0)->getChildByTag(4));
    EXPECT_EQ(toggle->selectedIndex(), 1u);
    Tap(520, 932 - 20);
    EXPECT_EQ(game()->GetSoundMute(), 0);
}

TEST_F(TitleScreenTest, HelpFadesToTheHelpScreenAndItsBackButtonReturns) {
    EnterTitle();
    Tap(320, kHelpY);
    EXPECT_EQ(ButtonSounds(), 1);
    // Touches go off with the tap, so a second one cannot start another change during the fade.
    EXPECT_FALSE(TouchesOn());
    FinishFade();
    ASSERT_NE(Running<CHelpScene>(), nullptr);
    frames(kFadeFrames);
    audio().clear();
    Tap(560, 920);
    EXPECT_EQ(ButtonSounds(), 1);
    FinishFade();
    EXPECT_NE(Running<CMenuScene>(), nullptr);
}

// The four buttons stand one under another, centred across the screen, reading from the top
// new game, continue, get credits, help; the sound switch sits in the top-right corner
// clear of them.
TEST_F(TitleScreenTest, TheButtonsStandCentredInTheirOrderWithTheSoundSwitchTopRight) {
    EnterTitle();
    const engine::Node* menu = Title()->getChildByTag(0);
    const int fromTop[] = {0, 1, 3, 2};  // tags: new game, continue, help, get credits
    engine::Rect above;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(fromTop[i]);
        const engine::Rect r = menu->getChildByTag(fromTop[i])->boundingBox();  // design points
        EXPECT_GT(r.size.width, 0);
        // Equal margins: a button from 220 to 420 passes, since 640 - 420 = 220.
        EXPECT_FLOAT_EQ(r.minX(), 640 - r.maxX()) << "centred";
        EXPECT_GE(r.minY(), 0);
        if (i > 0) {
            EXPECT_LE(r.maxY(), above.minY()) << "under the one before";
        }
        above = r;
    }
    const engine::Rect sound = menu->getChildByTag(4)->boundingBox();
    const engine::Rect newGame = menu->getChildByTag(0)->boundingBox();
    // Clearing new game both to the right and above keeps the switch off the lower buttons too.
    EXPECT_GE(sound.minX(), newGame.maxX());
    EXPECT_LE(sound.maxX(), 640);
    EXPECT_GE(sound.minY(), newGame.maxY());
    EXPECT_LE(sound.maxY(), 960);
    // The switch's bottom edge must lie within two of its own heights from the screen's top; for a
    // height of 40 that is above 880.
    EXPECT_GT(sound.minY(), 960 - 2 * sound.size.height) << "at the top";
}

// The count reads "x N" beside the coin: its digits stand on the x's bottom row, start
// just after it and stay within the coin's height.
TEST_F(TitleScreenTest, TheCreditCountSitsOnTheLineOfItsTimesSignBesideTheCoin) {
    EnterTitle();
    std::vector<engine::Rect> pictures;  // the coin, then the x
    // Relies on the order of the children, the coin before the x. The count is a label and must
    // not be picked up, which the size of 2 confirms.
    for (engine::Node* child : Title()->children())
        if (dynamic_cast<engine::Sprite*>(child) != nullptr) pictures.push_back(child->boundingBox());
    ASSERT_EQ(pictures.size(), 2u);
    const engine::Rect coin = pictures[0], times = pictures[1];
    const engine::Rect count = Title()->getChildByTag(TAG_COIN_LABEL)->boundingBox();
    // One digit makes the label one glyph wide, so ten times its width must equal the whole strip;
    // a second digit would break that sum.
    ASSERT_EQ(Counter().size(), 1u);
    // One glyph of the digit strip (ten digits side by side), whole.
    const engine::Texture* digits =
        dynamic_cast<engine::LabelAtlas*>(Title()->getChildByTag(TAG_COIN_LABEL))->texture();
    ASSERT_NE(digits, nullptr);
    EXPECT_FLOAT_EQ(count.size.width * 10, digits->contentSize().width);
    EXPECT_FLOAT_EQ(count.size.height, digits->contentSize().height);
    EXPECT_FLOAT_EQ(count.minY(), times.minY()) << "on the x's bottom row";
    EXPECT_LE(coin.maxX(), times.minX());
    EXPECT_LE(times.maxX(), count.minX());
    EXPECT_LT(count.minX() - times.maxX(), 8) << "the x and the count read as one";
    EXPECT_GE(count.minY(), coin.minY());
    EXPECT_LE(count.maxY(), coin.maxY());
    EXPECT_GE(times.minY(), coin.minY());
    EXPECT_LE(times.maxY(), coin.maxY());
}

// From the back to the front: the background, the emblem centred above the buttons, the
// buttons and the count; an open store's shade over all of the title, its heading and packs
// over the shade.
TEST_F(TitleScreenTest, TheTitleDrawsBackgroundEmblemButtonsAndTheOpenStoreOverThem) {
    EnterTitle();
    Tap(320, kGetCreditsY);
    ASSERT_TRUE(StoreShown());
    frames(1);
    const auto& commands = director().renderContext().commands();
    // The first and last draw commands of a node and what it holds.
    auto span = [&commands](const engine::Node* node) {
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(commands.size()); ++i) {
            // Walks from the node that issued the command up through its parents, so a button's
            // command also counts for the menu holding it. Commands 4, 5 and 7 under a node give 4
            // and 7; a node that drew nothing gives -1 twice.
            for (const engine::Node* n = commands[i].node; n != nullptr; n = n->parent()) {
                if (n != node) continue;
                if (first < 0) first = i;
                last = i;
                break;
            }
        }
        return std::make_pair(first, last);
    };
    const engine::Node* view = dynamic_cast<CBasicScene*>(director().runningScene())->GetViewLayer();
    const engine::Node *background = nullptr, *emblem = nullptr;
    for (const engine::Node* child : view->children()) {
        (child->contentSize().width == 640 && child->contentSize().height == 960 ? background : emblem) = child;
    }
    ASSERT_NE(background, nullptr);
    ASSERT_NE(emblem, nullptr);
    const engine::Rect e = emblem->boundingBox();  // the layer's origin is the screen's centre
    EXPECT_FLOAT_EQ(e.minX(), -e.maxX()) << "centred";
    // Adding 480, half the screen's height, turns the emblem's centre-based y into the design
    // points of the buttons: a bottom edge at 120 becomes 600, above new game's top at 587.
    EXPECT_GT(e.minY() + 480, Title()->getChildByTag(0)->getChildByTag(0)->boundingBox().maxY()) << "above new game";

    const CStoreLayer* store = Title()->GetStoreLayer();
    const engine::Node *shade = nullptr, *heading = nullptr;
    for (const engine::Node* child : store->children()) {
        if (dynamic_cast<const engine::ColorLayer*>(child) != nullptr) shade = child;
        if (dynamic_cast<const engine::Sprite*>(child) != nullptr) heading = child;
    }
    ASSERT_NE(shade, nullptr);
    ASSERT_NE(heading, nullptr);
    const std::pair<const char*, const engine::Node*> backToFront[] = {
        {"background", background},
        {"emblem", emblem},
        {"buttons", Title()->getChildByTag(0)},
        {"count", Title()->getChildByTag(TAG_COIN_LABEL)},
        {"shade", shade},
        {"store heading", heading},
        {"packs", store->getChildByTag(CStoreLayer::kTagMenu)},
    };
    // Comparing neighbours is enough: the whole span of one entry must come after the whole span
    // of the entry before, so the order carries through the list.
    for (std::size_t i = 1; i < std::size(backToFront); ++i) {
        const auto below = span(backToFront[i - 1].second), over = span(backToFront[i].second);
        // Needed before the comparison: a node that drew nothing ends at -1, and whatever is drawn
        // next would count as lying over it.
        ASSERT_GE(below.first, 0) << backToFront[i - 1].first << " is drawn";
        ASSERT_GE(over.first, 0) << backToFront[i].first << " is drawn";
        EXPECT_GT(over.first, below.second) << backToFront[i].first << " over " << backToFront[i - 1].first;
    }
}

// The help screen's back button stands where the stage selection's does.
TEST_F(TitleScreenTest, HelpsBackButtonStandsWhereTheStageSelectionsDoes) {
    // Two opposite corners are carried to window points, because the two buttons hang under
    // different parents and their own boxes are not in one common space.
    auto onScreen = [](const engine::Node* node) {  // window points
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b =
            node->convertToWorldSpace(engine::Vec2(node->contentSize().width, node->contentSize().height));
        return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    };
    // Looked up at each call, because the running scene changes between the two measurements.
    auto ui = [] { return dynamic_cast<CBasicScene*>(director().runningScene())->GetUILayer(); };
    Enter(SCENE_STAGE);
    const engine::Rect stage =
        onScreen(ui()->getChildByTag(CStageUILayer::kTagDifficultyMenu)->getChildByTag(CStageUILayer::kTagBackItem));
    Enter(SCENE_HELP);
    ASSERT_NE(Running<CHelpScene>(), nullptr);
    const engine::Rect help = onScreen(ui()->getChildByTag(0)->getChildByTag(0));
    // Two empty boxes would be equal as well, so a real width is required first.
    EXPECT_GT(help.size.width, 0);
    EXPECT_EQ(help, stage);
}

TEST_F(TitleScreenTest, StageSelectionCallbackOpensTheStageScene) {
    EnterTitle();
    // Called directly, with no button tapped, and a single frame is enough for the change of
    // scene.
    CMainUILayer::gotoStage();
    frames(1);
    EXPECT_NE(Running<CStageScene>(), nullptr);
}

}  // namespace
