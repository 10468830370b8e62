// The collision pass: who meets whom in which fixed order, the tile and screen rules it
// applies itself, the player's contacts with enemies and ghosts, and the end-of-frame flush.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/FontManager.h"
#include "tests/world/CollisionDoubles.h"
#include "world/BasicCharObject.h"
#include "world/BasicEffectObject.h"
#include "world/BasicItemObject.h"
#include "world/FireBallBulletObject.h"
#include "world/FireBulletObject.h"

using namespace collisiontest;

namespace {

CCollisionManager* Pass() { return CCollisionManager::GetSingleton(); }

constexpr int32_t kDeathEffect = 107;

// Walks the whole list, and found can only go from false to true, so one match is enough and an
// empty list gives false.
bool HasEffect(int32_t type) {
    bool found = false;
    ForEachObject<CBasicEffectObject>(CObjectManager::GetSingleton()->GetEffect(),
                                      [&](CBasicEffectObject* e) { found = found || e->GetSpriteType() == type; });
    return found;
}

class CollisionPassTest : public CollisionTest {
protected:
    // The player of a started level 0, standing on its floor and able to be hurt.
    CBasicCharObject* StandingPlayer() {
        // Whatever the level start left among the player, enemies and effects is cleared before
        // the spawn, so a test meets only what it adds itself. Enemies have to be added after this
        // method returns, or they would be removed here.
        StartLevel(0);
        objects()->RemovePlayer(false);
        objects()->RemoveAllEnemy();
        objects()->RemoveAllEffect();
        objects()->SpawnPlayer({240, 48}, DIRECTION_LEFT);
        CBasicCharObject* player = objects()->GetPlayer();
        // A failed spawn is passed on as null, which is why each caller asserts on the result
        // before using it.
        if (player == nullptr) return nullptr;
        // A time above zero keeps threats off him, so it has to be zero for a touch to count.
        // Tests that want him protected set it again afterwards.
        player->SetZombieTime(0);
        // One pass with no enemies about lets the floor test mark him as standing, which the
        // snowball tests depend on.
        Pass()->CollisionProcess();
        return player;
    }
    TestEnemy* Enemy(const engine::Rect& at) { return Add(objects()->GetEnemy(), new TestEnemy(at)); }
    // Sets both the state and the snow level that make an enemy a full snowball. As a lander it
    // counts as standing once the pass tests it against a tile, so it needs a map with tiles in
    // order to land.
    TestEnemy* FullBall(const engine::Rect& at) {
        TestEnemy* enemy = Enemy(at);
        enemy->SetState(CHAR_STATE_SNOWBALL);
        enemy->SetLevel(SNOWBALL_LEVEL_FULL);
        enemy->lander = true;
        return enemy;
    }
};

TEST_F(CollisionPassTest, EveryTestRunsInItsFixedOrder) {
    maps()->AddMap(0);
    // Every object that is not filtered against tiles is tested once for each of them, so this
    // number scales the first part of the expected log.
    const std::size_t tiles = maps()->GetTileObjectInfo().size();
    ASSERT_GT(tiles, 0u);
    CallLog log;
    // Pair tests run only where rectangles touch: the shots and the ball cover the world,
    // the two enemies overlap.
    Add(objects()->GetEnemy(), new TestEnemy({100, 100, 30, 30}, &log, "e1"));
    Add(objects()->GetEnemy(), new TestEnemy({120, 100, 30, 30}, &log, "e2"));
    Add(objects()->GetEnemyGhost(), new TestEnemy({300, 100, 30, 30}, &log, "ghost"));
    auto* boss = Add(objects()->GetBoss(), new TestBoss(&log));
    boss->SetPosition({300, 5000}, false);  // over no tile
    Add(objects()->GetBullet(), new TestShot(&log, "shot", kEverywhere));
    Add(objects()->GetEnemyBullet(), new TestShot(&log, "fire", kEverywhere));
    Add(objects()->GetSnowBall(), new TestBall(&log, kEverywhere));
    Add(objects()->GetBubbleBall(), new TestBubble(&log));
    Pass()->CollisionProcess();

    // The log is built by hand in the order of the pass. Tile calls come grouped by object: e1
    // goes through all tiles before e2 begins.
    CallLog expected;
    auto add = [&](const std::string& call, std::size_t n = 1) { expected.insert(expected.end(), n, call); };
    // Tiles, then screen edges.
    for (const char* name : {"e1", "e2", "ghost"}) add(std::string(name) + ".tile", tiles);
    add("shot.tile", tiles);
    add("fire.tile", tiles);
    add("ball.tile", tiles);
    for (const char* name : {"e1", "e2", "ghost", "boss", "shot", "fire", "ball"}) add(std::string(name) + ".wall");
    // The pairs.
    add("e1.enemy");
    // The two enemies overlap by 10 (x 120 to 130), and each is asked about the other once. The
    // ghost at x 300 takes no part in these pairs.
    add("e2.enemy");
    add("shot.enemy", 3);  // two enemies, then the ghost
    add("shot.boss");
    // Enemy fire meets the two enemies but not the ghost, unlike the player's shot with its three
    // calls. It also has no boss or bubble entry, although its rectangle covers everything.
    add("fire.enemy", 2);
    add("ball.enemy", 2);
    add("ball.ghost");
    add("ball.boss");
    // Two calls are expected although the boss was placed at y 5000 and the enemies stand at y
    // 100.
    add("boss.enemy", 2);
    // The bubbles, then the shots and balls against them.
    add("bubble.bubble");
    add("shot.bubble");
    add("ball.bubble");
    // Comparing the whole log means that an extra call fails the test just as a missing or swapped
    // one does.
    EXPECT_EQ(log, expected);
}

TEST_F(CollisionPassTest, BossesMeetOnlyTheTilesTheyOverlap) {
    maps()->AddMap(0);
    CallLog log;
    auto* boss = Add(objects()->GetBoss(), new TestBoss(&log));
    // The rectangle is set up before the boss is placed, because both the count below and the pass
    // work from it.
    boss->SetCollistionRect();
    boss->SetPosition({300, 88}, false);
    // The expected number comes from the map itself, using the same overlap test on the boss's
    // rectangle, so it holds if the map's tiles change.
    std::size_t overlapping = 0;
    for (const sTileObjectInfo* tile : maps()->GetTileObjectInfo())
        overlapping += IsRectOverlap(tile->rect, boss->GetRect(false));
    // The count has to lie strictly between none and all. At either end the test could not tell a
    // filtered pass from one that skips every tile or tests every tile.
    ASSERT_GT(overlapping, 0u);
    ASSERT_LT(overlapping, maps()->GetTileObjectInfo().size());
    Pass()->CollisionProcess();
    EXPECT_EQ(static_cast<std::size_t>(std::count(log.begin(), log.end(), "boss.tile")), overlapping);
}

TEST_F(CollisionPassTest, TheScreenRectangleStartsAtTwoAndEndsAtTheFieldsWidth) {
    CallLog log;
    auto* shot = Add(objects()->GetBullet(), new TestShot(&log, "shot"));
    Pass()->CollisionProcess();
    EXPECT_EQ(shot->lastScreen.origin, engine::Vec2(2, 0));
    // The width is 672 - 2 = 670, so the right edge stays at 2 + 670 = 672 while the left one
    // moves in.
    EXPECT_EQ(shot->lastScreen.size, engine::Size(670, 672));
}

TEST_F(CollisionPassTest, QueuedObjectsStillMeetOthersAndLeaveAtTheEnd) {
    CallLog log;
    auto* queued = Add(objects()->GetEnemy(), new TestEnemy({100, 100, 30, 30}, &log, "queued"));
    // This only puts the enemy in a queue. It stays in the list through the pass, and so is still
    // tested, until the flush at the end.
    objects()->AddRemoveEnemy(queued);
    Add(objects()->GetBullet(), new TestShot(&log, "shot", kEverywhere));
    Pass()->CollisionProcess();
    EXPECT_NE(std::find(log.begin(), log.end(), "queued.wall"), log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "shot.enemy"), 1);
    EXPECT_EQ(objects()->GetEnemy()->count(), 0u);
    // The pumpkin's list as well.
    auto* ghost = Add(objects()->GetEnemyGhost(), new TestEnemy({400, 400, 30, 30}));
    // Ghosts have a list and a removal call of their own, so the enemy check above says nothing
    // about them.
    objects()->AddRemoveEnemyGhost(ghost);
    Pass()->CollisionProcess();
    EXPECT_EQ(objects()->GetEnemyGhost()->count(), 0u);
    // And every other list: what was queued before the pass has left at its end.
    objects()->RemoveAllPlayerBullet();  // the shot of the first pass
    auto* shot = Add(objects()->GetBullet(), new TestShot(&log, "mine"));
    auto* fire = Add(objects()->GetEnemyBullet(), new TestShot(&log, "theirs"));
    auto* ball = Add(objects()->GetSnowBall(), new TestBall(&log));
    auto* effect = Add(objects()->GetEffect(), new CBasicEffectObject());
    auto* item = Add(objects()->GetItem(), new CBasicItemObject());
    auto* boss = Add(objects()->GetBoss(), new TestBoss(&log));
    auto* bubble = Add(objects()->GetBubbleBall(), new TestBubble(&log));
    auto* special = Add(objects()->GetSpecial(), new TestSpecial({0, 0, 10, 10}, OBJECT_TAG_THORN));
    // Each kind goes through its own removal call, and one pass has to empty all of these queues.
    objects()->AddRemovePlayerBullet(shot);
    objects()->AddRemoveEnemyBullet(fire);
    objects()->AddRemoveSnowBall(ball);
    objects()->AddRemoveEffect(effect);
    objects()->AddRemoveItem(item);
    objects()->AddRemoveBoss(boss);
    objects()->AddRemoveBubbleBall(bubble);
    objects()->AddRemoveSpecial(special);
    Pass()->CollisionProcess();
    // The effect list is left out of this loop because it does not end empty: removing the ball
    // adds an effect to it.
    for (engine::Array* list :
         {objects()->GetBullet(), objects()->GetEnemyBullet(), objects()->GetSnowBall(), objects()->GetItem(),
          objects()->GetBoss(), objects()->GetBubbleBall(), objects()->GetSpecial()})
        EXPECT_EQ(list->count(), 0u);
    // The ball's break effect is all that is left of the effects.
    ASSERT_EQ(objects()->GetEffect()->count(), 1u);
    EXPECT_NE(objects()->GetEffect()->last(), effect);
}

