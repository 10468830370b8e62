// The player's snow shot: its arc from the flight record, its splash, and the snow it puts
// on enemies, each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/DBManager.h"
#include "tests/world/CollisionDoubles.h"
#include "world/BasicEffectObject.h"
#include "world/SnowBulletObject.h"

using namespace collisiontest;

namespace {

constexpr int32_t kSplash = 95;

class SnowShotTest : public CollisionTest {
protected:
    // A shot thrown from the point through the object manager, as the player throws it.
    CSnowBulletObject* Throw(const engine::Vec2& from, enDirectionState facing) {
        return Fire<CSnowBulletObject>(from, BULLET_SNOW, facing, true);
    }
    static sTransObjectInfo Record(enTransType type) {
        sTransObjectInfo info;
        CDBManager::GetSingleton()->GetEtcDB(type, info);
        return info;
    }
    // Positions of the shot until it explodes (the last one is where it burst).
    static std::vector<engine::Vec2> Flight(CSnowBulletObject* shot) {
        std::vector<engine::Vec2> path;
        for (int i = 0; i < 600 && !shot->GetExplosion(); ++i) {
            shot->BulletProcess(kFrame);
            path.push_back(shot->GetPosition());
        }
        return path;
    }
};

TEST_F(SnowShotTest, AShotStartsBesideTheThrowerAndMirrorsItsRecordToTheRight) {
    const sTransObjectInfo record = Record(TRANS_SNOWBULLETDEF);
    CSnowBulletObject* left = Throw({200, 300}, DIRECTION_LEFT);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetPosition(), engine::Vec2(190, 290));
    EXPECT_EQ(left->GetSpriteType(), 93);
    EXPECT_EQ(left->GetTeamType(), TEAM_PLAYER);
    EXPECT_FLOAT_EQ(left->GetTransObjectInfo().fAngle, record.fAngle);

    CSnowBulletObject* right = Throw({200, 300}, DIRECTION_RIGHT);
    EXPECT_EQ(right->GetPosition(), engine::Vec2(210, 290));
    // 190 degrees to the left is 350 to the right; the sideways pulls change sign.
    EXPECT_FLOAT_EQ(right->GetTransObjectInfo().fAngle, 350.0f);
    EXPECT_FLOAT_EQ(right->GetTransObjectInfo().fXResi2, -record.fXResi2);

    // The splash waits, hidden and still, where the shot is; a defeated boss's removal spares it.
    CBasicEffectObject* splash = right->GetSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetSpriteType(), kSplash);
    EXPECT_EQ(splash->GetPosition(), right->GetPosition());
    EXPECT_FALSE(splash->GetDefaultSprite()->isVisible());
    EXPECT_EQ(splash->GetRemoveSkipTag(), REMOVE_BOSS_DEFEATED);
}

TEST_F(SnowShotTest, TheArcRisesThenFallsStopsSidewaysAtItsRangeAndBurstsBelowItsStart) {
    const sTransObjectInfo record = Record(TRANS_SNOWBULLETDEF);
    CSnowBulletObject* shot = Throw({300, 300}, DIRECTION_LEFT);
    const engine::Vec2 start = shot->GetPosition();
    const std::vector<engine::Vec2> path = Flight(shot);
    ASSERT_TRUE(shot->GetExplosion());
    ASSERT_GT(path.size(), 10u);

    EXPECT_GT(path[0].y, start.y);  // up first
    EXPECT_TRUE(shot->GetTransObjectInfo().bPassXTrans);
    EXPECT_TRUE(shot->GetTransObjectInfo().bReachXEnd);
    // It bursts in the first frame below its fall depth, and not before.
    EXPECT_LT(path.back().y, start.y - record.fYEnd);
    EXPECT_GE(path[path.size() - 2].y, start.y - record.fYEnd);
    // Sideways it goes left until it has passed its range end, then only falls.
    std::size_t stop = 0;
    while (stop < path.size() && path[stop].x > start.x - record.fXEnd) ++stop;
    ASSERT_LT(stop, path.size());
    for (std::size_t i = 1; i <= stop; ++i) EXPECT_LT(path[i].x, path[i - 1].x) << i;
    for (std::size_t i = stop + 1; i < path.size(); ++i) EXPECT_FLOAT_EQ(path[i].x, path[stop].x) << i;
    EXPECT_NEAR(path[stop].x, start.x - record.fXEnd, 10.0f);
}

