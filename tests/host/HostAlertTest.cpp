// The activity's alerts on the host, with the game itself: each shown and answered both
// ways by a replay line, and what the native of the answer does to the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/CoinManager.h"
#include "core/Entry.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/LocalDate.h"
#include "core/MenuScene.h"
#include "core/NativeMethods.h"
#include "core/Singleton.h"
#include "data/DBManager.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MessageBox.h"
#include "engine/Settings.h"
#include "host/Host.h"
#include "host/MessageOverlay.h"
#include "ingame/CounterLayer.h"
#include "menus/MainUILayer.h"
#include "menus/StoreLayer.h"
#include "tests/engine/TempDir.h"
#include "tests/host/AlertPixels.h"
#include "tests/host/ProgramRun.h"
#include "tests/support/EngineFixture.h"

namespace {

// The title is up and takes touches by frame 60; NEW GAME is pressed then.
const char* kNewGame = "60 down 320 405\n62 up 320 405\n";

CCoinManager* coins() { return CSingleton<CCoinManager>::GetSingleton(); }
CGameManager* game() { return CSingleton<CGameManager>::GetSingleton(); }

template <class T>
T* running() {
    return dynamic_cast<T*>(engine::Director::shared().runningScene());
}

CMainUILayer* titleMenu() {
    CMenuScene* title = running<CMenuScene>();
    return title ? dynamic_cast<CMainUILayer*>(title->GetUILayer()) : nullptr;
}

bool storeShown() {
    CMainUILayer* menu = titleMenu();
    return menu && menu->GetStoreLayer() && menu->GetStoreLayer()->isVisible();
}

CCounterLayer* countdown() {
    CGameScene* scene = running<CGameScene>();
    if (!scene || !scene->GetViewLayer()) return nullptr;
    for (engine::Node* child : scene->GetViewLayer()->children())
        if (auto* counter = dynamic_cast<CCounterLayer*>(child)) return counter;
    return nullptr;
}

std::string countDigits() {
    CCounterLayer* counter = countdown();
    auto* digits = counter ? dynamic_cast<engine::Label*>(counter->getChildByTag(TAG_COUNT_LABEL)) : nullptr;
    return digits ? digits->string() : "";
}

host::Host* g_host = nullptr;
void (*g_eachFrame)(unsigned long frame) = nullptr;  // before each frame's step
void (*g_inspect)() = nullptr;                       // before the last frame's step
unsigned long g_frame = 0, g_lastFrame = 0;
// The scene the run starts in (the launch goes to the title only the first time in a
// process): asked for before frame 5, the launch's first scene being up by then.
enSceneState g_start = SCENE_MENU;

// The game on the host, wired as the program wires it.
host::GameEntries gameEntries() {
    host::GameEntries e;
    e.surfaceCreated = tandrel_surface_created;
    e.stepFrame = [] {
        ++g_frame;
        if (g_frame == 5) {
            game()->SetCurrentLevel(0);
            game()->CreateScene(g_start);
        }
        if (g_eachFrame) g_eachFrame(g_frame);
        if (g_frame == g_lastFrame && g_inspect) g_inspect();
        tandrel_step_frame();
    };
    e.enterBackground = tandrel_enter_background;
    e.enterForeground = tandrel_enter_foreground;
    e.closeApp = tandrel_close_app;
    e.setActivityHandler = tandrel_set_activity_handler;
    e.advertisementClosed = [] { Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(nullptr, nullptr); };
    e.screenTurned = [] { Java_org_quillon_Tandrellite_TandrelLite_rotionView(nullptr, nullptr); };
    e.resumeGame = [] { Java_org_quillon_Tandrellite_TandrelLite_resumeGame(nullptr, nullptr); };
    e.openStore = [] { Java_org_quillon_Tandrellite_TandrelLite_openStore(nullptr, nullptr); };
    e.openGStore = [] { Java_org_quillon_Tandrellite_TandrelLite_openGStore(nullptr, nullptr); };
    e.openGameStart = [] { Java_org_quillon_Tandrellite_TandrelLite_openGameStart(nullptr, nullptr); };
    e.packBought = [](int32_t code) {
        if (code == 4) Java_org_quillon_Tandrellite_TandrelLite_getCoin20(nullptr, nullptr);
    };
    e.closeStore = [] { Java_org_quillon_Tandrellite_TandrelLite_closeStore(nullptr, nullptr); };
    return e;
}

// Stored values a player brings: today's gift already taken (so no message box), and the
// control help seen.
void storeToday() {
    const CLocalDate today;
    engine::Settings::shared().setInt("tandrelMonth", today.month());
    engine::Settings::shared().setInt("tandrelDay", today.mday());
    CSingleton<CDBManager>::GetSingleton()->SetSaveData(SAVE_SLOT_CONTROL_HELP_SEEN, 1);  // no first-play help
}

class GameAlert : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(engine::Settings::shared().open(dir.file("settings.db")));
        engine::clearMessageBoxes();
        storeToday();
        g_eachFrame = nullptr;
        g_start = SCENE_MENU;
    }
    void TearDown() override {
        g_eachFrame = nullptr;
        engine::Director::shared().reset();
        engine::clearMessageBoxes();
        engine::Settings::shared().close();
    }
    // Runs the game for `frames` frames on the script; `inspect` looks at it before the
    // last frame runs.
    void run(const std::string& script, unsigned long frames, void (*inspect)()) {
        engine::Director::shared().reset();
        host::Options options;
        options.headless = true;
        options.frames = frames;
        options.seeded = true;
        options.data = testsupport::contentDir();
        host::ReplayScript s;
        std::string error;
        ASSERT_TRUE(s.parse(script, error)) << error;
        g_frame = 0;
        g_lastFrame = frames;
        g_inspect = inspect;
        host::Host h(options, gameEntries(), s);
        g_host = &h;
        EXPECT_EQ(h.run(), 0);
        delete engine::Application::current();  // each launch makes its own
        g_host = nullptr;
        g_inspect = nullptr;
        EXPECT_EQ(g_frame, frames) << "the run ended early";
    }
    TempDir dir;
};