TEST_F(CollisionPassTest, ADyingEnemyIgnoresTilesUntilItHasRisenAboveItsKnockOutPoint) {
    maps()->AddMap(0);
    // At y 150 it has risen 50 above its knock-out point at y 100, which is not yet enough.
    auto* enemy = Enemy({300, 150, 30, 30});
    enemy->SetState(CHAR_STATE_DYING);
    enemy->SetKnockOut({300, 100});
    Pass()->CollisionProcess();
    EXPECT_EQ(enemy->tileTests, 0);
    EXPECT_TRUE(enemy->GetTilePassThrough());
    // Risen 96: tiles count again from the next frame.
    enemy->PlaceAt({300, 196, 30, 30});
    // This pass still skips the tiles and only clears the pass-through flag. The flag takes effect
    // in the pass after it, so two passes are needed before the first tile test.
    Pass()->CollisionProcess();
    EXPECT_EQ(enemy->tileTests, 0);
    EXPECT_FALSE(enemy->GetTilePassThrough());
    Pass()->CollisionProcess();
    EXPECT_GT(enemy->tileTests, 0);
}

TEST_F(CollisionPassTest, ALandedFullSnowballHopsAfterAFallOf180OrTheBounceAllowance) {
    maps()->AddMap(0);
    // The two pairs sit on either side of a limit: 179.9 and 180 for an ordinary fall, 180 and 276
    // for a bouncing ball.
    const struct {
        const char* name;
        float fall;
        bool bouncing;
        bool hops;
    } cases[] = {
        {"a fall just short", 179.9f, false, false},
        {"a fall of 180", 180.0f, false, true},
        {"bouncing, 180 is not enough", 180.0f, true, false},
        {"bouncing, 180 plus the jump height", 276.0f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ball lands during the pass itself: its tile test marks it as standing, and the fall
        // distance is judged after that. Without the map it would never land and no case would
        // hop.
        TestEnemy* ball = FullBall({300, 48, 30, 30});
        // While the ball is bouncing this height is added to the limit: 180 + 96 = 276.
        ball->SetJumpHeight(96);
        ball->SetFallDistance(c.fall);
        ball->SetBounce(c.bouncing);
        Pass()->CollisionProcess();
        // A hop sends the ball rising.
        EXPECT_EQ(ball->GetGravityType() == GRAVITY_RISE, c.hops);
        // All cases use the same spot, so the ball has to go before the next one is added on top
        // of it.
        objects()->RemoveAllEnemy();
    }
}

TEST_F(CollisionPassTest, TouchingAnEnemyKillsThePlayerUnlessCheatingOrInvulnerable) {
    CBasicCharObject* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    // The enemy covers exactly the player's rectangle, so they touch in every pass and only the
    // protections differ. The fatal touch has to come last, since it takes his only life point.
    TestEnemy* enemy = Enemy(player->GetRect(false));
    game()->SetCheat(true);
    Pass()->CollisionProcess();
    EXPECT_EQ(player->GetLifePoint(), 1);
    // The cheat flag is cleared before the invulnerable time is set, so that each is shown to
    // protect him alone.
    game()->SetCheat(false);
    player->SetZombieTime(0.5f);
    Pass()->CollisionProcess();
    EXPECT_EQ(player->GetLifePoint(), 1);
    // A dying enemy is harmless.
    player->SetZombieTime(0);
    enemy->SetState(CHAR_STATE_DYING);
    Pass()->CollisionProcess();
    EXPECT_EQ(player->GetLifePoint(), 1);
    enemy->SetState(CHAR_STATE_MOVE);
    Pass()->CollisionProcess();
    EXPECT_EQ(player->GetLifePoint(), 0);
}

TEST_F(CollisionPassTest, ASuperPlayerKnocksOutWhatItTouchesForEightThousand) {
    CBasicCharObject* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    player->SetCharacterState(CHAR_STATE_SUPER);
    TestEnemy* ball = FullBall(player->GetRect(false));
    // The score is compared as a difference, so points from before the touch do not matter.
    const int before = Score();
    Pass()->CollisionProcess();
    // TestEnemy only counts the strike and changes nothing, so this flag is set outside its
    // override. It is what keeps the second pass from striking again.
    EXPECT_TRUE(ball->GetHitSnowBall());
    EXPECT_EQ(ball->ballHits, 1);
    EXPECT_EQ(Score() - before, 8000);
    EXPECT_EQ(player->GetLifePoint(), 1);
    // Struck once, it is not struck again.
    Pass()->CollisionProcess();
    EXPECT_EQ(ball->ballHits, 1);
}

TEST_F(CollisionPassTest, AFullSnowballBesideThePlayerIsPushedFromThatSide) {
    CBasicCharObject* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->GetCollBottom());
    const engine::Rect p = player->GetRect(false);
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        // Either way the two overlap by 4. On the right the ball starts 4 inside his right edge;
        // on the left it ends at -30 + 34 = 4 past his left edge.
        const float x = right ? p.origin.x + p.size.width - 4 : p.origin.x - 30;
        TestEnemy* ball = FullBall({x, p.origin.y, 34, 34});
        Pass()->CollisionProcess();
        EXPECT_EQ(player->GetSnowBallEnemy(), ball);
        EXPECT_EQ(player->GetBlockDirect(), right ? BLOCK_DIRECT_RIGHT : BLOCK_DIRECT_LEFT);
        EXPECT_TRUE(player->GetPushSnowBall());
        // The contact is recorded on the ball's facing side: a ball to his right is touched on its
        // left.
        EXPECT_TRUE(right ? ball->GetCollLeft() : ball->GetCollRight());
        EXPECT_TRUE(ball->GetCollision());
        objects()->RemoveAllEnemy();
        // The link to a pushed ball is worked out afresh in each pass. With the ball gone it has
        // to become null, or he would keep pointing at an enemy that has left the list.
        Pass()->CollisionProcess();
        EXPECT_EQ(player->GetSnowBallEnemy(), nullptr);
    }
}

