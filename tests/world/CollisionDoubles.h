#pragma once

// Stand-ins for the objects the collision pass and the shots meet: each records the calls
// made on it, so the tests see who was tested against whom and in which order.

#include <string>
#include <vector>

#include "bosses/BasicSpecialObject.h"
#include "bosses/BossCharObject.h"
#include "bosses/BubbleBallObject.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/Geometry.h"
#include "map/TileObjectInfo.h"
#include "tests/world/WorldFixture.h"
#include "world/BasicBulletObject.h"
#include "world/BasicEffectObject.h"
#include "world/CollisionManager.h"
#include "world/ObjectManager.h"
#include "world/SnowBallObject.h"

namespace collisiontest {

// The calls of one pass, in order, as "name.operation".
using CallLog = std::vector<std::string>;

// An enemy whose rectangle, state and snow level the test sets.
class TestEnemy : public CBasicEnemyObject {
public:
    TestEnemy(const engine::Rect& world, CallLog* log = nullptr, std::string name = "enemy")
        : m_pLog(log), m_sName(std::move(name)) {
        PlaceAt(world);
        m_eCharacterState = CHAR_STATE_IDLE;
    }
    // Puts the body (and its side zones, once) on the world rectangle.
    void PlaceAt(const engine::Rect& world) {
        m_rtCollision = engine::Rect(0, 0, world.size.width, world.size.height);
        m_ptPosition = world.origin;
        if (m_rcCollisionRect.GetZones().empty())
            m_rcCollisionRect.Create(CRect(0, 0, world.size.width, world.size.height));
        m_rcCollisionRect.UpdatePos(world.origin);
    }
    void SetState(enCharacterState state) { m_eCharacterState = state; }
    void SetLevel(enSnowBallLevel level) { m_eSnowBallLevel = level; }
    void SetKnockOut(const engine::Vec2& point) { m_ptKnockOut = point; }
    void SetMonster(enMonsterType type) { m_eMonsterType = type; }
    bool FireWall() const { return m_bFireWall; }
    float FireWallMax() const { return m_fFireWallMax; }

    void HitDamage(CBasicBulletObject* shot) override {
        ++hits;
        lastShot = shot;
        Note("hit");
    }
    void RcvDamage(CBasicBulletObject* /*shot*/) override { ++melts; }
    void HitSnowBall(CSnowBallObject* /*ball*/) override { ++ballHits; }
    // A lander stands on whatever tile it is tested against.
    void CollisionObjectAndTile(const sTileObjectInfo* /*tile*/) override {
        ++tileTests;
        if (lander) m_bCollBottom = true;
        Note("tile");
    }
    void CollisionObjectAndWall(const engine::Rect& screen) override {
        lastScreen = screen;
        Note("wall");
    }
    using CBasicEnemyObject::CollisionObjectAndEnemy;
    void CollisionObjectAndEnemy(CBasicEnemyObject* /*other*/) override { Note("enemy"); }

    void SetFallDistance(float fall) { m_fFallDistance = fall; }
    void SetBounce(bool on) { m_bBounce = on; }
    void SetJumpHeight(int height) { m_sCharacterData.nJumpHeight = height; }

