/*
 * Plays one level with no person at the controls and sums up how it went. PlayLevel clears the
 * engine and game singletons, builds the game scene again, then alternates one autoplayer step
 * with one engine frame until the level changes, the title returns, the last life goes or the
 * frames run out. The outcome is read from the managers after each frame, so the result must be
 * complete before the closing teardown destroys them. TraceFrame reads the same object manager and
 * prints one text line. The settings store opened by the constructor stays open across levels.
 */
#include "tests/support/AutoplaySession.h"

#include <algorithm>

#include "bosses/BossCharObject.h"
#include "bosses/BubbleBallObject.h"
#include "core/MenuScene.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/View.h"
#include "tests/support/Autoplayer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameManagers.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace testsupport {

namespace {

constexpr int kAudioClearFrames = 600;  // the recording audio backend is emptied this often

}  // namespace

// Positions are the middle of the rectangle and its lower edge, so a rectangle starting at x 100
// and 40 wide prints 120. An empty list adds nothing to the line.
void TraceFrame(std::FILE* out, int frame) {
    CObjectManager* objects = CObjectManager::GetSingleton();
    auto centre = [](const engine::Rect& r) { return r.origin.x + r.size.width / 2; };
    std::fprintf(out, "%d", frame);
    if (const CBasicCharObject* p = objects->GetPlayer()) {
        const engine::Rect r = p->GetRect(false);
        std::fprintf(out, " P(%.1f,%.1f) st%d walk%d dir%d stand%d |", centre(r), r.origin.y, p->GetCharacterState(),
                     p->GetMove(), p->GetDirectionState(), p->GetCollBottom());
    } else {
        std::fprintf(out, " no player |");
    }
    auto enemies = [&](engine::Array* list, char tag) {
        ForEachObject<CBasicEnemyObject>(list, [&](CBasicEnemyObject* e) {
            const engine::Rect r = e->GetRect(false);
            std::fprintf(out, " %c%d(%.0f,%.0f) st%d sl%d", tag, e->GetMonsterType(), centre(r), r.origin.y,
                         e->GetCharacterState(), e->GetSnowBallLevel());
        });
    };
    enemies(objects->GetEnemy(), 'E');
    enemies(objects->GetEnemyGhost(), 'G');
    auto shots = [&](engine::Array* list, char tag) {
        ForEachObject<CBasicObject>(list, [&](CBasicObject* shot) {
            const engine::Rect r = shot->GetRect(false);
            std::fprintf(out, " %c(%.0f,%.0f)", tag, centre(r), r.origin.y);
        });
    };
    shots(objects->GetBullet(), 'B');
    shots(objects->GetEnemyBullet(), 'X');
    // Bosses (K) with their hit points, and the rolling snowballs (R).
    ForEachObject<CBossCharObject>(objects->GetBoss(), [&](CBossCharObject* boss) {
        const engine::Rect r = boss->GetRect(false);
        std::fprintf(out, " K%d(%.0f,%.0f)", boss->GetHP(), centre(r), r.origin.y);
    });
    shots(objects->GetSnowBall(), 'R');
    shots(objects->GetItem(), 'I');
    // The last stage's bubbles (U, with what they carry) and its thorn ceiling (T).
    ForEachObject<CBubbleBallObject>(objects->GetBubbleBall(), [&](CBubbleBallObject* bubble) {
        const engine::Rect r = bubble->GetRect(false);
        std::fprintf(out, " U%d(%.0f,%.0f)", bubble->GetContent(), centre(r), r.origin.y);
    });
    ForEachObject<CBasicObject>(objects->GetSpecial(), [&](CBasicObject* special) {
        const engine::Rect r = special->GetRect(false);
        if (special->GetObjectTag() == OBJECT_TAG_THORN) std::fprintf(out, " T(%.0f,%.0f)", centre(r), r.origin.y);
    });
    std::fprintf(out, "\n");
}

AutoplaySession::AutoplaySession(const std::string& settingsPath) { engine::Settings::shared().open(settingsPath); }

