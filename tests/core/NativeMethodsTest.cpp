/*
 * Calls the native methods that the Java activity uses, directly as C++ functions, and checks
 * their effect on the game. They cover purchases, opening and closing the store, starting a game,
 * closing the advertisement and ending the app. Many effects depend on the running scene, so tests
 * run on the title and away from it: title steps are skipped elsewhere, but purchased credits are
 * stored either way. Helpers read the result from the title's nodes, the settings, the audio
 * record and the pending message boxes.
 */
#include <string>
#include <vector>

#include "core/GameScene.h"
#include "core/MenuScene.h"
#include "core/NativeMethods.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "menus/MainUILayer.h"
#include "menus/StoreLayer.h"
#include "tests/core/GameFixture.h"

namespace {

// The activity calls its native methods with its environment and itself; neither is read.
JNIEnv* const kEnv = nullptr;
jobject const kSelf = nullptr;

class NativeMethodsTest : public GameTest {
protected:
    // Gives null when no scene runs or when the running scene's UI layer is not the title's. The
    // helpers below that look up children use the result unchecked, so call them only while the
    // title is running.
    static CMainUILayer* TitleMenu() {
        auto* scene = dynamic_cast<CBasicScene*>(director().runningScene());
        return scene ? dynamic_cast<CMainUILayer*>(scene->GetUILayer()) : nullptr;
    }
    static bool StoreShown() {
        engine::Node* store = TitleMenu()->getChildByTag(TAG_STORE_LAYER);
        return store != nullptr && store->isVisible();
    }
    static bool TitleMenuEnabled() {
        auto* menu = dynamic_cast<engine::Menu*>(TitleMenu()->getChildByTag(0));
        return menu != nullptr && menu->isEnabled();
    }
    static std::string Counter() {
        auto* label = dynamic_cast<engine::Label*>(TitleMenu()->getChildByTag(TAG_COIN_LABEL));
        return label ? label->string() : "";
    }
    static int StoredCoin() { return engine::Settings::shared().getInt("tandrelCoinNumber"); }
    // Counts the button sound among the recorded effects. EnterTitle clears the record, so sounds
    // from building the title are not included.
    static int ButtonSounds() {
        int count = 0;
        for (const engine::AudioCall& call : audio().calls())
            count += call.name == "playEffect" && call.path == "Sounds/fx_button_00_01.wav";
        return count;
    }
    // An assertion inside a helper ends only the helper, not the test that called it. Boxes and
    // sounds are cleared last, so a test sees only what it causes itself.
    void EnterTitle() {
        Enter(SCENE_MENU);
        ASSERT_NE(TitleMenu(), nullptr);
        engine::clearMessageBoxes();  // the daily gift
        audio().clear();
    }
    // The size is asserted first because reading element 0 of an empty list would be undefined.
    static void ExpectOnlyBox(const char* title, const char* text) {
        ASSERT_EQ(engine::pendingMessageBoxes().size(), 1u);
        EXPECT_EQ(engine::pendingMessageBoxes()[0].title, title);
        EXPECT_EQ(engine::pendingMessageBoxes()[0].text, text);
    }
};

// One purchase callback with the credits it must add and the price text its message box must show.
struct Pack {
    const char* name;
    jint (*method)(JNIEnv*, jobject);
    int credits;
    const char* price;
};

const Pack kPacks[] = {
    {"getCoin20", &Java_org_quillon_Tandrellite_TandrelLite_getCoin20, 20, "1.99 USD"},
    {"getCoin60", &Java_org_quillon_Tandrellite_TandrelLite_getCoin60, 60, "4.99 USD"},
    {"getCoin150", &Java_org_quillon_Tandrellite_TandrelLite_getCoin150, 150, "9.99 USD"},
    {"getCoin400", &Java_org_quillon_Tandrellite_TandrelLite_getCoin400, 400, "19.99 USD"},
};

TEST_F(NativeMethodsTest, PurchaseOnTheTitleAddsCreditsClosesTheStoreAndRefreshesTheCounter) {
    EnterTitle();
    for (const Pack& pack : kPacks) {
        SCOPED_TRACE(pack.name);
        EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_openStore(kEnv, kSelf), 0);
        ASSERT_TRUE(StoreShown());
        // The packs are bought one after another on the same title and the credits add up, so each
        // round measures from its own starting value.
        const int before = StoredCoin();
        engine::clearMessageBoxes();

        EXPECT_EQ(pack.method(kEnv, kSelf), 0);

        EXPECT_EQ(StoredCoin(), before + pack.credits);
        ExpectOnlyBox("Purchase is complete!", pack.price);
        EXPECT_FALSE(StoreShown());
        // The counter shows one less than is stored: with 3 stored, the pack of 20 makes 23 and
        // the label reads 22.
        EXPECT_EQ(Counter(), std::to_string(before + pack.credits - 1));
    }
}

TEST_F(NativeMethodsTest, PurchaseOutsideTheTitleStillStoresTheCredits) {
    // No scene yet, and the game scene: the credits are paid for either way.
    CCoinManager::GetSingleton()->addCoin(0);  // a new player: 3 stored
    // There is no running scene here, so the method must store the credits without touching a
    // store or a counter. The 3 already stored become 23.
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_getCoin20(kEnv, kSelf), 0);
    EXPECT_EQ(StoredCoin(), 23);
    Enter(SCENE_GAME);
    ASSERT_NE(Running<CGameScene>(), nullptr);
    engine::clearMessageBoxes();
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_getCoin400(kEnv, kSelf), 0);
    // 23 + 400 = 423, so entering the game scene in between took no credit.
    EXPECT_EQ(StoredCoin(), 423);
    ExpectOnlyBox("Purchase is complete!", "19.99 USD");
    EXPECT_NE(Running<CGameScene>(), nullptr);
}

