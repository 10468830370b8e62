/*
 * Runs the whole application from its launch, tapping through the title and the continue countdown
 * and letting the autoplayer play the stages, while it records how each level went. In Play's loop
 * Act gives the input, tandrel_step_frame runs one frame, AnswerActivity replies to what the game
 * asked of its activity, and Book and Trace record the result. The director, managers, caches and
 * list of activity calls are shared by the process, so two runs must not overlap; constructor and
 * destructor both tear that state down.
 */
#include "tests/support/WholeRun.h"

#include <algorithm>
#include <cstring>

#include "core/AnimationSprite.h"
#include "core/BasicScene.h"
#include "core/CoinManager.h"
#include "core/Entry.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/LevelRules.h"
#include "core/MenuScene.h"
#include "core/NativeMethods.h"
#include "data/DBManager.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Menu.h"
#include "engine/MessageBox.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "ingame/CounterLayer.h"
#include "ingame/GameViewLayer.h"
#include "menus/MainUILayer.h"
#include "menus/StoreLayer.h"
#include "tests/support/AutoplaySession.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameManagers.h"

namespace testsupport {

namespace {

constexpr int kWidth = 640, kHeight = 960;
constexpr int kTapFinger = 1;
constexpr int kAudioClearFrames = 600;         // the recording audio backend is emptied this often
constexpr long kWorldMapWaitFrames = 60 * 60;  // a minute to reach the title and the map
constexpr int kTitleMenuTag = 0, kNewGameTag = 0;

engine::Director& Director() { return engine::Director::shared(); }

// Null outside the game scene, which is how Act, Book and Trace tell whether a stage is on screen.
CGameViewLayer* GameView() {
    auto* scene = dynamic_cast<CGameScene*>(Director().runningScene());
    return scene != nullptr ? dynamic_cast<CGameViewLayer*>(scene->GetViewLayer()) : nullptr;
}

CCounterLayer* Countdown() {
    CGameViewLayer* view = GameView();
    if (view == nullptr) return nullptr;
    for (engine::Node* child : view->children()) {
        if (auto* counter = dynamic_cast<CCounterLayer*>(child)) return counter;
    }
    return nullptr;
}

// The first menu's first item under a node: the countdown's Yes.
const engine::Node* FirstMenuItem(const engine::Node* parent) {
    for (engine::Node* child : parent->children()) {
        if (dynamic_cast<engine::Menu*>(child) != nullptr && !child->children().empty()) return child->children()[0];
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> WholeRun::s_vecCalls;

WholeRun::WholeRun(const std::string& settingsPath) {
    // Whatever an earlier test left behind goes before this run's settings are opened.
    Teardown();
    engine::Settings::shared().open(settingsPath);
}

WholeRun::~WholeRun() {
    Teardown();
    engine::Settings::shared().close();
}

void WholeRun::Teardown() {
    // The handler goes first, so calls made during the teardown are no longer recorded.
    tandrel_set_activity_handler(nullptr);
    s_vecCalls.clear();
    // Scenes leave while their managers still exist.
    Director().reset();
    // Objects the reset left to the pool are released here, ahead of the managers; the last drain
    // below takes what the later steps leave.
    engine::AutoreleasePool::shared().drain();
    delete engine::Application::current();
    testsupport::DestroyGameManagers();
    engine::clearMessageBoxes();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::AutoreleasePool::shared().drain();
}

// Only notes the call, since it arrives in the middle of the game's own code; AnswerActivity acts
// on it after the frame. The orientation query needs its answer at once and is not noted.
int WholeRun::ActivityCalled(const char* method, int /*argument*/) {
    if (method == nullptr) return 0;
    // Portrait, in the activity's numbering.
    if (std::strcmp(method, "getScreenOrientation") == 0) return 1;
    s_vecCalls.emplace_back(method);
    return 0;
}

void WholeRun::AnswerActivity() {
    std::vector<std::string> calls;
    // A reply can make the game call the activity again, which appends to s_vecCalls. Swapping
    // first keeps this loop's list unchanged, and new calls wait for the next frame.
    calls.swap(s_vecCalls);
    for (const std::string& method : calls) {
        // No advertisement here: it closes as soon as it is asked for, as on the host.
        if (method == "showInterstitial") Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(nullptr, nullptr);
    }
}

void WholeRun::Launch(long seed) {
    engine::FileSystem::shared().setDataRoot(contentDir());
    engine::Audio::shared().setBackend(nullptr);
    // A player who chose the normal difficulty on an earlier run and has seen the
    // controls help, as the launch reads the save slots.
    engine::Settings::shared().setInt("S" + std::to_string(SAVE_SLOT_DIFFICULTY) + "S", DIFFICULTY_NORMAL);
    engine::Settings::shared().setInt("S" + std::to_string(SAVE_SLOT_CONTROL_HELP_SEEN) + "S", 1);
    // Set before the surface is created, so that calls made during the launch are already
    // answered.
    tandrel_set_activity_handler(&WholeRun::ActivityCalled);
    Director().setFixedStep(true);
    tandrel_surface_created(kWidth, kHeight);
    // The launch may seed from the clock and set the director up its own way.
    Director().setFixedStep(true);
    engine::seedRandom(seed);
}

void WholeRun::Tap(const engine::Node* item) {
    const engine::Size size = item->contentSize();
    // The middle is taken in the item's own coordinates, (100, 40) for one of 200 by 80, and then
    // converted, so parent offsets and scaling count.
    const engine::Vec2 at = item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    Director().touchDispatcher().touchBegan(kTapFinger, at);
    Director().touchDispatcher().touchEnded(kTapFinger, at);
}

// Does at most one thing a frame, in order of what lies on top: message box, title, countdown,
// then play.
void WholeRun::Act() {
    // A message box lies over everything: a tap on it closes it, as on the host.
    if (!engine::pendingMessageBoxes().empty()) {
        engine::MessageBoxRecord gone;
        engine::popMessageBox(gone);
        return;
    }
    const bool touchesOn = Director().touchDispatcher().isDispatchEvents();
    if (auto* title = dynamic_cast<CMenuScene*>(Director().runningScene())) {
        // Lets go of touches the autoplayer still holds from the stage, as its Step no longer runs
        // here.
        m_player.LiftAll();
        // Seeing the title after a stage means the game is over; Play stops on this flag.
        if (m_bInGame) {
            m_bBackAtTitle = true;
            return;
        }
        auto* ui = dynamic_cast<CMainUILayer*>(title->GetUILayer());
        auto* menu = ui != nullptr ? dynamic_cast<engine::Menu*>(ui->getChildByTag(kTitleMenuTag)) : nullptr;
        const bool storeShown = ui != nullptr && ui->GetStoreLayer() != nullptr && ui->GetStoreLayer()->isVisible();
        // Tried again each frame until the menu is ready and uncovered. m_bStarted is set only
        // with the tap, so New Game is tapped once.
        if (!m_bStarted && touchesOn && menu != nullptr && menu->isEnabled() && !storeShown) {
            if (const engine::Node* newGame = menu->getChildByTag(kNewGameTag)) {
                Tap(newGame);
                m_bStarted = true;
            }
        }
        return;
    }
    if (GameView() == nullptr) return;
    m_bInGame = true;
    if (CCounterLayer* counter = Countdown()) {
        m_player.LiftAll();
        // The pointer is only compared, so that one countdown gets one tap.
        if (counter == m_pCounterTapped || !touchesOn) return;
        if (const engine::Node* yes = FirstMenuItem(counter)) {
            // Read before the tap, because only a drop in credits proves that the continue was
            // granted.
            const int coins = CCoinManager::GetSingleton()->getCoin();
            Tap(yes);
            m_pCounterTapped = counter;
            // Yes spent a credit (without one the game asks the activity for more instead).
            if (CCoinManager::GetSingleton()->getCoin() < coins && !m_vecLevel.empty()) {
                ++m_nContinues;
                ++m_vecLevel.back().continues;
                // Book adds the game's own death count to this base: with 3 lives lost before the
                // continue and a count of 1 after it, the level stands at 4.
                m_nSceneDeaths = m_vecLevel.back().livesLost;
            }
        }
        return;
    }
    m_player.Step();
}

void WholeRun::Book() {
    CGameManager* game = CGameManager::GetSingleton();
    if (game == nullptr || GameView() == nullptr) return;
    const int level = game->GetCurrentLevel();
    // A boss stage moves the level on as it is torn down, a frame before the next stage
    // starts; until then the frame still belongs to the boss stage (its clear and its deaths).
    const bool started = !game->GetStateClear();
    if (m_vecLevel.empty() || (m_vecLevel.back().level != level && started)) {
        // Only a step to the very next level proves a clear: going from 4 to 5 marks 4, any other
        // jump marks nothing.
        if (!m_vecLevel.empty() && level == m_vecLevel.back().level + 1) m_vecLevel.back().cleared = true;
        sWholeLevel entry;
        entry.level = level;
        m_vecLevel.push_back(entry);
        m_nSceneDeaths = 0;
        m_bLastCleared = false;
        if (m_hook) m_hook(Event::LevelStart, level);
    }
    sWholeLevel& now = m_vecLevel.back();
    now.score = game->GetScore();
    // The maximum keeps the record from falling when the game's count starts again: 2 lives lost
    // stay 2 when it returns to 0.
    now.livesLost = std::max(now.livesLost, m_nSceneDeaths + game->GetStageDead());
    // The frame that first shows the clear still counts, as the flag is set after this line; the
    // clear sequence after it does not.
    if (!m_bLastCleared) ++now.frames;
    if (game->GetStateClear()) m_bLastCleared = true;
    // No later level follows to prove this one cleared, so the visible thanks picture does it,
    // once.
    if (IsLastLevel(level) && m_bLastCleared) {
        CAnimationSprite* thanks = GameView()->GetAnimationSprite(TAG_ENDING_THANKS);
        if (!m_bEnded && thanks != nullptr && thanks->isVisible()) {
            m_bEnded = true;
            now.cleared = true;
            if (m_hook) m_hook(Event::Ending, level);
        }
    }
}

void WholeRun::Trace() const {
    if (m_pTrace == nullptr) return;
    CGameManager* game = CGameManager::GetSingleton();
    // The level prints one higher than it is held, so level 0 shows as L1, and the coin count
    // prints one lower.
    std::fprintf(m_pTrace, "L%d life%d dead%d coin%d ", game != nullptr ? game->GetCurrentLevel() + 1 : 0,
                 game != nullptr ? game->GetPlayerLife() : 0, game != nullptr ? game->GetStageDead() : 0,
                 CCoinManager::GetSingleton()->getCoin() - 1);
    if (GameView() != nullptr) {
        TraceFrame(m_pTrace, static_cast<int>(m_nFrames));
    } else {
        std::fprintf(m_pTrace, "%ld %s\n", m_nFrames,
                     dynamic_cast<CMenuScene*>(Director().runningScene()) != nullptr ? "title" : "other scene");
    }
}

void WholeRun::Play(long seed, int lastLevel, long maxFrames) {
    Launch(seed);
    for (m_nFrames = 0; m_nFrames < maxFrames; ++m_nFrames) {
        Act();
        // Leaves before another frame is stepped or booked.
        if (m_bBackAtTitle) break;
        tandrel_step_frame();
        AnswerActivity();
        Book();
        Trace();
        if (m_hook && std::find(m_vecShown.begin(), m_vecShown.end(), m_nFrames) != m_vecShown.end())
            m_hook(Event::Frame, static_cast<int>(m_nFrames));
        // Waiting for the following level lets Book mark lastLevel as cleared first: with
        // lastLevel 4 the loop ends as level 5 begins, and the entry for 5 is dropped below. A run
        // stopped by maxFrames keeps its unfinished level.
        if (!m_vecLevel.empty() && m_vecLevel.back().level > lastLevel) break;
        if (m_nFrames % kAudioClearFrames == 0) {
            if (engine::RecordingAudioBackend* recorder = engine::Audio::shared().recorder()) recorder->clear();
        }
    }
    // The level being played when the run stopped ends with the run.
    if (!m_vecLevel.empty() && m_vecLevel.back().level > lastLevel) m_vecLevel.pop_back();
}

void WholeRun::OpenWorldMap(long seed, long frames) {
    Launch(seed);
    // -1 while waiting for the title menu, then the frames still to run; 0 ends the loop.
    long left = -1;
    // The limit covers the wait and the requested frames together.
    for (m_nFrames = 0; left != 0 && m_nFrames < kWorldMapWaitFrames; ++m_nFrames) {
        if (!engine::pendingMessageBoxes().empty()) {
            engine::MessageBoxRecord gone;
            engine::popMessageBox(gone);
        }
        auto* title = dynamic_cast<CMenuScene*>(Director().runningScene());
        auto* ui = title != nullptr ? dynamic_cast<CMainUILayer*>(title->GetUILayer()) : nullptr;
        auto* menu = ui != nullptr ? dynamic_cast<engine::Menu*>(ui->getChildByTag(kTitleMenuTag)) : nullptr;
        if (left < 0 && menu != nullptr && menu->isEnabled() && Director().touchDispatcher().isDispatchEvents()) {
            CMainUILayer::gotoStage();
            // The frame stepped below is already the first of them: 3 goes to 2, 1 and 0 over
            // three frames, and 0 still runs one.
            left = frames;
        }
        tandrel_step_frame();
        AnswerActivity();
        if (left > 0) --left;
    }
}

}  // namespace testsupport