TEST_F(SnowShotTest, ARightThrowIsTheMirrorOfALeftThrow) {
    CSnowBulletObject* left = Throw({300, 300}, DIRECTION_LEFT);
    CSnowBulletObject* right = Throw({300, 300}, DIRECTION_RIGHT);
    const std::vector<engine::Vec2> l = Flight(left), r = Flight(right);
    ASSERT_EQ(l.size(), r.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_NEAR(r[i].x - 310, 290 - l[i].x, 0.01f) << i;
        EXPECT_NEAR(r[i].y, l[i].y, 0.01f) << i;
    }
}

TEST_F(SnowShotTest, PowerAndRangePotionsChangeThePictureAndTheRecord) {
    CBasicCharObject* thrower = nullptr;
    objects()->SpawnPlayer({300, 48}, DIRECTION_LEFT);
    thrower = objects()->GetPlayer();
    ASSERT_NE(thrower, nullptr);
    thrower->PowerUp(true);
    thrower->RangeUp(true);
    objects()->SpawnBulletOfType(thrower, true);
    auto* shot = static_cast<CSnowBulletObject*>(objects()->GetBullet()->last());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetSpriteType(), 94);
    EXPECT_FLOAT_EQ(shot->GetTransObjectInfo().fXEnd, Record(TRANS_SNOWBULLETPOW).fXEnd);
    EXPECT_EQ(shot->GetDamage(), thrower->GetCharacterData().nAtPwr2);
}

TEST_F(SnowShotTest, ABurstShowsTheSplashAndTheShotGoesWhenItsLoopEnds) {
    CSnowBulletObject* shot = Throw({300, 300}, DIRECTION_LEFT);
    CBasicEffectObject* splash = shot->GetSplash();
    ASSERT_NE(splash, nullptr);
    shot->ExplosionBullet();
    EXPECT_EQ(shot->GetRect(true).size, engine::Size(40, 40));
    EXPECT_FALSE(shot->GetDefaultSprite()->isVisible());
    EXPECT_TRUE(splash->GetDefaultSprite()->isVisible());
    const int frames = StepUntil([&] { return !objects()->GetBullet()->contains(shot); });
    EXPECT_LT(frames, 1200);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(objects()->GetEffect()->count(), 0u);
}

TEST_F(SnowShotTest, AShotSnowsEveryEnemyItTouchesOnceEach) {
    CSnowBulletObject* shot = Throw({300, 300}, DIRECTION_LEFT);
    const engine::Vec2 at = shot->GetPosition();
    // One enemy on the shot, one beside it that only the 40 by 40 splash reaches.
    auto* first = Add(objects()->GetEnemy(), new TestEnemy({at.x - 10, at.y - 10, 20, 20}));
    auto* second = Add(objects()->GetEnemy(), new TestEnemy({at.x + 12, at.y - 10, 20, 20}));
    const int before = Score();
    for (int i = 0; i < 20; ++i) CCollisionManager::GetSingleton()->CollisionProcess();
    EXPECT_TRUE(shot->GetExplosion());
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(second->hits, 1);
    EXPECT_EQ(first->lastShot, shot);
    EXPECT_EQ(Score() - before, 20);
}