TEST_F(CollisionPassTest, ABallOverlappingTheUpperZoneWhileBothStandIsBesideThePlayer) {
    CBasicCharObject* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    const engine::Rect p = player->GetRect(false);
    // Tall and centred just left of the player: it overlaps the upper zone most.
    TestEnemy* ball = FullBall({p.origin.x - 2, p.origin.y, p.size.width, 90});
    Pass()->CollisionProcess();
    EXPECT_EQ(player->GetSnowBallEnemy(), ball);
    EXPECT_EQ(player->GetBlockDirect(), BLOCK_DIRECT_LEFT);
}

TEST_F(CollisionPassTest, ThePlayerStandsOnTheFirstOfTwoBallsUnderItsFeet) {
    CBasicCharObject* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    const engine::Rect p = player->GetRect(false);
    // This ball ends at 18 from his left edge, where the next one begins, so the two lie side by
    // side under him. The order in which they were added decides which one he stands on.
    TestEnemy* first = FullBall({p.origin.x - 4, p.origin.y - 30, 22, 34});
    FullBall({p.origin.x + 18, p.origin.y - 30, 22, 34});
    Pass()->CollisionProcess();
    EXPECT_EQ(player->GetSnowBallEnemy(), first);
    EXPECT_EQ(player->GetBlockDirect(), BLOCK_DIRECT_DOWN);
    EXPECT_TRUE(player->GetCollBottom());
    // Put on top of the ball it stands on.
    EXPECT_FLOAT_EQ(player->GetRect(false).origin.y, p.origin.y + 4);
    EXPECT_FLOAT_EQ(player->GetRect(false).origin.x, p.origin.x);
}

