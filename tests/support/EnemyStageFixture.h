#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/GameManager.h"
#include "data/DBManager.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/Ref.h"
#include "map/MapManager.h"
#include "tests/map/StageFixture.h"
#include "world/BasicCharObject.h"
#include "world/CollisionManager.h"
#include "world/ObjectHandle.h"
#include "world/ObjectManager.h"

namespace enemytest {

// A headless stage on the generated content: the running scene's play field (672 x 672),
// the five databases, one level's map, and the player and enemies a test asks for. Frames
// run as the game scene runs them: the object update, then the collision pass.
class EnemyStageTest : public stagetest::StageTest {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

protected:
    static constexpr unsigned kSeed = 1234;

    void SetUp() override {
        StageTest::SetUp();  // the databases too
        m_pView->setContentSize(engine::Size(672, 672));
        std::srand(kSeed);
    }

    // Loads the level's map and its collision shapes; no map enemy and no player come.
    void LoadLevel(int level) {
        game()->SetCurrentLevel(level);
        game()->SetStageMode(level % 10 == 9 ? STAGE_MODE_BOSS : STAGE_MODE_NORMAL);
        maps()->AddMap(level);
        game()->SetStateClear(false);
        maps()->Start();
    }
    CBasicCharObject* AddPlayer(const engine::Vec2& point, enDirectionState facing = DIRECTION_LEFT) {
        objects()->SpawnPlayer(point, facing);
        return objects()->GetPlayer();
    }
    // Spawns as the map's enemies are spawned (dropping in from 672 above the point).
    CBasicEnemyObject* AddEnemy(enMonsterType type, const engine::Vec2& point, enPatternType pattern,
                                enDirectionState facing = DIRECTION_LEFT) {
        objects()->SpawnEnemy(point, type, pattern, facing);
        engine::Array* list =
            (type == MONSTER_PUMPKIN || type == MONSTER_GHOST) ? objects()->GetEnemyGhost() : objects()->GetEnemy();
        if (list == nullptr || list->count() == 0) return nullptr;
        return static_cast<CBasicEnemyObject*>(list->objectAt(list->count() - 1));
    }
    // One game frame, n times.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            objects()->ObjectProcess(kFrame);
            CCollisionManager::GetSingleton()->CollisionProcess();
            engine::AutoreleasePool::shared().drain();
        }
    }
    // Steps until done() holds; the number of frames it took, or -1 after maxFrames.
    template <class Pred>
    static int StepUntil(Pred done, int maxFrames) {
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }
    static int Count(const engine::Array* list) { return list ? static_cast<int>(list->count()) : 0; }
};

}  // namespace enemytest