TEST_F(SnowShotTest, AFullSnowballTakesTheHitWithoutPointsAndStruckOrDyingEnemiesAreMissed) {
    CSnowBulletObject* shot = Throw({300, 300}, DIRECTION_LEFT);
    const engine::Vec2 at = shot->GetPosition();
    const engine::Rect on(at.x - 10, at.y - 10, 20, 20);
    auto* full = Add(objects()->GetEnemy(), new TestEnemy(on));
    full->SetState(CHAR_STATE_SNOWBALL);
    full->SetLevel(SNOWBALL_LEVEL_FULL);
    auto* struck = Add(objects()->GetEnemy(), new TestEnemy(on));
    struck->SetHitSnowBall(true);
    auto* dying = Add(objects()->GetEnemy(), new TestEnemy(on));
    dying->SetState(CHAR_STATE_DYING);
    const int before = Score();
    CCollisionManager::GetSingleton()->CollisionProcess();
    EXPECT_EQ(full->hits, 1);
    EXPECT_EQ(struck->hits, 0);
    EXPECT_EQ(dying->hits, 0);
    EXPECT_EQ(Score(), before);
}

TEST_F(SnowShotTest, ABossHitGivesTenPointsOnceAndTheSplashLeavesTheBossAlone) {
    CallLog log;
    CSnowBulletObject* shot = Throw({300, 300}, DIRECTION_LEFT);
    const engine::Vec2 at = shot->GetPosition();
    auto* boss = Add(objects()->GetBoss(), new TestBoss(&log));
    boss->SetCollistionRect();
    boss->SetPosition(at, false);
    const int before = Score();
    for (int i = 0; i < 3; ++i) CCollisionManager::GetSingleton()->CollisionProcess();
    EXPECT_TRUE(shot->GetExplosion());
    EXPECT_EQ(Score() - before, 10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "boss.hit"), 1);
}

// A shot bursts where its path this frame crosses a standable top, a blocking side or a
// slope's surface, and flies on past what it does not cross.
TEST_F(SnowShotTest, AShotBurstsWhereItsFrameCrossesATopASideOrASlope) {
    // A block from x 100 to 300, y 100 to 150.
    auto block = [](bool top, bool left, bool right) {
        sTileObjectInfo tile;
        tile.rect = engine::Rect(100, 100, 200, 50);
        tile.top = top;
        tile.left = left;
        tile.right = right;
        return tile;
    };
    // Ramps over x 100 to 300, y 100 to 200: at x 200 the surface is at y 150 either way.
    const engine::Rect under(100, 100, 200, 100);
    const sTileObjectInfo floor = block(true, false, false), noTop = block(false, false, false);
    const sTileObjectInfo leftSide = block(false, true, false), rightSide = block(false, false, true);
    const sSlopeTileObjectInfo down = Ramp(TILE_STATE_SLOPE_1, under), up = Ramp(TILE_STATE_SLOPE_2, under);
    struct Case {
        const char* name;
        const sTileObjectInfo* tile;
        engine::Vec2 from, to;  // the shot's position (its box is 12 by 16 about it)
        bool bursts;
    };
    const Case cases[] = {
        {"falls onto a top", &floor, {200, 170}, {200, 150}, true},
        {"above a top", &floor, {200, 175}, {200, 160}, false},
        {"onto a block without a top", &noTop, {200, 170}, {200, 150}, false},
        {"into a left side", &leftSide, {80, 120}, {110, 120}, true},
        {"into a side that does not block", &rightSide, {80, 120}, {110, 120}, false},
        {"into a right side", &rightSide, {320, 120}, {290, 120}, true},
        {"past a block", &leftSide, {80, 170}, {110, 170}, false},
        // The left middle of the box meets a kind-1 ramp, the right middle a kind-2 one.
        {"onto a ramp high at the left", &down, {206, 157}, {206, 149}, true},
        {"right middle only over a ramp high at the left", &down, {190, 157}, {190, 149}, false},
        {"onto a ramp high at the right", &up, {194, 157}, {194, 149}, true},
        {"left middle only over a ramp high at the right", &up, {210, 157}, {210, 149}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BurstsOnTheWay(Throw({300, 300}, DIRECTION_LEFT), c.tile, c.from, c.to), c.bursts);
        objects()->RemoveAllPlayerBullet();
    }
}

