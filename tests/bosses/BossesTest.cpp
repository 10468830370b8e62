/*
 * Puts bosses, bubbles and the princess into one loaded level and calls their process and
 * collision methods by hand, without stepping the scene. Each object is spawned through the object
 * manager and fetched as the last entry of its list, so a helper must read the list right after
 * its spawn. Collision calls leave flags, life points and removal tags behind, and those are what
 * the tests read. Taking a finished bubble off its list is a separate call to the manager.
 */
#include <gtest/gtest.h>

#include "bosses/Boss10Object.h"
#include "bosses/Boss50Object.h"
#include "bosses/BubbleBallObject.h"
#include "bosses/SpecialPrinObject.h"
#include "enemies/EnemyBignoObject.h"
#include "tests/world/ObjectManagerFixture.h"
#include "world/SnowBallObject.h"

namespace {

using worldtest::ObjectManagerTest;

// An enemy in a state that bosses turn.
class TurningEnemy : public CEnemyBignoObject {
public:
    // Answers yes for every boss rectangle, so the outcome of a collision depends only on the
    // enemy's place, its facing and whether a snowball struck it.
    bool IsBossCollstion(const engine::Rect& /*boss*/) const override { return true; }
};

class BossesTest : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        // Levels count from zero, as the stage 10 tests load 9, so this is stage 50. The bosses of
        // other stages are spawned into it too.
        Load(49);
    }
    template <class T = CBossCharObject>
    static T* Boss(enBossType type, const engine::Vec2& at) {
        objects()->SpawnBossOfType(at, DIRECTION_LEFT, type);
        // The cast gives null when the newest boss is not a T, so tests that ask for a concrete
        // class assert the result before using it.
        return dynamic_cast<T*>(objects()->GetBoss()->last());
    }
    static CBasicCharObject* Player(const engine::Vec2& at) {
        objects()->SpawnPlayer(at, DIRECTION_LEFT);
        CBasicCharObject* player = objects()->GetPlayer();
        // Ends the blinking time, during which a hurt would be ignored; the tests that expect life
        // points to reach 0 depend on this.
        player->SetZombieTime(0);
        return player;
    }
    static CBubbleBallObject* Bubble(const engine::Vec2& at) {
        objects()->SpawnBubble(at, static_cast<enTransType>(33), DIRECTION_LEFT, false);
        return static_cast<CBubbleBallObject*>(objects()->GetBubbleBall()->last());
    }
    // Forty steps are enough for a young bubble to take its grown sprite. Only the first half of a
    // ball's frame is run, without afterBallProcess.
    static void Grow(CBubbleBallObject* bubble) {
        for (int i = 0; i < 40; ++i) bubble->preBallProcess(kStep);
    }
};

TEST_F(BossesTest, EveryRollingSnowballCostsAHitPointAndShotsOnlyFlash) {
    auto* boss = Boss<CBoss50Object>(BOSS_TYPE_50, engine::Vec2(300, 300));
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(boss->GetHP(), 0);
    EXPECT_EQ(boss->GetHP(), boss->GetBossInfo().nHP);
    CSnowBallObject* ball = objects()->SpawnSnowBall(boss, SNOWBALL_LEVEL_FULL, false);
    // Kept in a local because GetHP falls with each hit, while the loop below needs a fixed limit.
    const int hp = boss->GetHP();
    // A null object stands for a shot, which leaves the hit points as they were.
    boss->HitObject(nullptr);
    EXPECT_EQ(boss->GetHP(), hp);
    // Hits one time fewer than the boss has points: with 5 points the loop runs 4 times and leaves
    // 1, so the next ball is the one that beats it.
    for (int hit = 1; hit < hp; ++hit) boss->HitObject(ball);
    EXPECT_FALSE(boss->GetDead());
    EXPECT_EQ(game()->GetRemoveTag(), REMOVE_NONE);
    boss->HitObject(ball);
    EXPECT_TRUE(boss->GetDead());
    EXPECT_TRUE(boss->GetRealDead());
    EXPECT_EQ(game()->GetRemoveTag(), REMOVE_BOSS_DEFEATED);  // carried out by the collision pass
    // A further ball on a beaten boss must not take the points below 0.
    boss->HitObject(ball);
    EXPECT_EQ(boss->GetHP(), 0);
}