TEST_F(NativeMethodsTest, GameStartOutsideTheTitleOnlyResumesAndPlaysTheButton) {
    Enter(SCENE_GAME);
    const int coins = CCoinManager::GetSingleton()->getCoin();
    director().pause();
    audio().clear();
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_openGameStart(kEnv, kSelf), 0);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_EQ(CCoinManager::GetSingleton()->getCoin(), coins);
    // Scene changes happen over later frames. Running 60 of them gives a wrongly started change
    // time to show before the scene is checked again.
    frames(60);
    EXPECT_NE(Running<CGameScene>(), nullptr);
}

TEST_F(NativeMethodsTest, GameStartOnTheTitleSpendsACreditAndStartsTheFirstLevel) {
    EnterTitle();
    const int coins = StoredCoin();
    // Any level other than 0 would do; it makes the reset to the first level visible.
    game()->SetCurrentLevel(12);
    director().pause();  // the caution alert
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_openGameStart(kEnv, kSelf), 0);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(StoredCoin(), coins - 1);
    EXPECT_EQ(game()->GetCurrentLevel(), 0);
    EXPECT_EQ(game()->GetGameMode(), GAME_MODE_ONE_COIN);
    // The game scene arrives only after a transition, so frames run until it appears, with 120 as
    // the limit so that a failure cannot loop forever.
    for (int i = 0; i < 120 && !Running<CGameScene>(); ++i) frames(1);
    EXPECT_NE(Running<CGameScene>(), nullptr);
}

TEST_F(NativeMethodsTest, StoreRequestBuildsANewTitleThatOpensTheStore) {
    EnterTitle();
    engine::Scene* first = director().runningScene();
    director().pause();
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_openGStore(kEnv, kSelf), 0);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(ButtonSounds(), 1);
    // The request is remembered as 1 in the coin manager, because the title that will open the
    // store does not exist yet. The new title sets it back to 0, so the store does not open again
    // on a later visit.
    EXPECT_EQ(CCoinManager::GetSingleton()->getIStore(), 1);
    frames(1);
    // The old scene may already be destroyed, so its pointer is only compared and must not be
    // dereferenced.
    ASSERT_NE(director().runningScene(), first);
    ASSERT_NE(TitleMenu(), nullptr);
    EXPECT_TRUE(StoreShown());
    EXPECT_EQ(CCoinManager::GetSingleton()->getIStore(), 0);
}

TEST_F(NativeMethodsTest, StoreAndAdvertisementClosing) {
    EnterTitle();
    EXPECT_FALSE(TitleMenuEnabled()) << "the advertisement holds the menu";
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(kEnv, kSelf), 0);
    EXPECT_TRUE(TitleMenuEnabled());
    // A second closing report must change nothing; in particular it must not switch the menu off
    // again.
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(kEnv, kSelf), 0);
    EXPECT_TRUE(TitleMenuEnabled());

    // Opening and closing the store without buying must leave the credits alone and show no
    // message box.
    const int coins = StoredCoin();
    Java_org_quillon_Tandrellite_TandrelLite_openStore(kEnv, kSelf);
    EXPECT_TRUE(StoreShown());
    EXPECT_GE(ButtonSounds(), 1);
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_closeStore(kEnv, kSelf), 0);
    EXPECT_FALSE(StoreShown());
    EXPECT_EQ(StoredCoin(), coins);
    EXPECT_TRUE(engine::pendingMessageBoxes().empty());
}

TEST_F(NativeMethodsTest, TitleStepsAreSkippedWhereNoTitleRuns) {
    // No running scene at all.
    director().pause();
    // Even without a scene the method resumes the director, so a paused game does not stay frozen.
    // Only the title's part, including the button sound, is left out.
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_openStore(kEnv, kSelf), 0);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(ButtonSounds(), 0);
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_closeStore(kEnv, kSelf), 0);
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(kEnv, kSelf), 0);
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_rotionView(kEnv, kSelf), 0);
    // Now a scene is running, but not the title, so the skip has to depend on the kind of scene
    // and not just on there being one.
    Enter(SCENE_HELP);
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_openStore(kEnv, kSelf), 0);
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_closeStore(kEnv, kSelf), 0);
    EXPECT_EQ(ButtonSounds(), 0);
}

TEST_F(NativeMethodsTest, PlainAnswers) {
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_GetAppStart(kEnv, kSelf), 0);
    game()->SetAppStart(true);
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_GetAppStart(kEnv, kSelf), 1);
    for (jint value : {0, 1, -5}) EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_btnAppEnd(kEnv, kSelf, value), 0);

    director().pause();
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_resumeGame(kEnv, kSelf), 0);
    EXPECT_FALSE(director().isPaused());

    Enter(SCENE_MENU);
    // Has to come last, because it leaves the director without a running scene.
    EXPECT_EQ(Java_org_quillon_Tandrellite_TandrelLite_cloaseApp(kEnv, kSelf), 0);
    EXPECT_EQ(director().runningScene(), nullptr);
}

}  // namespace