    bool lander = false;
    int hits = 0;
    int melts = 0;
    int ballHits = 0;
    int tileTests = 0;
    CBasicBulletObject* lastShot = nullptr;
    engine::Rect lastScreen;

private:
    void Note(const char* what) {
        if (m_pLog != nullptr) m_pLog->push_back(m_sName + "." + what);
    }
    CallLog* m_pLog;
    std::string m_sName;
};

// Pair tests run only where two rectangles touch: this one touches everything.
inline const engine::Rect kEverywhere(-100000, -100000, 200000, 200000);

// A ramp over the rectangle as the stage maps draw them: kind 1 high at the left, kind 2
// high at the right.
inline sSlopeTileObjectInfo Ramp(enTileObjectState type, const engine::Rect& rect) {
    const float x0 = rect.origin.x, y0 = rect.origin.y;
    const float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
    sSlopeTileObjectInfo slope;
    slope.type = type;
    slope.rect = rect;
    slope.top = true;
    const engine::Vec2 first[4] = {{x0, y0}, {x0, y1}, {x1, y0}, {x0, y0}};
    const engine::Vec2 second[4] = {{x1, y1}, {x1, y0}, {x1, y0}, {x0, y0}};
    for (int i = 0; i < 4; ++i) slope.pt[i] = type == TILE_STATE_SLOPE_1 ? first[i] : second[i];
    return slope;
}

// A shot's frame from one position to another against one tile: whether it burst.
inline bool BurstsOnTheWay(CBasicBulletObject* shot, const sTileObjectInfo* tile, const engine::Vec2& from,
                           const engine::Vec2& to) {
    shot->SetPosition(from, false);
    shot->SetPrevRect(shot->GetRect(false));
    shot->SetPosition(to, false);
    shot->CollisionObjectAndTile(tile);
    return shot->GetExplosion();
}

// A shot that only records its tests (on the world rectangle, when given).
class TestShot : public CBasicBulletObject {
public:
    TestShot(CallLog* log, std::string name) : m_pLog(log), m_sName(std::move(name)) {}
    TestShot(CallLog* log, std::string name, const engine::Rect& world) : TestShot(log, std::move(name)) {
        m_rtCollision = engine::Rect(0, 0, world.size.width, world.size.height);
        m_ptPosition = world.origin;
        m_rtPrevRect = world;
    }
    void CollisionObjectAndTile(const sTileObjectInfo* /*tile*/) override { Note("tile"); }
    void CollisionObjectAndWall(const engine::Rect& screen) override {
        lastScreen = screen;
        Note("wall");
    }
    void CollisionObjectAndPlayer(CBasicObject* /*player*/) override { Note("player"); }
    void CollisionObjectAndEnemy(CBasicObject* /*enemy*/) override { Note("enemy"); }
    void CollisionObjectAndBoss(CBasicObject* /*boss*/) override { Note("boss"); }
    void CollisionObjectAndBubble(CBasicObject* /*bubble*/) override { Note("bubble"); }
    engine::Rect lastScreen;

private:
    void Note(const char* what) { m_pLog->push_back(m_sName + "." + what); }
    CallLog* m_pLog;
    std::string m_sName;
};

// A ball that only records its tests (on the world rectangle, when given).
class TestBall : public CSnowBallObject {
public:
    explicit TestBall(CallLog* log) : m_pLog(log) {}
    TestBall(CallLog* log, const engine::Rect& world) : m_pLog(log) {
        m_rtCollision = engine::Rect(0, 0, world.size.width, world.size.height);
        m_ptPosition = world.origin;
    }
    void CollisionObjectAndTile(const sTileObjectInfo* /*tile*/) override { Note("tile"); }
    void CollisionObjectAndWall(const engine::Rect& /*screen*/) override { Note("wall"); }
    void CollisionObjectAndPlayer(CBasicObject* /*player*/) override { Note("player"); }
    void CollisionObjectAndEnemy(CBasicObject* /*enemy*/) override { Note("enemy"); }
    void CollisionObjectAndEnemyGhost(CBasicObject* /*ghost*/) override { Note("ghost"); }
    void CollisionObjectAndBoss(CBasicObject* /*boss*/) override { Note("boss"); }
    void CollisionObjectAndBubble(CBasicObject* /*bubble*/) override { Note("bubble"); }

private:
    void Note(const char* what) { m_pLog->push_back(std::string("ball.") + what); }
    CallLog* m_pLog;
};

class TestBoss : public CBossCharObject {
public:
    explicit TestBoss(CallLog* log) : m_pLog(log) {}
    void CollisionObjectAndTile(const sTileObjectInfo* /*tile*/) override { Note("tile"); }
    void CollisionObjectAndWall(const engine::Rect& /*screen*/) override { Note("wall"); }
    void CollisionObjectAndPlayer(CBasicCharObject* /*player*/) override { Note("player"); }
    void CollisionObjectAndEnemy(CBasicObject* /*enemy*/) override { Note("enemy"); }
    void HitObject(CBasicObject* /*other*/) override { Note("hit"); }

private:
    void Note(const char* what) { m_pLog->push_back(std::string("boss.") + what); }
    CallLog* m_pLog;
};

class TestBubble : public CBubbleBallObject {
public:
    explicit TestBubble(CallLog* log) : m_pLog(log) {}
    // A bubble of radius 30 centred at centre, showing the picture.
    TestBubble(const engine::Vec2& centre, int32_t picture) : m_pLog(nullptr) {
        SetCollistionRect();
        SetPosition(centre, false);
        m_eSpriteType = picture;
    }
    void CollisionObjectAndBubble(CBubbleBallObject* /*other*/) override { Note("bubble"); }
    void CollisionObjectAndPlayer(CBasicObject* /*player*/) override { Note("player"); }
    void ExplosionObject(bool hurt) override {
        ++bursts;
        hurtBursts += hurt;
    }
    void CollisionObjectAndBullet(CBasicObject* /*shot*/) override { ++shotHits; }
    int bursts = 0;
    int hurtBursts = 0;
    int shotHits = 0;

private:
    void Note(const char* what) {
        if (m_pLog != nullptr) m_pLog->push_back(std::string("bubble.") + what);
    }
    CallLog* m_pLog;
};

// A special of the last stage on a world rectangle, with the object tag given.
class TestSpecial : public CBasicSpecialObject {
public:
    TestSpecial(const engine::Rect& world, enObjectTag tag) {
        m_rtCollision = engine::Rect(0, 0, world.size.width, world.size.height);
        m_ptPosition = world.origin;
        m_eObjectTag = tag;
    }
    using CBasicSpecialObject::Init;
    void Init(const engine::Vec2& /*point*/, enDirectionState /*facing*/) override {}
    void SpecialProcess(float /*dt*/) override {}
};

// A play field with the object manager's lists reachable and frames stepped as the game
// scene steps them: the object update, then the collision pass.
class CollisionTest : public worldtest::WorldTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_NE(Sheet("zwoptex/fx_01.plist"), nullptr);
        ASSERT_NE(Sheet("zwoptex/fx_02.plist"), nullptr);
        // The screen rectangle of the pass is the play field's size.
        m_pView->setContentSize(engine::Size(672, 672));
    }
    // Adds an object the test made to a list of the object manager, which then holds it.
    template <class T>
    T* Add(engine::Array* list, T* object) {
        list->add(object);
        object->release();
        return object;
    }
    // One frame of what the shots need: effects and shots step as in the object update's
    // first phase, then the collision pass runs.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ForEachObject<CBasicEffectObject>(objects()->GetEffect(),
                                              [](CBasicEffectObject* e) { e->EffectProcess(kFrame); });
            ForEachObject<CBasicBulletObject>(objects()->GetBullet(),
                                              [](CBasicBulletObject* b) { b->BulletProcess(kFrame); });
            ForEachObject<CBasicBulletObject>(objects()->GetEnemyBullet(),
                                              [](CBasicBulletObject* b) { b->BulletProcess(kFrame); });
            CCollisionManager::GetSingleton()->CollisionProcess();
            engine::AutoreleasePool::shared().drain();
        }
    }
    // Steps until the condition holds, at most limit frames; the frames it took.
    template <class Fn>
    static int StepUntil(Fn&& done, int limit = 1200) {
        int frames = 0;
        while (!done() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    // The last shot the object manager fired of a side.
    template <class T>
    static T* Fire(const engine::Vec2& from, enBulletType type, enDirectionState facing, bool isPlayer) {
        objects()->SpawnBulletOfType(from, type, facing, isPlayer);
        engine::Array* list = isPlayer ? objects()->GetBullet() : objects()->GetEnemyBullet();
        return dynamic_cast<T*>(list->last());
    }
    static int Score() { return game()->GetScore(); }
};

}  // namespace collisiontest