// A bubble still being blown (126) or bursting (128) lets shots through; a grown one (127)
// takes the hit and the shot bursts on it, once.
TEST_F(SnowShotTest, AShotBurstsOnAGrownBubbleOnlyAndHitsItOnce) {
    struct Case {
        int32_t picture;
        bool hit;
    };
    for (const Case& c : {Case{126, false}, Case{127, true}, Case{128, false}}) {
        SCOPED_TRACE(c.picture);
        CSnowBulletObject* shot = Throw({300, 300}, DIRECTION_LEFT);
        TestBubble bubble(shot->GetPosition(), c.picture);
        shot->CollisionObjectAndBubble(&bubble);
        EXPECT_EQ(shot->GetExplosion(), c.hit);
        EXPECT_EQ(bubble.shotHits, c.hit ? 1 : 0);
        shot->CollisionObjectAndBubble(&bubble);
        EXPECT_EQ(bubble.shotHits, c.hit ? 1 : 0);
        // Out of its reach a grown bubble is missed.
        TestBubble far(AddPoints(shot->GetPosition(), engine::Vec2(200, 0)), 127);
        CSnowBulletObject* other = Throw({300, 300}, DIRECTION_LEFT);
        other->CollisionObjectAndBubble(&far);
        EXPECT_FALSE(other->GetExplosion());
        EXPECT_EQ(far.shotHits, 0);
        objects()->RemoveAllPlayerBullet();
    }
}

TEST_F(SnowShotTest, AShotLeavingTheScreenSidewaysBurstsButOneAboveItDoesNot) {
    CSnowBulletObject* out = Throw({4, 300}, DIRECTION_LEFT);
    CSnowBulletObject* high = Throw({300, 800}, DIRECTION_LEFT);
    CCollisionManager::GetSingleton()->CollisionProcess();
    EXPECT_TRUE(out->GetExplosion());
    EXPECT_FALSE(high->GetExplosion());
}

TEST_F(SnowShotTest, TheSplashSurvivesTheRemovalADefeatedBossAsksFor) {
    CSnowBulletObject* shot = Throw({300, 300}, DIRECTION_LEFT);
    shot->ExplosionBullet();
    objects()->RemoveAllObject(REMOVE_BOSS_DEFEATED);
    ASSERT_TRUE(objects()->GetBullet()->contains(shot));
    EXPECT_EQ(objects()->GetEffect()->count(), 1u);
    EXPECT_NE(shot->GetSplash(), nullptr);
}

}  // namespace

namespace {

// In play: the player throws at a walking enemy of the first stage until it is snowed.
TEST_F(SnowShotTest, InPlayThePlayersShotsSnowAnEnemy) {
    StartLevel(0);
    objects()->RemovePlayer(false);
    objects()->RemoveAllEnemy();
    objects()->SpawnPlayer({240, 48}, DIRECTION_LEFT);
    objects()->SpawnEnemy({130, 48}, MONSTER_BIGNO, PATTERN_1, DIRECTION_RIGHT);
    CBasicCharObject* player = objects()->GetPlayer();
    ASSERT_NE(player, nullptr);
    auto* enemy = static_cast<CBasicEnemyObject*>(objects()->GetEnemy()->last());
    ASSERT_NE(enemy, nullptr);
    enemy->retain();
    const int before = Score();
    int thrown = 0;
    for (int frame = 0; frame < 1200 && enemy->GetSnowGauge() <= 0; ++frame) {
        // Once the enemy has come down, face it and throw whenever the next shot is ready.
        if (enemy->GetTileCollision() && enemy->GetCollBottom() && player->GetCharacterState() != CHAR_STATE_ATTACK &&
            player->GetBulletAccDelay() >= player->GetBulletDelay()) {
            player->SetDirectionState(enemy->GetPosition().x < player->GetPosition().x ? DIRECTION_LEFT
                                                                                       : DIRECTION_RIGHT);
            player->Act_Attack();
            ++thrown;
        }
        objects()->ObjectProcess(kFrame);
        CCollisionManager::GetSingleton()->CollisionProcess();
        frames(1);
    }
    EXPECT_GT(thrown, 0);
    EXPECT_GT(enemy->GetSnowGauge(), 0.0f);
    EXPECT_GE(Score() - before, 10);
    enemy->release();
}

}  // namespace
