// One frame of a crowded normal stage as the game scene steps it: the object update, the
// collision pass and the map step, with 8 enemies, 4 rolling snowballs, 20 shots, 30
// effects and 4 items per unit of the argument (1, 4 and 16). Beside it, the draw-list
// visit of the same field; and a field of 16 enemies of one kind for each enemy kind (the
// ghost kinds with one walker beside them, as a field without an enemy is cleared).
// Objects that finished in a frame are topped up between frames, outside the timing.
// Last, the last stage's fight at its busiest: two bosses, their bubbles and the guards
// let loose from them, the thorn ceiling and the princesses, with the stage script.
#include <benchmark/benchmark.h>

#include <string>

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/CoinManager.h"
#include "core/FontManager.h"
#include "core/GameApplication.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/OFManager.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "data/ResourceManager.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Ref.h"
#include "engine/View.h"
#include "map/MapManager.h"
#include "world/BasicCharObject.h"
#include "world/CollisionManager.h"
#include "world/ObjectManager.h"
#include "world/SnowBallObject.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kLevel = 5;

struct sCrowd {
    int enemies, snowballs, shots, effects, items;
};

void DestroyManagers() {
    CGameApplication::DestroyManagers();
    CCoinManager::DestroySingleton();
}

// A running scene whose view layer is the play field, with level kLevel's map loaded and
// its spawn records taken out (the benchmark places its own enemies), and a player.
engine::Scene* OpenField(int level = kLevel) {
    auto& d = engine::Director::shared();
    d.reset();
    DestroyManagers();
    engine::FileSystem::shared().setDataRoot(TANDREL_CONTENT_DIR);
    engine::Audio::shared().setBackend(nullptr);
    d.setView(&engine::View::shared());
    d.setFixedStep(true);
    auto* scene = new CBasicScene();
    auto* view = new CBasicLayer();
    view->setContentSize(engine::Size(672, 672));
    scene->addChild(view, 0, 1);
    view->release();
    d.runWithScene(scene);
    scene->release();
    d.stepFrame(kStep);

    CDBManager* db = CDBManager::GetSingleton();
    db->LoadGameDatabases();
    CGameManager* game = CGameManager::GetSingleton();
    game->SetCurrentLevel(level);
    game->SetCheat(true);  // the player stays on the field
    CMapManager* maps = CMapManager::GetSingleton();
    maps->AddMap(level);
    maps->Start();
    CObjectManager::GetSingleton()->SpawnPlayer(engine::Vec2(240, 48), DIRECTION_LEFT);
    return d.runningScene();
}

// Brings every list back to its count; enemies of the given kinds in turn.
void TopUp(const sCrowd& crowd, const std::vector<enMonsterType>& kinds, int& serial) {
    CObjectManager* o = CObjectManager::GetSingleton();
    auto place = [&serial](float y) {
        ++serial;
        return engine::Vec2(static_cast<float>(48 + (serial * 53) % 560), y);
    };
    for (;;) {
        const enMonsterType kind = kinds[serial % kinds.size()];
        // The pumpkin and ghosts have their own list; guards enter as bosses throw them.
        const bool ghost = kind == MONSTER_PUMPKIN || kind == MONSTER_GHOST;
        const engine::Array* list = ghost ? o->GetEnemyGhost() : o->GetEnemy();
        if (static_cast<int>(list->count()) >= crowd.enemies) break;
        const engine::Vec2 at = place(100.0f + static_cast<float>(serial % 4) * 120.0f);
        const enDirectionState facing = serial % 2 ? DIRECTION_LEFT : DIRECTION_RIGHT;
        if (kind >= MONSTER_GUD10) o->SpawnGud(at, kind, 0, static_cast<enTransType>(0), facing);
        else o->SpawnEnemy(at, kind, PATTERN_1, facing);
    }
    // A field without an enemy would be cleared.
    if (o->GetEnemy()->empty()) o->SpawnEnemy(place(300), MONSTER_BIGNO, PATTERN_1, DIRECTION_LEFT);
    while (static_cast<int>(o->GetSnowBall()->count()) < crowd.snowballs && !o->GetEnemy()->empty()) {
        CBasicObject* at = static_cast<CBasicObject*>(o->GetEnemy()->objectAt(serial % o->GetEnemy()->count()));
        ++serial;
        o->SpawnSnowBall(at, SNOWBALL_LEVEL_FULL, false);
    }
    while (static_cast<int>(o->GetBullet()->count()) < crowd.shots)
        o->SpawnBulletOfType(place(300), BULLET_SNOW, serial % 2 ? DIRECTION_LEFT : DIRECTION_RIGHT, true);
    while (static_cast<int>(o->GetEffect()->count()) < crowd.effects)
        o->SpawnEffectOfType(place(200), DIRECTION_LEFT, 93, false, nullptr);
    while (static_cast<int>(o->GetItem()->count()) < crowd.items) o->SpawnItem(place(48), DIRECTION_LEFT, ITEM_P100);
}