TEST_F(BossesTest, ABossStartingOutsideThePlayFieldComesIntoIt) {
    CBossCharObject* high = Boss(BOSS_TYPE_10, engine::Vec2(580, 800));
    CBossCharObject* low = Boss(BOSS_TYPE_20, engine::Vec2(336, -120));
    for (int i = 0; i < 120; ++i) {
        high->preBossProcess(kStep);
        low->preBossProcess(kStep);
    }
    const engine::Rect h = high->GetRect(false), l = low->GetRect(false);
    // The boss's top edge, not its position, comes to rest on the field's upper border at 672; the
    // low boss likewise rests with its bottom edge on 0.
    EXPECT_FLOAT_EQ(h.origin.y + h.size.height, 672.0f);
    EXPECT_FLOAT_EQ(l.origin.y, 0.0f);
    // The sideways limit is checked after the wall collision, which also raises the contact flag
    // for the right side. The width measured before the call still serves for the right edge.
    high->CollisionObjectAndWall(engine::Rect(0, 0, 672, 672));
    EXPECT_LE(high->GetRect(false).origin.x + h.size.width, 672.0f);
    EXPECT_TRUE(high->GetCollRight());
}

TEST_F(BossesTest, ABossHurtsThePlayerItTouchesUntilItIsBeaten) {
    CBossCharObject* boss = Boss(BOSS_TYPE_30, engine::Vec2(200, 48));
    CBasicCharObject* player = Player(engine::Vec2(220, 48));
    boss->CollisionObjectAndPlayer(player);
    EXPECT_EQ(player->GetLifePoint(), 0);

    CBasicCharObject* next = Player(engine::Vec2(220, 48));
    // The starting hit points are read once and counted down beside the boss's own, so the last
    // round beats it. The touch that follows is the same as the one that killed the first player.
    for (int hit = boss->GetHP(); hit > 0; --hit) boss->HitObject(objects()->SpawnSnowBall(next, SNOWBALL_LEVEL_FULL, false));
    boss->CollisionObjectAndPlayer(next);
    EXPECT_EQ(next->GetLifePoint(), 1);
}

TEST_F(BossesTest, AnEnemyWalkingIntoABossIsAskedToTurn) {
    CBossCharObject* boss = Boss(BOSS_TYPE_40, engine::Vec2(300, 48));
    // The x values are taken from the boss's real rectangle, so the cases still mean touching or
    // not touching if its size changes.
    const engine::Rect body = boss->GetRect(false);
    Sheet("zwoptex/mob_bigno.plist");
    struct Case {
        enDirectionState facing;
        float x;
        bool struck, turns;
    } const cases[] = {
        {DIRECTION_RIGHT, body.origin.x + 10, false, true},   // walking toward the centre
        {DIRECTION_LEFT, body.origin.x + 10, false, false},   // walking away from it
        {DIRECTION_RIGHT, body.origin.x + 10, true, false},   // struck by a rolling snowball
        {DIRECTION_RIGHT, body.origin.x - 100, false, false}, // not touching
    };
    for (const Case& c : cases) {
        // A new enemy for each case keeps a turn asked for in one case from showing up in the
        // next.
        auto* enemy = Make<TurningEnemy>();
        enemy->Init(engine::Vec2(c.x, 48), PATTERN_1, c.facing, CHAR_STATE_IDLE, true);
        enemy->SetHitSnowBall(c.struck);
        boss->CollisionObjectAndEnemy(enemy);
        EXPECT_EQ(enemy->GetChangeDirection(), c.turns) << c.facing << " " << c.x << " " << c.struck;
    }
}

TEST_F(BossesTest, TheStageTenBossReadsItsGuardPatterns) {
    auto* boss = Boss<CBoss10Object>(BOSS_TYPE_10, engine::Vec2(300, 300));
    ASSERT_NE(boss, nullptr);
    sBossPattern expected;
    CDBManager::GetSingleton()->GetBossPattern(4, expected);
    EXPECT_EQ(boss->GetPattern(4).count, expected.count);
    // An index past the last pattern falls back to pattern 0 instead of reading outside the table.
    EXPECT_EQ(boss->GetPattern(99).count, boss->GetPattern(0).count);
}