TEST_F(CollisionPassTest, APlayerRidingASnowballMeetsNoEnemyAndKeepsNoPushedBall) {
    CBasicCharObject* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    const engine::Rect p = player->GetRect(false);
    // The ball reaches 4 past him on both sides, and its top is 4 above his lower edge, so he is
    // standing on it after the next pass.
    FullBall({p.origin.x - 4, p.origin.y - 30, p.size.width + 8, 34});
    Pass()->CollisionProcess();
    // Without a ball linked here, the null check after the ride begins would prove nothing.
    ASSERT_NE(player->GetSnowBallEnemy(), nullptr);
    player->SetSnowRide(true);
    // Placed right on him: an ordinary player would lose his life point to this enemy in the next
    // pass.
    Enemy(player->GetRect(false));
    Pass()->CollisionProcess();
    EXPECT_EQ(player->GetSnowBallEnemy(), nullptr);
    EXPECT_EQ(player->GetLifePoint(), 1);
}

TEST_F(CollisionPassTest, TouchingAGhostKillsThePlayerButADyingOneDoesNot) {
    CBasicCharObject* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    // The same test double serves as a ghost, because the list an object is in decides how the
    // pass treats it.
    auto* ghost = Add(objects()->GetEnemyGhost(), new TestEnemy(player->GetRect(false)));
    // The harmless state is tried first, since the touch of the moving ghost ends his life.
    ghost->SetState(CHAR_STATE_DEAD);
    Pass()->CollisionProcess();
    EXPECT_EQ(player->GetLifePoint(), 1);
    ghost->SetState(CHAR_STATE_MOVE);
    Pass()->CollisionProcess();
    EXPECT_EQ(player->GetLifePoint(), 0);
}

