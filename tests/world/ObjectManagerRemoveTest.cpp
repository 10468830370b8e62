/*
 * Checks how objects leave the object manager: through the queues, where an AddRemove call marks
 * an object and the matching Remove call flushes it, or through RemoveAllObject, which empties
 * lists by mode. The fixture loads level 0 and places a player, and the tests spawn what else they
 * need. Results are read from the lists, from the effects by sprite type and from the player's and
 * the game's state. An effect's callback runs one engine frame after its flush, so tests of a
 * death must step on before they look.
 */
#include <gtest/gtest.h>

#include <map>

#include "bosses/BubbleBallObject.h"
#include "data/SpritePListInfo.h"
#include "tests/world/ObjectManagerFixture.h"
#include "world/PointObject.h"
#include "world/SnowBallObject.h"

namespace {

using worldtest::ObjectManagerTest;

// Sprite types of the effects that removals and respawns bring about: a snowball breaking, the
// player appearing, the player dying.
constexpr int32_t kBreakSprite = 105;
constexpr int32_t kShowSprite = 106;
constexpr int32_t kOutSprite = 107;
constexpr int32_t kPlainSprite = 93;  // the test's own effects; enemies hold others

class ObjectManagerRemoveTest : public ObjectManagerTest {
protected:
    // Load does not call the manager's Start, so the player is placed here. Its zombie time is
    // cleared because a spawned player can hold some, and the last-life test relies on it being
    // zero.
    void SetUp() override {
        ObjectManagerTest::SetUp();
        Load(0);
        objects()->SpawnPlayer(engine::Vec2(240, 48), DIRECTION_LEFT);
        objects()->GetPlayer()->SetZombieTime(0);
    }
    static CBasicCharObject* player() { return objects()->GetPlayer(); }
    static sCharacterData& carry() { return CDBManager::GetSingleton()->m_sCarryData; }
    // One object in every list but the player's; two effects, the second kept by REMOVE_BOSS_DEFEATED.
    void FillEveryList() {
        // Needs a player in the field, who is the source of the snowball. Two SpawnEnemy calls
        // fill two lists, since the ghost goes to one of its own.
        CObjectManager* o = objects();
        o->SpawnEnemy(engine::Vec2(100, 300), MONSTER_BIGNO, PATTERN_1, DIRECTION_LEFT);
        o->SpawnEnemy(engine::Vec2(200, 300), MONSTER_GHOST, PATTERN_1, DIRECTION_LEFT);
        o->SpawnBulletOfType(engine::Vec2(300, 300), BULLET_SNOW, DIRECTION_LEFT, true);
        o->SpawnBulletOfType(engine::Vec2(300, 300), BULLET_FIREBALL, DIRECTION_LEFT, false);
        o->SpawnSnowBall(player(), SNOWBALL_LEVEL_FULL, false);
        o->SpawnEffectOfType(engine::Vec2(300, 300), DIRECTION_LEFT, kPlainSprite, false, nullptr);
        o->SpawnEffectOfType(engine::Vec2(300, 300), DIRECTION_LEFT, kPlainSprite, false, nullptr)
            ->SetRemoveSkipTag(REMOVE_BOSS_DEFEATED);
        o->SpawnItem(engine::Vec2(300, 48), DIRECTION_LEFT, ITEM_P100);
        o->SpawnBossOfType(engine::Vec2(300, 300), DIRECTION_LEFT, BOSS_TYPE_10);
        o->SpawnPoint(engine::Vec2(300, 300), POINT_ITEM_100);
        o->SpawnBubble(engine::Vec2(300, 300), static_cast<enTransType>(33), DIRECTION_LEFT, false);
        o->SpawnSpecial(engine::Vec2(336, 600), SPECIAL_THORN, DIRECTION_LEFT);
    }
    static std::map<std::string, int> Counts() {
        // Effects are counted by the test's own sprite type and not by the list's length, since
        // enemies bring effects with them and a removal can add more.
        CObjectManager* o = objects();
        return {{"player", o->GetPlayer() ? 1 : 0},
                {"enemy", Count(o->GetEnemy())},
                {"ghost", Count(o->GetEnemyGhost())},
                {"shot", Count(o->GetBullet())},
                {"enemy shot", Count(o->GetEnemyBullet())},
                {"snowball", Count(o->GetSnowBall())},
                {"effect", static_cast<int>(Effects(kPlainSprite).size())},
                {"item", Count(o->GetItem())},
                {"boss", Count(o->GetBoss())},
                {"point", Count(o->GetPoint())},
                {"bubble", Count(o->GetBubbleBall())},
                {"special", Count(o->GetSpecial())}};
    }
    // Steps until no effect of the type is left; false when it stays for seconds.
    bool UntilGone(int32_t type, float seconds = 5.0f) {
        // With no such effect in the list this returns true at once, so a caller that needs it to
        // have existed checks that first.
        for (float t = 0; t < seconds && !Effects(type).empty(); t += kStep) Step();
        return Effects(type).empty();
    }
};

TEST_F(ObjectManagerRemoveTest, EachBulkRemovalModeEmptiesItsLists) {
    using Counted = std::map<std::string, int>;
    const Counted full = {{"player", 1}, {"enemy", 1}, {"ghost", 1}, {"shot", 1},  {"enemy shot", 1}, {"snowball", 1},
                          {"effect", 2}, {"item", 1},  {"boss", 1},  {"point", 1}, {"bubble", 1},     {"special", 1}};
    // REMOVE_BOSS_DEFEATED and REMOVE_BOSS_STAGE_CLEAR both take enemies and enemy shots and spare
    // ghosts, snowballs, items, bosses and specials. They part on the rest: the first also takes
    // points and bubbles but leaves the player's shots, the second does the reverse. Of the two
    // plain effects, the marked one survives its own mode, leaving 1, but not the other, leaving
    // 0.
    struct Case {
        enRemoveTag mode;
        Counted left;
    } const cases[] = {
        {REMOVE_ALL,
         {{"player", 0},
          {"enemy", 0},
          {"ghost", 0},
          {"shot", 0},
          {"enemy shot", 0},
          {"snowball", 0},
          {"effect", 0},
          {"item", 0},
          {"boss", 0},
          {"point", 0},
          {"bubble", 0},
          {"special", 0}}},
        {REMOVE_ALL_BUT_PLAYER,
         {{"player", 1},
          {"enemy", 0},
          {"ghost", 0},
          {"shot", 0},
          {"enemy shot", 0},
          {"snowball", 0},
          {"effect", 0},
          {"item", 0},
          {"boss", 0},
          {"point", 0},
          {"bubble", 0},
          {"special", 0}}},
        // The effect marked with this mode outlives it.
        {REMOVE_BOSS_DEFEATED,
         {{"player", 1},
          {"enemy", 0},
          {"ghost", 1},
          {"shot", 1},
          {"enemy shot", 0},
          {"snowball", 1},
          {"effect", 1},
          {"item", 1},
          {"boss", 1},
          {"point", 0},
          {"bubble", 0},
          {"special", 1}}},
        {REMOVE_BOSS_STAGE_CLEAR,
         {{"player", 1},
          {"enemy", 0},
          {"ghost", 1},
          {"shot", 0},
          {"enemy shot", 0},
          {"snowball", 1},
          {"effect", 0},
          {"item", 1},
          {"boss", 1},
          {"point", 1},
          {"bubble", 1},
          {"special", 1}}},
        {REMOVE_NONE, full},
        {static_cast<enRemoveTag>(9), full},
    };
    for (const Case& c : cases) {
        // REMOVE_ALL clears the last case's leftovers and the player with them, so a new player
        // must be spawned before FillEveryList, which builds the snowball from it.
        objects()->RemoveAllObject(REMOVE_ALL);
        objects()->SpawnPlayer(engine::Vec2(240, 48), DIRECTION_LEFT);
        FillEveryList();
        ASSERT_EQ(Counts(), full);
        // The pending tag is the same in each case while the argument varies: the counts show that
        // the argument decides what goes, and the last check that even a call with REMOVE_NONE
        // resets the tag.
        game()->SetRemoveTag(REMOVE_BOSS_DEFEATED);
        objects()->RemoveAllObject(c.mode);
        EXPECT_EQ(Counts(), c.left) << "mode " << c.mode;
        EXPECT_EQ(game()->GetRemoveTag(), REMOVE_NONE);  // a pending request is consumed
    }
}

// The break effect appears when the ball is queued, so it is counted before the flush. The second
// queueing must be ignored, or the ball would break twice and the flush would meet it again after
// its removal.
TEST_F(ObjectManagerRemoveTest, ASnowballQueuedTwiceBreaksOnceAndIsRemovedOnce) {
    CSnowBallObject* ball = objects()->SpawnSnowBall(player(), SNOWBALL_LEVEL_FULL, false);
    objects()->AddRemoveSnowBall(ball);
    objects()->AddRemoveSnowBall(ball);
    EXPECT_EQ(Effects(kBreakSprite).size(), 1u);
    objects()->RemoveSnowBall();
    EXPECT_EQ(Count(objects()->GetSnowBall()), 0);
    objects()->RemoveSnowBall();  // an empty queue does nothing
}

TEST_F(ObjectManagerRemoveTest, AnEffectsCallbackRunsTheFrameAfterItsRemovalButNotInABulkRemoval) {
    CBasicEffectObject* effect = objects()->SpawnEffectOfType(engine::Vec2(300, 300), DIRECTION_LEFT, kPlainSprite,
                                                              false, &CObjectManager::GameOver);
    objects()->AddRemoveEffect(effect);
    // The flush empties the list but holds the callback back: the game-over flag is still false
    // here and turns true with the next engine frame.
    objects()->RemoveEffect();
    EXPECT_EQ(Count(objects()->GetEffect()), 0);
    EXPECT_FALSE(game()->GetGameOver());
    frames(1);
    EXPECT_TRUE(game()->GetGameOver());

    game()->SetGameOver(false);
    objects()->SpawnEffectOfType(engine::Vec2(300, 300), DIRECTION_LEFT, kPlainSprite, false,
                                 &CObjectManager::GameOver);
    // A bulk removal drops the callback for good. Three frames are run where the queued path needs
    // one, so a late call would still be seen.
    objects()->RemoveAllObject(REMOVE_ALL_BUT_PLAYER);
    frames(3);
    EXPECT_FALSE(game()->GetGameOver());
}

TEST_F(ObjectManagerRemoveTest, ARemovedScorePictureLeavesNoNodeOnThePlayField) {
    objects()->SpawnPoint(engine::Vec2(300, 300), POINT_KILL_500);
    CBasicObject* point = At<CBasicObject>(objects()->GetPoint(), 0);
    engine::Node* field = point->parent();
    ASSERT_NE(field, nullptr);
    objects()->AddRemovePoint(point);
    objects()->AddRemovePoint(point);
    objects()->RemovePoint();
    EXPECT_EQ(Count(objects()->GetPoint()), 0);
    for (engine::Node* node : field->children()) EXPECT_EQ(dynamic_cast<CPointObject*>(node), nullptr);
}

TEST_F(ObjectManagerRemoveTest, APlayerTakenOutWithoutDeathOrInABulkRemovalLeavesNoDeathEffect) {
    // Set so that the end of the test can tell a plain removal from a death, which would clear the
    // carried power-ups.
    carry().bPower = true;
    objects()->RemovePlayer(false);
    EXPECT_EQ(player(), nullptr);
    EXPECT_TRUE(Effects(kOutSprite).empty());
    objects()->RemovePlayer(true);  // nothing to remove: no death sequence
    EXPECT_TRUE(Effects(kOutSprite).empty());

    objects()->SpawnPlayer(engine::Vec2(240, 48), DIRECTION_LEFT);
    objects()->RemoveAllObject(REMOVE_ALL);
    EXPECT_EQ(player(), nullptr);
    EXPECT_TRUE(carry().bPower);  // the power-ups are kept on this path
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_EQ(player(), nullptr);
}

// Follows a death from the hit to the respawn: the removed player leaves the death effect, that
// effect's callback starts the appearance, and the player comes back when the appearance ends.
TEST_F(ObjectManagerRemoveTest, ADeathWithALifeLeftRespawnsAtTheLevelsStartPoint) {
    struct Case {
        int level;
        engine::Vec2 effect, player;
    } const cases[] = {{0, {258, 88}, {258, 88}},  {15, {282, 88}, {282, 88}}, {18, {306, 88}, {306, 88}},
                       {42, {210, 88}, {210, 88}}, {43, {306, 88}, {306, 88}}, {45, {210, 88}, {210, 88}},
                       {46, {306, 88}, {306, 88}}};
    for (const Case& c : cases) {
        objects()->RemoveAllObject(REMOVE_ALL);
        // Setting the level number is enough: the map loaded is still that of level 0, and the
        // start point follows the number.
        game()->SetCurrentLevel(c.level);
        // The one life in reserve is spent by this death, so the count reads 0 and the player
        // still returns. Starting from 0, the game ends instead, as the next test shows.
        game()->SetPlayerLife(1);
        // Placed away from the start points and facing right, so the position and direction
        // checked later must come from the respawn.
        objects()->SpawnPlayer(engine::Vec2(400, 48), DIRECTION_RIGHT);
        player()->SetZombieTime(0);
        carry().bSpeed = true;
        player()->HitDamage(nullptr);
        for (int i = 0; i < 300 && player() != nullptr; ++i) Step();
        ASSERT_EQ(player(), nullptr) << c.level;
        EXPECT_FALSE(carry().bSpeed);  // a death loses the carried power-ups
        EXPECT_EQ(game()->GetPlayerLife(), 0);
        ASSERT_EQ(Effects(kOutSprite).size(), 1u);
        // The death picture of the first effect sheet, played through.
        EXPECT_EQ(Effects(kOutSprite)[0]->GetObjectTag(), OBJECT_TAG_FX_01);
        ASSERT_NE(Effects(kOutSprite)[0]->GetPlistInfo(), nullptr);
        EXPECT_GT(Effects(kOutSprite)[0]->GetPlistInfo()->GetSpriteFrameCount(kOutSprite), 1);
        ASSERT_TRUE(UntilGone(kOutSprite));
        Step();  // the death effect's callback runs in the frame after its removal
        ASSERT_EQ(Effects(kShowSprite).size(), 1u) << c.level;
        EXPECT_EQ(Effects(kShowSprite)[0]->GetPosition(), c.effect);
        EXPECT_EQ(player(), nullptr);  // it comes when the appearance ends
        ASSERT_TRUE(UntilPlayer());
        EXPECT_EQ(player()->GetPosition(), c.player) << c.level;
        EXPECT_EQ(player()->GetDirectionState(), DIRECTION_LEFT);
        EXPECT_GT(player()->GetZombieTime(), 0.0f);
        EXPECT_FALSE(game()->GetGameOver());
    }
}

TEST_F(ObjectManagerRemoveTest, TheLastLifeSpentEndsTheGameWithoutAnAppearance) {
    // With no life in reserve the death effect still plays, but it leads to the game-over flag and
    // not to an appearance.
    game()->SetPlayerLife(0);
    player()->HitDamage(nullptr);
    for (int i = 0; i < 300 && player() != nullptr; ++i) Step();
    ASSERT_EQ(player(), nullptr);
    ASSERT_TRUE(UntilGone(kOutSprite));
    Step();
    EXPECT_TRUE(game()->GetGameOver());
    EXPECT_TRUE(Effects(kShowSprite).empty());
}

// A flush or a bulk removal that frees the snowball the player pushes leaves no pointer,
// side or push flag behind (the freed enemy is never read again).
TEST_F(ObjectManagerRemoveTest, ThePushedSnowballIsForgottenWhenItsEnemyLeaves) {
    for (bool bulk : {false, true}) {
        // Both enemies are gone by the end of a pass, so in the second pass Enemy(0) is again the
        // first one spawned here.
        objects()->SpawnEnemy(engine::Vec2(100, 300), MONSTER_BIGNO, PATTERN_1, DIRECTION_LEFT);
        objects()->SpawnEnemy(engine::Vec2(400, 300), MONSTER_BEAST, PATTERN_1, DIRECTION_LEFT);
        CBasicEnemyObject* pushed = Enemy(0);
        player()->SetSnowBallEnemy(pushed);
        player()->SetPushSnowBall(true);
        player()->SetBlockDirect(BLOCK_DIRECT_LEFT);

        objects()->AddRemoveEnemy(Enemy(1));  // another enemy leaving changes nothing
        objects()->RemoveEnemy();
        EXPECT_EQ(player()->GetSnowBallEnemy(), pushed);
        EXPECT_TRUE(player()->GetPushSnowBall());

        if (bulk) {
            objects()->RemoveAllObject(REMOVE_BOSS_DEFEATED);
        } else {
            objects()->AddRemoveEnemy(pushed);
            objects()->RemoveEnemy();
        }
        EXPECT_EQ(player()->GetSnowBallEnemy(), nullptr) << bulk;
        EXPECT_FALSE(player()->GetPushSnowBall());
        EXPECT_EQ(player()->GetBlockDirect(), BLOCK_DIRECT_NONE);
        // One more frame runs with the enemy gone, where a pointer left behind could be followed.
        Step();
    }
}

// A ridden bubble is left first: the rider is set down, not killed, before the bubble goes.
TEST_F(ObjectManagerRemoveTest, TheRiderIsSetDownBeforeARiddenBubbleIsFreed) {
    for (bool bulk : {false, true}) {
        objects()->SpawnBubble(engine::Vec2(300, 300), static_cast<enTransType>(33), DIRECTION_LEFT, false);
        auto* bubble = At<CBubbleBallObject>(objects()->GetBubbleBall(), 0);
        player()->HitBubbleBall(bubble);
        ASSERT_TRUE(player()->GetBubbleRide());
        if (bulk) {
            objects()->RemoveAllObject(REMOVE_BOSS_DEFEATED);
        } else {
            objects()->AddRemoveBubbleBall(bubble);
            objects()->RemoveBubbleBall();
        }
        EXPECT_EQ(Count(objects()->GetBubbleBall()), 0);
        EXPECT_FALSE(player()->GetBubbleRide()) << bulk;
        EXPECT_EQ(player()->GetHitBubble(), nullptr);
        EXPECT_EQ(player()->GetGravityType(), GRAVITY_ON);
        // The life point shows the rider was not hurt, and the steps after it give a delayed death
        // time to show.
        EXPECT_EQ(player()->GetLifePoint(), 1);
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_NE(player(), nullptr);
    }
}

}  // namespace
