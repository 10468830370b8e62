#include "tests/support/AutoplaySession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include "enemies/BasicEnemyObject.h"

#include "core/BasicScene.h"
#include "core/CoinManager.h"
#include "core/GameApplication.h"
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
#include "tests/support/GameDatabases.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace testsupport {

namespace {

constexpr int kAudioClearFrames = 600;  // the recording audio backend is emptied this often

}  // namespace

AutoplaySession::AutoplaySession(const std::string& settingsPath) { engine::Settings::shared().open(settingsPath); }

AutoplaySession::~AutoplaySession() {
    Teardown();
    engine::Settings::shared().close();
}

void AutoplaySession::Teardown() {
    // Scenes leave while their managers still exist.
    engine::Director::shared().reset();
    engine::AutoreleasePool::shared().drain();
    CGameApplication::DestroyManagers();
    CCoinManager::DestroySingleton();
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
    engine::seedRandom(seed);

    CGameManager* game = CGameManager::GetSingleton();
    game->SetLeveLDifficulty(difficulty);
    game->SetCurrentLevel(level);
    game->CreateScene(SCENE_GAME);
    director.mainLoop();
    // The autoplayer is the controls: the on-screen pad must not undo its presses.
    if (auto* scene = dynamic_cast<CBasicScene*>(director.runningScene())) {
        if (engine::Node* pad = scene->getChildByTag(TAG_INPUT_LAYER)) pad->pauseSchedulerAndActions();
    }

    sAutoplayResult result;
    result.level = level;
    result.difficulty = difficulty;
    Autoplayer player;
    int clearFrame = 0;
    int frame = 1;
    for (; frame <= maxFrames; ++frame) {
        player.Step();
        director.mainLoop();
        if (std::getenv("AP_TRACE")) {
            const CBasicCharObject* h = CObjectManager::GetSingleton()->GetPlayer();
            if (h) {
                engine::Rect b = h->GetRect(false);
                std::printf("f%d P(%.1f,%.1f) st%d mv%d mr%d ml%d dir%d bot%d sl%d |", frame, b.origin.x + 18, b.origin.y,
                            h->GetCharacterState(), h->GetMove(), h->GetMoveRight(), h->GetMoveLeft(), h->GetDirectionState(), h->GetCollBottom(), (int)h->GetSlopeTile());
            } else std::printf("f%d noplayer |", frame);
            ForEachObject<CBasicEnemyObject>(CObjectManager::GetSingleton()->GetEnemy(), [](CBasicEnemyObject* e) {
                engine::Rect r = e->GetRect(false);
                std::printf(" E%d(%.0f,%.0f) st%d sl%d", e->GetMonsterType(), r.origin.x + r.size.width / 2,
                            r.origin.y, e->GetCharacterState(), e->GetSnowBallLevel());
            });
            ForEachObject<CBasicObject>(CObjectManager::GetSingleton()->GetBullet(), [](CBasicObject* e) {
                engine::Rect r = e->GetRect(false);
                std::printf(" B(%.0f,%.0f)", r.origin.x + r.size.width / 2, r.origin.y);
            });
            ForEachObject<CBasicObject>(CObjectManager::GetSingleton()->GetEnemyBullet(), [](CBasicObject* e) {
                engine::Rect r = e->GetRect(false);
                std::printf(" X(%.0f,%.0f,%.0f)", r.origin.x, r.origin.y, r.size.width);
            });
            std::printf("\n");
        }
        if (game->GetCurrentLevel() != level) {
            result.cleared = game->GetCurrentLevel() == level + 1;
            break;
        }
        result.livesLost = std::max(result.livesLost, game->GetStageDead());
        if (clearFrame == 0 && game->GetStateClear()) clearFrame = frame;
        const CBasicCharObject* hero = CObjectManager::GetSingleton()->GetPlayer();
        if (hero != nullptr && hero->GetRealDead()) break;
        if (frame % kAudioClearFrames == 0) {
            if (engine::RecordingAudioBackend* recorder = engine::Audio::shared().recorder()) recorder->clear();
        }
    }
    result.frames = clearFrame != 0 ? clearFrame : std::min(frame, maxFrames);
    Teardown();
    return result;
}

}  // namespace testsupport