TEST_F(CollisionPassTest, TheThornCeilingBurstsGrownBubblesOnItAndInTheBandAboveIt) {
    // The thorns from y 500 to 650; the band across the field from y 640 to 790.
    Add(objects()->GetSpecial(), new TestSpecial({200, 500, 300, 150}, OBJECT_TAG_THORN));
    Add(objects()->GetSpecial(), new TestSpecial({0, 0, 672, 672}, OBJECT_TAG_PRINCESS));  // no thorns
    struct Case {
        engine::Vec2 centre;
        int32_t picture;
        int bursts;
    } const cases[] = {
        {{300, 530}, CBubbleBallObject::kGrownSprite, 1},  // on the thorns
        {{50, 760}, CBubbleBallObject::kGrownSprite, 1},   // in the band, beside the thorns
        {{300, 660}, CBubbleBallObject::kGrownSprite, 2},  // on both: each bursts it
        {{300, 560}, CBubbleBallObject::kYoungSprite, 0}, {{400, 560}, CBubbleBallObject::kBurstSprite, 0},
        {{50, 300}, CBubbleBallObject::kGrownSprite, 0},  // under the princess only
    };
    std::vector<TestBubble*> bubbles;
    // The bubbles are added in the order of the cases, so the same index finds both.
    // ExplosionObject() only counts here and leaves the picture grown, which lets the third bubble
    // be burst twice in one pass.
    for (const Case& c : cases) bubbles.push_back(Add(objects()->GetBubbleBall(), new TestBubble(c.centre, c.picture)));
    Pass()->CollisionProcess();
    // With a radius of 30 the third bubble spans y 630 to 690. It meets the thorns, which end at
    // 650, and the band, which begins at 640. The second spans x 20 to 80, clear of the thorns at
    // x 200, so only the band bursts it.
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        EXPECT_EQ(bubbles[i]->bursts, cases[i].bursts) << i;
        EXPECT_EQ(bubbles[i]->hurtBursts, cases[i].bursts) << i;  // always hurting a rider
    }
}

