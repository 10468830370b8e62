/*
 * Drives the credit store that lies over the title screen, by taps at design points and by the
 * native functions through which the Java activity answers. A tap on a pack is recorded as a Java
 * call with a product number; credits arrive only when the matching native function runs, which
 * also closes the store and turns the title menu back on. Recorded calls and sounds are shared
 * state, so a test clears them before the step it counts.
 */
#include "core/CoinManager.h"
#include "core/GameScene.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "tests/menus/MenuFixture.h"

namespace {

JNIEnv* const kEnv = nullptr;
jobject const kSelf = nullptr;

// Pack centres in design points (tops at 639 and 499, 264 x 120).
struct PackTap {
    const char* name;
    float x, y;
    // A recorded call holds the method name, its signature and its argument, here product numbers
    // 4 to 7.
    const char* javaCall;
    jint (*credited)(JNIEnv*, jobject);
    int credits;
    const char* price;
};
const PackTap kPacks[] = {
    {"20", 178, 579, "buyCoins (I)V 4", &Java_org_quillon_Tandrellite_TandrelLite_getCoin20, 20, "1.99 USD"},
    {"60", 461, 579, "buyCoins (I)V 5", &Java_org_quillon_Tandrellite_TandrelLite_getCoin60, 60, "4.99 USD"},
    {"150", 178, 439, "buyCoins (I)V 6", &Java_org_quillon_Tandrellite_TandrelLite_getCoin150, 150, "9.99 USD"},
    {"400", 461, 439, "buyCoins (I)V 7", &Java_org_quillon_Tandrellite_TandrelLite_getCoin400, 400, "19.99 USD"},
};
constexpr float kBackX = 570, kBackY = 689;
constexpr float kGetCreditsY = 345, kNewGameY = 557;

class StoreTest : public MenuTest {
protected:
    // Null while another kind of scene is running; the helpers below need the title on screen.
    static CMainUILayer* Title() {
        auto* scene = dynamic_cast<CBasicScene*>(director().runningScene());
        return scene ? dynamic_cast<CMainUILayer*>(scene->GetUILayer()) : nullptr;
    }
    static CStoreLayer* Store() { return Title()->GetStoreLayer(); }
    static bool MenuOn() { return dynamic_cast<engine::Menu*>(Title()->getChildByTag(0))->isEnabled(); }
    static std::string Counter() {
        return dynamic_cast<engine::Label*>(Title()->getChildByTag(TAG_COIN_LABEL))->string();
    }
    // The menu stays off until the advertisement is reported closed, and entering may leave the
    // daily gift's message box. Both are settled here, so a test begins with working buttons and
    // no box.
    void EnterTitle() {
        Enter(SCENE_MENU);
        frames(kFadeFrames);
        Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(kEnv, kSelf);
        engine::clearMessageBoxes();
    }
    // Needs the title menu on. The recordings are cleared after the tap, so later counts begin
    // with the store's own buttons. A failed assertion ends only this helper, not the calling
    // test.
    void OpenStore() {
        Tap(320, kGetCreditsY);
        ASSERT_TRUE(Store()->isVisible());
        audio().clear();
        JavaCalls().clear();
    }
};

TEST_F(StoreTest, EnteringTheTitleBuildsTheStoreHiddenWithOneButtonSound) {
    Enter(SCENE_MENU);
    ASSERT_NE(Store(), nullptr);
    EXPECT_FALSE(Store()->isVisible());
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_EQ(Title()->getChildByTag(TAG_STORE_LAYER), Store());
}

TEST_F(StoreTest, GetCreditsOpensTheStoreOverABlockedTitleAndBackGivesItBack) {
    EnterTitle();
    audio().clear();
    const int coins = StoredCoin();
    Tap(320, kGetCreditsY);
    EXPECT_TRUE(Store()->isVisible());
    EXPECT_FALSE(MenuOn());
    // x 320 lies in the gap between the upper packs, which reach from 46 to 310 and from 329 to
    // 593, so the tap meets no pack, only the title's button below.
    Tap(320, kNewGameY);  // under the store
    EXPECT_TRUE(TouchesOn()) << "no run starts";
    Tap(kBackX, kBackY);
    EXPECT_FALSE(Store()->isVisible());
    EXPECT_TRUE(MenuOn());
    // Only two taps reach a button, get credits and back, yet three sounds are due: the activity's
    // opening, which needs no tap, is heard as two on its own.
    EXPECT_EQ(ButtonSounds(), 3);
    EXPECT_EQ(StoredCoin(), coins);
}

TEST_F(StoreTest, APackNamesItselfToTheActivityWhichCreditsItAndClosesTheStore) {
    // A purchase closes the store and leaves a message box, so the title is entered anew for each
    // pack and exactly one box is pending after the answer.
    for (const PackTap& pack : kPacks) {
        SCOPED_TRACE(pack.name);
        EnterTitle();
        OpenStore();
        const int coins = StoredCoin();
        Tap(pack.x, pack.y);
        EXPECT_EQ(JavaCalls(), std::vector<std::string>{pack.javaCall});
        EXPECT_EQ(ButtonSounds(), 1);
        EXPECT_EQ(StoredCoin(), coins) << "nothing is added before the activity answers";

        pack.credited(kEnv, kSelf);
        EXPECT_EQ(StoredCoin(), coins + pack.credits);
        // The counter runs one behind the stored number: 4 stored and 20 bought make 24, shown as
        // 23.
        EXPECT_EQ(Counter(), std::to_string(coins + pack.credits - 1));
        ASSERT_EQ(engine::pendingMessageBoxes().size(), 1u);
        EXPECT_EQ(engine::pendingMessageBoxes()[0].text, pack.price);
        EXPECT_EQ(engine::pendingMessageBoxes()[0].title, "Purchase is complete!");
        EXPECT_FALSE(Store()->isVisible());
        EXPECT_TRUE(MenuOn());
    }
}

TEST_F(StoreTest, UnknownProductsSendNothing) {
    EnterTitle();
    OpenStore();
    for (const char* product : {"Tandrel21Coins", "", "tandrel20coins"}) Store()->buyCoin(product);
    Store()->buyCoin(nullptr);
    EXPECT_TRUE(JavaCalls().empty());
    // A refused name must not leave a request pending, or this valid one would be held back too.
    Store()->buyCoin("Tandrel150Coins");
    EXPECT_EQ(JavaCalls(), std::vector<std::string>{"buyCoins (I)V 6"});
}

// A second tap before the activity answers would ask it to buy a second time.
TEST_F(StoreTest, PackTapsWaitForTheAnswerToTheLastPurchase) {
    EnterTitle();
    OpenStore();
    Tap(kPacks[1].x, kPacks[1].y);
    Tap(kPacks[1].x, kPacks[1].y);
    // A different pack is held back as well, so the wait belongs to the whole store. The single
    // sound below shows that ignored taps are silent.
    Tap(kPacks[0].x, kPacks[0].y);
    EXPECT_EQ(JavaCalls(), std::vector<std::string>{"buyCoins (I)V 5"});
    EXPECT_EQ(ButtonSounds(), 1);

    // The activity gives the game back without buying: the packs answer again.
    Java_org_quillon_Tandrellite_TandrelLite_resumeGame(kEnv, kSelf);
    Tap(kPacks[0].x, kPacks[0].y);
    EXPECT_EQ(JavaCallCount("buyCoins (I)V 4"), 1);

    // A closed store forgets the request too.
    Java_org_quillon_Tandrellite_TandrelLite_closeStore(kEnv, kSelf);
    EXPECT_FALSE(Store()->isVisible());
    OpenStore();
    Tap(kPacks[3].x, kPacks[3].y);
    EXPECT_EQ(JavaCalls(), std::vector<std::string>{"buyCoins (I)V 7"});
}

// The packs lie over new game and continue: the advertisement closing must not let a pack
// tap fall through to the title menu.
TEST_F(StoreTest, ClosingTheAdvertisementLeavesTheMenuOffUnderAnOpenStore) {
    // With this set, the title opens its store on entry by itself and puts the value back to 0, so
    // the request is used up once.
    CCoinManager::GetSingleton()->setIStore(1);
    Enter(SCENE_MENU);
    frames(kFadeFrames);
    ASSERT_TRUE(Store()->isVisible());
    EXPECT_EQ(CCoinManager::GetSingleton()->getIStore(), 0);
    Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(kEnv, kSelf);
    EXPECT_FALSE(MenuOn());
    const int coins = StoredCoin();
    JavaCalls().clear();
    Tap(kPacks[0].x, kPacks[0].y);  // over new game
    // A tap falling through would start a run and cost a credit. Unchanged coins, touches still on
    // and the pack's own call together show that the store took it.
    EXPECT_EQ(StoredCoin(), coins);
    EXPECT_TRUE(TouchesOn()) << "no run starts";
    EXPECT_EQ(JavaCalls(), std::vector<std::string>{"buyCoins (I)V 4"});

    Tap(kBackX, kBackY);
    EXPECT_TRUE(MenuOn());
    // The same report with the store closed must not turn the menu off.
    Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(kEnv, kSelf);
    EXPECT_TRUE(MenuOn());
}

TEST_F(StoreTest, TheActivityCanOpenTheStoreOnTheRunningTitle) {
    EnterTitle();
    audio().clear();
    Java_org_quillon_Tandrellite_TandrelLite_openStore(kEnv, kSelf);
    EXPECT_TRUE(Store()->isVisible());
    EXPECT_FALSE(MenuOn());
    EXPECT_EQ(ButtonSounds(), 2);
}

// The four packs in two rows of two, and every button of the store on the screen.
TEST_F(StoreTest, PacksStandInAGridOfTwoRowsOfTwoOnTheScreen) {
    EnterTitle();
    const auto& items = Store()->getChildByTag(CStoreLayer::kTagMenu)->children();
    ASSERT_EQ(items.size(), 5u);
    std::vector<engine::Rect> boxes;
    for (const engine::Node* item : items) {
        const engine::Rect r = item->boundingBox();  // design points: the store lies on the design area
        EXPECT_GE(r.minX(), 0);
        EXPECT_GE(r.minY(), 0);
        EXPECT_LE(r.maxX(), 640);
        EXPECT_LE(r.maxY(), 960);
        for (const engine::Rect& other : boxes) {
            // Boxes overlap only if they do so on both axes. The comparisons are strict, so
            // buttons that merely touch pass.
            EXPECT_FALSE(r.minX() < other.maxX() && other.minX() < r.maxX() && r.minY() < other.maxY() &&
                         other.minY() < r.maxY());
        }
        boxes.push_back(r);
    }
    // Packs 20, 60, 150, 400 as the tap table has them: left and right, upper and lower.
    const engine::Rect &p20 = boxes[0], &p60 = boxes[1], &p150 = boxes[2], &p400 = boxes[3];
    EXPECT_EQ(p20.maxY(), p60.maxY());
    EXPECT_EQ(p150.maxY(), p400.maxY());
    EXPECT_GT(p20.minY(), p150.maxY());
    EXPECT_EQ(p20.minX(), p150.minX());
    EXPECT_EQ(p60.minX(), p400.minX());
    EXPECT_GT(p60.minX(), p20.maxX());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(boxes[i].containsPoint(engine::Vec2(kPacks[i].x, kPacks[i].y))) << kPacks[i].name;
    }
    // The heading spans the screen, centred, over the upper row.
    const engine::Node* heading = nullptr;
    for (const engine::Node* child : Store()->children())
        if (dynamic_cast<const engine::Sprite*>(child) != nullptr) heading = child;
    ASSERT_NE(heading, nullptr);
    const engine::Rect h = heading->boundingBox();
    EXPECT_FLOAT_EQ(h.minX(), 640 - h.maxX()) << "centred";
    EXPECT_GE(h.minY(), p20.maxY());
    EXPECT_LE(h.maxY(), 960);
}