// The alert asked for when NEW GAME is pressed: shown and holding the game.
void expectAsked(const char* alert) {
    ASSERT_NE(g_host->alertShown(), nullptr);
    EXPECT_STREQ(g_host->alertShown()->method, alert);
    EXPECT_TRUE(engine::Director::shared().isPaused());
}

}  // namespace

// On the title NEW GAME without a credit asks for the shortage alert, and with a
// continue point stored (today it did nothing) for the caution; each answer's native
// decides what follows.
struct TitleCase {
    const char* name;
    int storedCredits;  // the stored value: 1 shows none
    int continuePoint;
    const char* alert;
    const char* answer;
    bool title, store;  // still on the title; its store open
    int spent;
};

const TitleCase kTitleCases[] = {
    {"no credit, Yes", 1, 0, "openShortageCoinAlert", "yes", true, true, 0},
    {"no credit, No", 1, 0, "openShortageCoinAlert", "no", true, false, 0},
    {"stored game, Yes", 3, 3, "openCautionAlert", "yes", false, false, 1},
    {"stored game, No", 3, 3, "openCautionAlert", "no", true, false, 0},
};

const TitleCase* g_case = nullptr;

TEST_F(GameAlert, TitleAlertsAreAskedAndTheirAnswersDoWhatTheNativesDo) {
    for (const TitleCase& c : kTitleCases) {
        SCOPED_TRACE(c.name);
        g_case = &c;
        engine::Settings::shared().setInt("tandrelCoinNumber", c.storedCredits);
        coins()->setCurrentStage(c.continuePoint);
        run(kNewGame, 70, [] {
            expectAsked(g_case->alert);
            EXPECT_NE(titleMenu(), nullptr);
            EXPECT_FALSE(storeShown());
        });
        EXPECT_EQ(coins()->getCoin(), c.storedCredits) << "nothing spent while asking";
        run(std::string(kNewGame) + "70 answer " + c.answer + "\n", 200, [] {
            EXPECT_EQ(g_host->alertShown(), nullptr);
            EXPECT_FALSE(engine::Director::shared().isPaused());
            EXPECT_EQ(titleMenu() != nullptr, g_case->title);
            EXPECT_EQ(storeShown(), g_case->store);
            if (!g_case->title) {
                EXPECT_NE(running<CGameScene>(), nullptr);
                EXPECT_EQ(game()->GetCurrentLevel(), 0) << "a new game starts at the first stage";
            }
        });
        EXPECT_EQ(coins()->getCoin(), c.storedCredits - c.spent);
        if (c.title) {
            EXPECT_EQ(coins()->getCurrentStage(), c.continuePoint);
        }
    }
}

// A run with its countdown up at frame 150 (a credit left at the game over) and the last
// credit spent meanwhile: its Yes asks for the game-over shortage alert, shown from 151.
void countdownWithoutACredit(unsigned long frame) {
    if (frame == 140) {
        engine::Settings::shared().setInt("tandrelCoinNumber", 2);
        game()->SetGameOver(true);
    }
    if (frame == 150) {
        CCounterLayer* counter = countdown();
        ASSERT_NE(counter, nullptr);
        engine::Settings::shared().setInt("tandrelCoinNumber", 1);
        counter->ReStart(nullptr);
    }
}

TEST_F(GameAlert, ContinueWithoutACreditAsksAndYesGoesToTheStoreOnTheTitle) {
    g_start = SCENE_GAME;
    g_eachFrame = countdownWithoutACredit;
    run("", 160, [] { expectAsked("openGameOverShortageCoinAlert"); });
    run("160 answer yes\n", 260, [] {
        EXPECT_EQ(g_host->alertShown(), nullptr);
        ASSERT_NE(titleMenu(), nullptr) << "the title, with its store open";
        EXPECT_TRUE(storeShown());
    });
}