TEST_F(CollisionPassTest, ABubblePastAScreenSideIsPutBackAgainstIt) {
    // It spans x -10 to 50 and has to move right by 12 to start at the screen rectangle's left
    // edge.
    auto* left = Add(objects()->GetBubbleBall(), new TestBubble({20, 300}, CBubbleBallObject::kGrownSprite));
    // It spans x 630 to 690, so it has to move left by 18 to end at 672.
    auto* right = Add(objects()->GetBubbleBall(), new TestBubble({660, 310}, CBubbleBallObject::kGrownSprite));
    auto* inside = Add(objects()->GetBubbleBall(), new TestBubble({300, 320}, CBubbleBallObject::kGrownSprite));
    // Just touching a side is not past it (radius 30).
    auto* atLeft = Add(objects()->GetBubbleBall(), new TestBubble({32, 400}, CBubbleBallObject::kGrownSprite));
    // The spans are 2 to 62 for the left one and 612 to 672 for this one: exactly on the edges,
    // which must not count as contact.
    auto* atRight = Add(objects()->GetBubbleBall(), new TestBubble({642, 400}, CBubbleBallObject::kGrownSprite));
    for (TestBubble* b : {left, right, inside}) {
        // The flags are raised beforehand, so finding them down afterwards shows that the pass
        // cleared them.
        b->SetCollTop(true);
        b->SetCollBottom(true);
    }
    Pass()->CollisionProcess();
    EXPECT_FLOAT_EQ(left->GetRect(false).origin.x, 2.0f);  // the screen rectangle's left edge
    // Only the sideways position is corrected; the height stays as it was.
    EXPECT_FLOAT_EQ(left->GetPosition().y, 300.0f);
    EXPECT_TRUE(left->GetCollLeft());
    EXPECT_FALSE(left->GetCollRight());
    const engine::Rect r = right->GetRect(false);
    EXPECT_FLOAT_EQ(r.origin.x + r.size.width, 672.0f);
    EXPECT_TRUE(right->GetCollRight());
    EXPECT_EQ(inside->GetPosition(), engine::Vec2(300, 320));
    EXPECT_FALSE(inside->GetCollLeft() || inside->GetCollRight());
    for (TestBubble* b : {atLeft, atRight}) EXPECT_FALSE(b->GetCollLeft() || b->GetCollRight());
    // The pass starts every bubble with its contact flags clear.
    for (TestBubble* b : {left, right, inside}) EXPECT_FALSE(b->GetCollTop() || b->GetCollBottom());
}