AutoplaySession::~AutoplaySession() {
    // The settings store closes last, so it is still open while the scenes and managers go.
    Teardown();
    engine::Settings::shared().close();
}

void AutoplaySession::Teardown() {
    // Scenes leave while their managers still exist.
    engine::Director::shared().reset();
    // Objects whose last reference waits in the pool go here, while the managers are still up; the
    // second drain below takes what the later steps put into it.
    engine::AutoreleasePool::shared().drain();
    testsupport::DestroyGameManagers();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::AutoreleasePool::shared().drain();
}

sAutoplayResult AutoplaySession::PlayLevel(int level, enLevelDifficulty difficulty, long seed, int maxFrames) {
    Teardown();
    engine::Director& director = engine::Director::shared();
    engine::FileSystem::shared().setDataRoot(contentDir());
    engine::View::shared().setFrameSize(640, 960);
    director.setView(&engine::View::shared());
    director.setFixedStep(true);
    engine::Audio::shared().setBackend(nullptr);
    LoadGameDatabases();
    // The save slots as the launch reads them, of a player who has seen the controls help
    // before (a first game pauses on it until it is tapped away).
    CDBManager* db = CDBManager::GetSingleton();
    db->LoadData(DATA_KEY_ALL);
    db->SetSaveData(SAVE_SLOT_CONTROL_HELP_SEEN, 1);
    // Seeding comes after the loading and before the scene is made, so numbers drawn while the
    // scene is built already follow the seed.
    engine::seedRandom(seed);

    CGameManager* game = CGameManager::GetSingleton();
    game->SetLeveLDifficulty(difficulty);
    game->SetCurrentLevel(level);
    game->CreateScene(SCENE_GAME);
    // This frame passes before the cheat flag is set and the autoplayer starts, and it is not in
    // the frame count.
    director.mainLoop();
    game->SetCheat(m_bInvulnerable);

    sAutoplayResult result;
    result.level = level;
    result.difficulty = difficulty;
    Autoplayer player;
    int clearFrame = 0;
    int frame = 1;
    for (; frame <= maxFrames; ++frame) {
        player.Step();
        director.mainLoop();
        if (m_pTrace != nullptr) TraceFrame(m_pTrace, frame);
        // Once seen, the ending stays recorded. It is read before the title check, so a frame that
        // shows both records both.
        result.ending = result.ending || CObjectManager::GetSingleton()->IsEnding();
        if (dynamic_cast<CMenuScene*>(director.runningScene()) != nullptr) {
            result.titleReached = true;
            break;
        }
        if (game->GetCurrentLevel() != level) {
            // Only the next number counts as cleared: from level 7 a change to 8 does, while
            // another number just stops the run.
            result.cleared = game->GetCurrentLevel() == level + 1;
            break;
        }
        // The highest count is kept, so readings of 0, 1, 2, 0 give 2. Reading it after the level
        // check keeps a count taken under another level out of the result.
        result.livesLost = std::max(result.livesLost, game->GetStageDead());
        // Frames count from 1, which leaves 0 free to mean not cleared yet.
        if (clearFrame == 0 && game->GetStateClear()) clearFrame = frame;
        const CBasicCharObject* hero = CObjectManager::GetSingleton()->GetPlayer();
        if (hero != nullptr && hero->GetRealDead()) break;
        if (frame % kAudioClearFrames == 0) {
            if (engine::RecordingAudioBackend* recorder = engine::Audio::shared().recorder()) recorder->clear();
        }
    }
    // A loop that runs out leaves frame one past the limit, so with 3600 allowed, 3601 is cut back
    // to 3600. A clear at 900 with the next map in at 1100 gives 900.
    result.frames = clearFrame != 0 ? clearFrame : std::min(frame, maxFrames);
    // Read before the teardown, which destroys the manager that game points to.
    result.livesLeft = game->GetPlayerLife();
    Teardown();
    return result;
}

}  // namespace testsupport
