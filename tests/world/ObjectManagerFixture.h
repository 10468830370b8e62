#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "bosses/BossCharObject.h"
#include "enemies/BasicEnemyObject.h"
#include "map/TMXObjectGroup.h"
#include "map/TMXTiledMap.h"
#include "tests/world/WorldFixture.h"
#include "world/BasicCharObject.h"
#include "world/BasicEffectObject.h"
#include "world/CollisionManager.h"
#include "world/ObjectManager.h"

namespace worldtest {

// A level started as the game starts it, stepped as the game scene steps it: the object
// update, the collision pass (which flushes the queues) and the engine's frame, which runs
// the effects' removal callbacks.
class ObjectManagerTest : public WorldTest {
protected:
    static constexpr float kStep = 1.0f / 60;

    void TearDown() override {
        engine::resetErrorCount();  // spawn records outside the table are reported on purpose
        WorldTest::TearDown();
    }

    // The level with its map; replace its spawn records first with Positions.
    void Load(int level) {
        game()->SetCurrentLevel(level);
        maps()->AddMap(level);
        game()->SetStateClear(false);
        maps()->Start();
    }
    void Begin(int level) {
        Load(level);
        objects()->Start();
    }
    // Replaces the current map's spawn records: {x, y, monsterType, directionType, aiType}.
    struct sRecord {
        int x, y, monsterType, direction, aiType;
    };
    void Positions(int level, const std::vector<sRecord>& records) {
        auto* map = dynamic_cast<CTMXTiledMap*>(child(CMapManager::TAG_MAP_NODE + level));
        ASSERT_NE(map, nullptr);
        engine::Array* list = engine::Array::create();
        for (const sRecord& r : records) {
            engine::Dictionary* position = engine::Dictionary::create();
            auto put = [position](const char* key, int value) {
                position->setObject(engine::String::create(std::to_string(value)), key);
            };
            put("x", r.x);
            put("y", r.y);
            put("monsterType", r.monsterType);
            put("directionType", r.direction);
            put("aiType", r.aiType);
            list->add(position);
        }
        bool first = true;
        for (engine::Ref* group : *map->getPostionGroups()) {
            static_cast<CTMXPostionGroup*>(group)->setObjects(first ? list : engine::Array::create());
            first = false;
        }
    }
    // One frame of the game loop.
    void Step(float dt = kStep) {
        objects()->ObjectProcess(dt);
        CCollisionManager::GetSingleton()->CollisionProcess();
        frames(1);
    }
    // Steps until the player has appeared; false when it does not within seconds.
    bool UntilPlayer(float seconds = 5.0f) {
        for (float t = 0; t < seconds && objects()->GetPlayer() == nullptr; t += kStep) Step();
        return objects()->GetPlayer() != nullptr;
    }
    static int Count(const engine::Array* list) { return static_cast<int>(list->count()); }
    template <class T>
    static T* At(const engine::Array* list, std::size_t i) {
        return static_cast<T*>(list->objectAt(i));
    }
    // The effects of a sprite type now in the effect list.
    static std::vector<CBasicEffectObject*> Effects(int32_t type) {
        std::vector<CBasicEffectObject*> found;
        for (engine::Ref* entry : *objects()->GetEffect()) {
            auto* effect = static_cast<CBasicEffectObject*>(entry);
            if (effect->GetSpriteType() == type) found.push_back(effect);
        }
        return found;
    }
    static CBasicEnemyObject* Enemy(std::size_t i) { return At<CBasicEnemyObject>(objects()->GetEnemy(), i); }
};

}  // namespace worldtest