TEST_F(GameAlert, ContinueWithoutACreditAndNoLetsTheCountGoOn) {
    g_start = SCENE_GAME;
    g_eachFrame = countdownWithoutACredit;
    static std::string held;
    run("", 158, [] { held = countDigits(); });
    ASSERT_FALSE(held.empty());
    // While the alert is up the count holds; after No it counts on.
    run("220 answer no\n", 219, [] { EXPECT_EQ(countDigits(), held); });
    run("220 answer no\n", 300, [] {
        EXPECT_EQ(g_host->alertShown(), nullptr);
        EXPECT_NE(running<CGameScene>(), nullptr);
        EXPECT_NE(countDigits(), held);
        EXPECT_NE(countDigits(), "");
    });
}

// The program's own screenshot with the caution alert up: both answers are on it, and a
// click on Yes where it shows starts the new game.
TEST(GameAlertProgram, AlertBoxInTheScreenshotShowsBothAnswers) {
    auto runInFolder = [](const std::string& script, unsigned long frames, engine::Image& shot) {
        TempDir folder;
        ASSERT_TRUE(engine::Settings::shared().open(folder.file("tandrel_settings.db")));
        storeToday();
        CSingleton<CCoinManager>::GetSingleton()->setCurrentStage(3);
        engine::Settings::shared().close();
        std::string err;
        const std::string args = "--headless --frames " + std::to_string(frames) +
                                 " --seed 1 --screenshot shot.png --input '" + folder.write("script.txt", script) + "'";
        ASSERT_EQ(hosttest::runProgram(folder, args, err), 0) << err;
        ASSERT_TRUE(engine::loadPng(folder.file("shot.png"), shot)) << err;
    };
    engine::Image asked;
    runInFolder(kNewGame, 80, asked);
    hosttest::AnswerButton yes, no;
    hosttest::findAnswerButtons(asked, yes, no);
    ASSERT_TRUE(yes.found() && no.found());
    EXPECT_LT(yes.right, no.left);
    const int scale = host::MessageOverlay::textScale(asked.width);
    EXPECT_EQ(yes.labelPixels, hosttest::labelPixels("Yes", scale));
    EXPECT_EQ(no.labelPixels, hosttest::labelPixels("No", scale));

    const std::string at = std::to_string(yes.centreX()) + " " + std::to_string(yes.top + 3);
    engine::Image started;
    runInFolder(std::string(kNewGame) + "90 down " + at + "\n91 up " + at + "\n", 300, started);
    hosttest::AnswerButton gone, goneToo;
    hosttest::findAnswerButtons(started, gone, goneToo);
    EXPECT_FALSE(gone.found() || goneToo.found()) << "the alert has gone";
    EXPECT_FALSE(started.rgba == asked.rgba);
}

// There is no platform store on the desktop: a pack tapped in the store is bought at
// once (its native credits it and the store closes), unless the script gives up the
// purchase first, which closes the store with nothing bought.
namespace {

// The store's first pack (20 credits), in surface points with y down.
engine::Vec2 firstPack() {
    CMainUILayer* menu = titleMenu();
    CStoreLayer* store = menu ? menu->GetStoreLayer() : nullptr;
    if (!store) return {-1, -1};
    for (engine::Node* child : store->children()) {
        auto* items = dynamic_cast<engine::Menu*>(child);
        if (!items || items->children().empty()) continue;
        engine::Node* item = items->children().front();
        const engine::Size size = item->contentSize();
        const engine::Vec2 centre = item->convertToWorldSpace({size.width / 2, size.height / 2});
        return {centre.x, 960 - centre.y};
    }
    return {-1, -1};
}

// Opens the store through the shortage alert's Yes, then taps the first pack.
void tapFirstPack(unsigned long frame) {
    static engine::Vec2 at;
    if (frame == 100) {
        at = firstPack();
        ASSERT_GE(at.x, 0) << "the store shows its packs";
        g_host->touchDown(0, at.x, at.y);
    }
    if (frame == 102) g_host->touchUp(0, at.x, at.y);
}

}  // namespace

TEST_F(GameAlert, APackTappedInTheStoreIsBoughtUnlessThePurchaseIsCancelled) {
    struct Case {
        const char* name;
        const char* cancel;  // script line before the tap
        int gained;
    };
    const Case cases[] = {{"bought", "", 20}, {"cancelled", "95 store cancel\n", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings::shared().setInt("tandrelCoinNumber", 1);  // no credit: the store is offered
        const int before = coins()->getCoin();
        g_eachFrame = tapFirstPack;
        run(std::string(kNewGame) + "70 answer yes\n" + c.cancel, 130, [] {
            EXPECT_NE(titleMenu(), nullptr);
            EXPECT_FALSE(storeShown()) << "bought or given up, the store has closed";
        });
        EXPECT_EQ(coins()->getCoin(), before + c.gained);
    }
}