// The open store dims all of the title under it, so the title's buttons read as out of reach.
TEST_F(StoreTest, ItsShadeDimsTheWholeScreen) {
    EnterTitle();
    OpenStore();
    const engine::ColorLayer* shade = nullptr;
    for (const engine::Node* child : Store()->children())
        if (auto* layer = dynamic_cast<const engine::ColorLayer*>(child)) shade = layer;
    ASSERT_NE(shade, nullptr);
    EXPECT_TRUE(shade->isVisible());
    const engine::Rect r = shade->boundingBox();  // design points, as the packs
    EXPECT_LE(r.minX(), 0);
    EXPECT_LE(r.minY(), 0);
    EXPECT_GE(r.maxX(), 640);
    EXPECT_GE(r.maxY(), 960);
    EXPECT_GT(shade->opacity(), 0);
    EXPECT_LT(shade->opacity(), 255) << "the title shows through";
    EXPECT_TRUE(shade->color() == engine::Color3B(0, 0, 0)) << "black";
}

TEST_F(StoreTest, LeavingTheTitleFreesItsStore) {
    EnterTitle();
    CStoreLayer* store = Store();
    // This reference keeps the layer alive after the title is gone, so that its count can still be
    // read.
    store->retain();
    Enter(SCENE_HELP);
    // Objects waiting in the pool still hold references, so the count is exact only after
    // draining.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(store->refCount(), 1u) << "only the test's reference is left";
    store->release();
}

}  // namespace