TEST_F(BossesTest, AGrownEmptyBubbleIsBoardedAndTheRidersSeventhShotBurstsIt) {
    CBubbleBallObject* bubble = Bubble(engine::Vec2(300, 300));
    CBasicCharObject* player = Player(engine::Vec2(282, 260));
    bubble->CollisionObjectAndPlayer(player);
    EXPECT_FALSE(player->GetBubbleRide());  // still young
    Grow(bubble);
    EXPECT_EQ(bubble->GetSpriteType(), CBubbleBallObject::kGrownSprite);
    bubble->CollisionObjectAndPlayer(player);
    ASSERT_TRUE(player->GetBubbleRide());
    EXPECT_EQ(player->GetHitBubble(), bubble);

    // No bullet object is needed, as the bubble only counts the calls. Six leave it whole.
    for (int shot = 1; shot < 7; ++shot) bubble->CollisionObjectAndBullet(nullptr);
    EXPECT_FALSE(bubble->GetBursting());
    bubble->CollisionObjectAndBullet(nullptr);
    EXPECT_TRUE(bubble->GetBursting());
    EXPECT_FALSE(player->GetBubbleRide());
    EXPECT_EQ(player->GetLifePoint(), 1);  // set down, not hurt

    // The burst plays once, then the bubble queues itself.
    for (int i = 0; i < 120 && !objects()->GetBubbleBall()->empty(); ++i) {
        // Processing only queues the finished bubble and RemoveBubbleBall takes it off the list.
        // After that the pointer may be dead, so the list is tested before the next round uses it.
        // The limit of 120 makes a burst that never ends fail the check below rather than hang.
        bubble->preBallProcess(kStep);
        if (objects()->GetBubbleBall()->empty()) break;
        objects()->RemoveBubbleBall();
    }
    EXPECT_TRUE(objects()->GetBubbleBall()->empty());
}

TEST_F(BossesTest, AHurtfulBurstKillsAnUnprotectedRider) {
    CBubbleBallObject* bubble = Bubble(engine::Vec2(300, 300));
    Grow(bubble);
    CBasicCharObject* player = Player(engine::Vec2(282, 260));
    bubble->CollisionObjectAndPlayer(player);
    ASSERT_TRUE(player->GetBubbleRide());
    // Passing true makes the burst hurt, whereas the burst from the seventh shot sets the rider
    // down with his life intact.
    bubble->ExplosionObject(true);
    EXPECT_FALSE(player->GetBubbleRide());
    EXPECT_EQ(player->GetLifePoint(), 0);
    bubble->ExplosionObject(true);  // already bursting: nothing more
}

TEST_F(BossesTest, TouchingBubblesTakeContactSidesFromTheirPlaces) {
    CBubbleBallObject* left = Bubble(engine::Vec2(300, 300));
    CBubbleBallObject* right = Bubble(engine::Vec2(330, 320));
    // The centres are 30 apart across and 20 up, and a bubble is 60 wide and high, so the two
    // overlap. The right one is also the higher, which gives the left one contacts on its right
    // and top.
    left->CollisionObjectAndBubble(right);
    EXPECT_TRUE(left->GetCollRight() && left->GetCollTop());
    EXPECT_TRUE(right->GetCollLeft() && right->GetCollBottom());
    EXPECT_FALSE(left->GetCollLeft() || right->GetCollRight());
    CBubbleBallObject* far = Bubble(engine::Vec2(500, 300));
    // At 200 apart the bubbles do not meet, so no side is marked.
    left->CollisionObjectAndBubble(far);
    EXPECT_FALSE(far->GetCollLeft() || far->GetCollRight());
}

TEST_F(BossesTest, PrincessPosesAndTheEndingHop) {
    objects()->SpawnSpecial(engine::Vec2(206, 787), SPECIAL_PRINCESS, DIRECTION_LEFT);
    auto* princess = static_cast<CSpecialPrinObject*>(objects()->GetSpecial()->last());
    EXPECT_EQ(princess->GetHomePosition(), engine::Vec2(206, 787));
    EXPECT_EQ(princess->GetSpriteType(), 1);
    princess->OnHelp(true);
    EXPECT_EQ(princess->GetSpriteType(), 60);
    // The second pose replaces the help pose while help is still on; both are switched off before
    // the standing sprite 1 is expected again.
    princess->OnGod(true, true);
    EXPECT_EQ(princess->GetSpriteType(), 59);
    princess->OnGod(false, false);
    princess->OnHelp(false);
    EXPECT_EQ(princess->GetSpriteType(), 1);

    const float ground = princess->GetPosition().y;
    princess->Act_Jump();
    princess->SpecialProcess(kStep);
    EXPECT_FLOAT_EQ(princess->GetPosition().y, ground);  // no hop before the ending
    // Pattern index 1 starts the ending: it changes her sprite to 55, and from then on Act_Jump
    // has an effect.
    princess->SetPatternIndex(1);
    EXPECT_EQ(princess->GetSpriteType(), 55);
    princess->Act_Jump();
    float top = ground;
    for (int i = 0; i < 60; ++i) {
        princess->SpecialProcess(kStep);
        // The highest point has to be recorded on the way, because the hop is over within the 60
        // steps and she is back exactly on the ground.
        top = std::max(top, princess->GetPosition().y);
    }
    EXPECT_GT(top, ground + 10.0f);
    EXPECT_FLOAT_EQ(princess->GetPosition().y, ground);
    EXPECT_EQ(princess->GetSpriteType(), 55);
}

}  // namespace