void Frame() {
    CSingleton<CObjectManager>::GetSingleton()->ObjectProcess(kStep);
    CSingleton<CCollisionManager>::GetSingleton()->CollisionProcess();
    CSingleton<CMapManager>::GetSingleton()->MapProcess(kStep);
}

void Close() {
    engine::Director::shared().reset();
    engine::AutoreleasePool::shared().drain();
    DestroyManagers();
}

const std::vector<enMonsterType> kMixedKinds = {MONSTER_BIGNO, MONSTER_BEAST, MONSTER_FIREBREATH, MONSTER_DASH};

sCrowd Crowd(int times) { return {8 * times, 4 * times, 20 * times, 30 * times, 4 * times}; }

void Counters(benchmark::State& state) {
    CObjectManager* o = CObjectManager::GetSingleton();
    state.counters["enemies"] = static_cast<double>(o->GetEnemy()->count());
    state.counters["effects"] = static_cast<double>(o->GetEffect()->count());
}

}  // namespace

static void BM_StageFrame(benchmark::State& state) {
    OpenField();
    const sCrowd crowd = Crowd(static_cast<int>(state.range(0)));
    int serial = 0;
    TopUp(crowd, kMixedKinds, serial);
    for (auto _ : state) {
        Frame();
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        TopUp(crowd, kMixedKinds, serial);
        state.ResumeTiming();
    }
    Counters(state);
    Close();
}
BENCHMARK(BM_StageFrame)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

static void BM_StageFrameVisit(benchmark::State& state) {
    engine::Scene* scene = OpenField();
    const sCrowd crowd = Crowd(static_cast<int>(state.range(0)));
    int serial = 0;
    TopUp(crowd, kMixedKinds, serial);
    Frame();
    engine::RenderContext& render = engine::Director::shared().renderContext();
    for (auto _ : state) {
        render.begin();
        scene->visit(render);
        benchmark::DoNotOptimize(render.commands().data());
    }
    state.counters["commands"] = static_cast<double>(render.commands().size());
    Close();
}
BENCHMARK(BM_StageFrameVisit)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

static void BM_StageFullOfOneKind(benchmark::State& state) {
    const auto kind = static_cast<enMonsterType>(state.range(0));
    OpenField();
    const sCrowd crowd = {16, 0, 0, 0, 0};
    int serial = 0;
    TopUp(crowd, {kind}, serial);
    for (auto _ : state) {
        Frame();
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        TopUp(crowd, {kind}, serial);
        state.ResumeTiming();
    }
    Counters(state);
    Close();
}
BENCHMARK(BM_StageFullOfOneKind)->DenseRange(MONSTER_BIGNO, MONSTER_GUD50)->Unit(benchmark::kMicrosecond);

static void BM_LastStageFight(benchmark::State& state) {
    OpenField(kLastLevel);
    CGameManager::GetSingleton()->SetStageMode(STAGE_MODE_BOSS);
    CObjectManager* o = CObjectManager::GetSingleton();
    o->SpawnBossOfType(engine::Vec2(492, 87), DIRECTION_LEFT, BOSS_TYPE_50);
    o->SpawnBossOfType(engine::Vec2(92, 87), DIRECTION_RIGHT, BOSS_TYPE_50);
    o->SpawnSpecial(engine::Vec2(336, 722), SPECIAL_THORN, DIRECTION_LEFT);
    o->SpawnSpecial(engine::Vec2(206, 787), SPECIAL_PRINCESS, DIRECTION_LEFT);
    o->SpawnSpecial(engine::Vec2(466, 787), SPECIAL_PRINCESS, DIRECTION_RIGHT);
    auto frame = [o] {
        o->Map50StageProcess(kStep);
        Frame();
    };
    // Twenty seconds in, both bosses have blown several volleys.
    for (int i = 0; i < 60 * 20; ++i) {
        frame();
        engine::AutoreleasePool::shared().drain();
    }
    // Kept at its busiest: six bubbles in flight and six guards let loose.
    int serial = 0;
    auto topUp = [o, &serial] {
        while (o->GetBubbleBall()->count() < 6) {
            ++serial;
            const bool left = serial % 2 == 0;
            o->SpawnBubble(engine::Vec2(left ? 522.0f : 152.0f, 357),
                           static_cast<enTransType>(TRANS_BOSS50_01 + serial % 6),
                           left ? DIRECTION_LEFT : DIRECTION_RIGHT, false);
        }
        while (o->GetEnemy()->count() < 6) {
            ++serial;
            o->SpawnGud(engine::Vec2(static_cast<float>(100 + serial * 97 % 470), 400), MONSTER_GUD50, -1,
                        static_cast<enTransType>(0), serial % 2 ? DIRECTION_LEFT : DIRECTION_RIGHT);
        }
    };
    topUp();
    for (auto _ : state) {
        frame();
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        topUp();
        state.ResumeTiming();
    }
    Counters(state);
    state.counters["bubbles"] = static_cast<double>(o->GetBubbleBall()->count());
    Close();
}
BENCHMARK(BM_LastStageFight)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