TEST_F(CollisionPassTest, TheThornCeilingKillsThePlayerUnlessProtectedOrRidingASnowball) {
    struct Case {
        const char* name;
        bool cheat, invulnerable, riding;
        bool dies;
    } const cases[] = {
        {"plain", false, false, false, true},
        {"cheat", true, false, false, false},
        {"invulnerable", false, true, false, false},
        {"riding a snowball", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty field, so the thorns of the case before cannot touch the
        // new player.
        objects()->RemoveAllObject(REMOVE_ALL);
        CBasicCharObject* player = StandingPlayer();
        ASSERT_NE(player, nullptr);
        // Set in every case, false included, so the flag does not carry over from the cheating
        // one.
        game()->SetCheat(c.cheat);
        // This has to follow StandingPlayer(), which sets the time back to zero.
        if (c.invulnerable) player->SetZombieTime(1.0f);
        if (c.riding) player->SetSnowRide(true);
        // Raised by hand, so that the pass is seen to clear it. It is expected down in every case,
        // whether he dies or not.
        player->SetPushBubbleBall(true);
        Add(objects()->GetSpecial(), new TestSpecial(player->GetRect(false), OBJECT_TAG_THORN));
        Pass()->CollisionProcess();
        EXPECT_EQ(player->GetLifePoint(), c.dies ? 0 : 1);
        EXPECT_FALSE(player->GetPushBubbleBall());  // cleared before the bubbles meet him
    }
    game()->SetCheat(false);
}

TEST_F(CollisionPassTest, ADeadPlayerLeavesAfterTheFlushAndAPendingBulkRemovalRunsLast) {
    CBasicCharObject* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    game()->SetPlayerLife(2);
    player->HitDamage(nullptr);
    // Only the player is stepped here, without a pass, so he becomes dead while still in the
    // object manager. The limit of 600 frames, 10 seconds, ends the loop if he never does, and the
    // assertion then reports it.
    for (int i = 0; i < 600 && !player->GetDead(); ++i) player->preCharacterProcess(kFrame);
    ASSERT_TRUE(player->GetDead());
    // Both removals are left to one pass: the queued enemy goes with the flush and the dead player
    // after it.
    auto* queued = Enemy({100, 400, 30, 30});
    objects()->AddRemoveEnemy(queued);
    Pass()->CollisionProcess();
    EXPECT_EQ(objects()->GetPlayer(), nullptr);
    EXPECT_EQ(objects()->GetEnemy()->count(), 0u);
    // The death effect plays on ...
    EXPECT_TRUE(HasEffect(kDeathEffect));

    // ... unless a bulk removal is pending: it runs after the player has gone.
    objects()->RemoveAllEffect();
    player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    player->HitDamage(nullptr);
    for (int i = 0; i < 600 && !player->GetDead(); ++i) player->preCharacterProcess(kFrame);
    // The tag is a request that the pass carries out once. It is back to none afterwards, so the
    // next pass does not remove everything again.
    game()->SetRemoveTag(REMOVE_BOSS_DEFEATED);
    Pass()->CollisionProcess();
    EXPECT_EQ(objects()->GetPlayer(), nullptr);
    EXPECT_FALSE(HasEffect(kDeathEffect));
    EXPECT_EQ(game()->GetRemoveTag(), REMOVE_NONE);
}

TEST_F(CollisionPassTest, NothingHappensWithNoObjects) {
    // With no player and empty lists every step of the pass has to come through with nothing to
    // work on.
    Pass()->CollisionProcess();
    EXPECT_EQ(objects()->GetPlayer(), nullptr);
}

// What protects the player: the super form, the cheat flag and the invulnerable time each
// keep off the enemy shots, the ghosts and the thorn ceiling; a shot that cannot hurt him
// still bursts on him.
constexpr int kBreathFade = 110;  // the breath's picture once it has burst

enum class Threat { Breath, Fireball, Ghost, Thorns };
// None is the control: it shows that each threat really does kill an unprotected player.
enum class Guard { None, Super, Cheat, Invulnerable };

TEST_F(CollisionPassTest, SuperFormCheatAndInvulnerabilityEachKeepOffShotsGhostsAndThorns) {
    const struct {
        const char* name;
        Threat threat;
    } threats[] = {{"breath", Threat::Breath},
                   {"fireball", Threat::Fireball},
                   {"ghost", Threat::Ghost},
                   {"thorns", Threat::Thorns}};
    const struct {
        const char* name;
        Guard guard;
    } guards[] = {
        {"none", Guard::None}, {"super", Guard::Super}, {"cheat", Guard::Cheat}, {"invulnerable", Guard::Invulnerable}};
    // Every threat is tried with every guard, 4 * 4 = 16 rounds, each with an emptied field and a
    // new player.
    for (const auto& t : threats) {
        for (const auto& g : guards) {
            SCOPED_TRACE(std::string(t.name) + ", " + g.name);
            objects()->RemoveAllObject(REMOVE_ALL);
            CBasicCharObject* player = StandingPlayer();
            ASSERT_NE(player, nullptr);
            if (g.guard == Guard::Super) {
                // The form is entered through the player's own action here, and the assertion
                // makes sure that it took hold before a threat is added.
                player->Act_Super();
                ASSERT_TRUE(player->GetSuper());
            }
            game()->SetCheat(g.guard == Guard::Cheat);
            // One minute is far more than the 40 frames waited below, two thirds of a second, so
            // the protection cannot run out during a round.
            if (g.guard == Guard::Invulnerable) player->SetZombieTime(60.0f);
            const engine::Rect body = player->GetRect(false);
            // Stays null for the other threats; the wait and the last check both look at it only
            // when there is a breath.
            CFireBulletObject* breath = nullptr;
            switch (t.threat) {
                case Threat::Breath:
                    // Breathed from beside him, toward him.
                    breath = Fire<CFireBulletObject>({body.origin.x + body.size.width + 40, body.origin.y + 20},
                                                     BULLET_FIRE_FRONT, DIRECTION_LEFT, false);
                    ASSERT_NE(breath, nullptr);
                    break;
                case Threat::Fireball:
                    ASSERT_NE(
                        Fire<CFireBallBulletObject>({body.origin.x + body.size.width / 2 + 40, body.origin.y + 20},
                                                    BULLET_FIREBALL, DIRECTION_LEFT, false),
                        nullptr);
                    break;
                case Threat::Ghost:
                    // A ghost or thorns placed on his own rectangle touch him in the first pass,
                    // so there is no flight to wait for.
                    Add(objects()->GetEnemyGhost(), new TestEnemy(body))->SetState(CHAR_STATE_MOVE);
                    break;
                case Threat::Thorns: Add(objects()->GetSpecial(), new TestSpecial(body, OBJECT_TAG_THORN)); break;
            }
            // Where nothing ends the wait, as with a guarded player and no breath, all 40 frames
            // run and the threat has that whole time to hurt him.
            const bool hurt = g.guard == Guard::None;
            // Until it reaches him (the shots fly in first).
            StepUntil([&] { return player->GetLifePoint() == 0 || (breath && breath->GetSpriteType() == kBreathFade); },
                      40);
            EXPECT_EQ(player->GetLifePoint(), hurt ? 0 : 1);
            // A breath bursts on him whether or not it hurts.
            if (breath != nullptr) {
                // Without a guard the wait ends with whichever comes first, his death or the
                // burst. Since both are then checked, they have to happen in the same frame.
                EXPECT_EQ(breath->GetSpriteType(), kBreathFade);
            }
        }
    }
    game()->SetCheat(false);
}

TEST_F(CollisionPassTest, TheGhostsAndThePumpkinLeaveWhenTheDeadPlayerIsTakenAway) {
    CBasicCharObject* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    game()->SetPlayerLife(2);
    // Far from him, so neither touches him.
    Add(objects()->GetEnemyGhost(), new TestEnemy({500, 400, 30, 30}))->SetState(CHAR_STATE_MOVE);
    Add(objects()->GetEnemyGhost(), new TestEnemy({560, 400, 30, 30}))->SetState(CHAR_STATE_MOVE);
    Pass()->CollisionProcess();
    // Shows that a pass with a living player leaves the ghosts alone, so their later absence is
    // due to his removal.
    ASSERT_EQ(objects()->GetEnemyGhost()->count(), 2u);
    player->HitDamage(nullptr);
    // One frame is enough for him to be dying but not yet dead, and the pass after it must still
    // keep both ghosts.
    player->preCharacterProcess(kFrame);
    Pass()->CollisionProcess();
    EXPECT_EQ(objects()->GetEnemyGhost()->count(), 2u) << "gone while he was dying";
    for (int i = 0; i < 600 && !player->GetDead(); ++i) player->preCharacterProcess(kFrame);
    ASSERT_TRUE(player->GetDead());
    // He is marked dead by now, and this single pass has to take him and both ghosts away.
    Pass()->CollisionProcess();
    EXPECT_EQ(objects()->GetPlayer(), nullptr);
    EXPECT_EQ(objects()->GetEnemyGhost()->count(), 0u);
}

}  // namespace
