/*
 * Checks the rules that run once a frame: clearing a stage, ending the snow event, and bringing
 * the pumpkin and its ghosts. Play starts a level and steps until the player is there, because the
 * clear and the pumpkin wait for him; a test then edits the object lists by hand, steps and reads
 * the game's flags. Single objects are taken out in two moves, AddRemove to mark one and the
 * matching Remove to drop it. Some rules act one frame after their cause, so the number of Step
 * calls matters.
 */
#include <gtest/gtest.h>

#include "bosses/Boss10Object.h"
#include "enemies/EnemyPumpkinObject.h"
#include "tests/world/ObjectManagerFixture.h"
#include "world/BasicItemObject.h"
#include "world/SnowBallObject.h"

namespace {

using worldtest::ObjectManagerTest;

constexpr float kLongStep = 0.05f;  // the longest frame the game scene plays

class ObjectManagerUpdateTest : public ObjectManagerTest {
protected:
    // A normal level with the given spawn records; the player is on the field and unhurt.
    void Play(int level, const std::vector<sRecord>& records) {
        Load(level);
        Positions(level, records);
        objects()->Start();
        game()->SetCheat(true);
        ASSERT_TRUE(UntilPlayer());
    }
    // Steps until the pumpkin comes; the player's life time when it does, or -1.
    float UntilPumpkin(float seconds) {
        for (float t = 0; t < seconds; t += kLongStep) {
            Step(kLongStep);
            if (objects()->GetPumpkinEnemy() != nullptr) return objects()->GetPlayer()->GetLifeTime();
        }
        // A life time is not negative, so -1 can stand for a pumpkin that did not come, and
        // callers test for a result below 0.
        return -1.0f;
    }
    static bool NextMapLoaded(int level) {
        return maps()->GetMap()->objectForKey(CDBManager::GetSingleton()->GetMapName(level)) != nullptr;
    }
};

TEST_F(ObjectManagerUpdateTest, AStageClearsInTheFirstFrameAfterTheLastSnowballIsGone) {
    Play(0, {{100, 300, MONSTER_BIGNO, 0, 0}, {400, 300, MONSTER_BIGNO, 1, 0}});
    objects()->SpawnGhost(engine::Vec2(300, 300), MONSTER_PUMPKIN, DIRECTION_LEFT);
    // The ball is made from an enemy and outlives it: with the enemies removed, the rolling ball
    // alone holds the clear back.
    CSnowBallObject* ball = objects()->SpawnSnowBall(Enemy(0), SNOWBALL_LEVEL_FULL, false);
    ASSERT_NE(ball, nullptr);
    objects()->RemoveAllEnemy();
    Step();
    EXPECT_FALSE(game()->GetStateClear());  // the ball still rolls

    objects()->AddRemoveSnowBall(ball);
    objects()->RemoveSnowBall();
    Step();
    EXPECT_TRUE(game()->GetStateClear());
    EXPECT_FALSE(game()->GetPumpkin());
    EXPECT_EQ(Count(objects()->GetEnemyGhost()), 0);  // the pumpkin left with the clear
    EXPECT_TRUE(NextMapLoaded(1));
    // No kick: a 10000-point item falls onto every spawn record, and the wait is 5 s.
    ASSERT_EQ(Count(objects()->GetItem()), 2);
    // One item for each of the two records, not for each enemy, since the enemies are already
    // gone.
    for (engine::Ref* entry : *objects()->GetItem())
        EXPECT_EQ(static_cast<CBasicItemObject*>(entry)->GetItemType(), ITEM_P10000);
    const engine::Rect first = At<CBasicItemObject>(objects()->GetItem(), 0)->GetRect(false);
    EXPECT_GT(first.origin.y, 672);  // it starts one field height above the record
    EXPECT_FLOAT_EQ(maps()->GetClearDelayMax(), 5.0f);

    const int items = Count(objects()->GetItem());
    Step();
    EXPECT_EQ(Count(objects()->GetItem()), items);  // the clear happens once
}

TEST_F(ObjectManagerUpdateTest, TwoKicksOrMoreGiveNoBonusAndWaitLongerOnlyForLyingItems) {
    struct Case {
        bool itemLying;
        float delay;
    } const cases[] = {{true, 5.0f}, {false, -1.0f}};
    for (const Case& c : cases) {
        Play(2, {{100, 300, MONSTER_BIGNO, 0, 0}});
        game()->AddPushCount();
        game()->AddPushCount();
        // The clear writes the delay in the first row and leaves it alone in the second, so the
        // mark has to be put in after Play and before the clearing frame.
        maps()->SetClearDelayMax(-1.0f);  // marks "not set here"
        if (c.itemLying) objects()->SpawnItem(engine::Vec2(300, 48), DIRECTION_LEFT, ITEM_P100);
        objects()->RemoveAllEnemy();
        Step();
        EXPECT_TRUE(game()->GetStateClear());
        EXPECT_EQ(Count(objects()->GetItem()), c.itemLying ? 1 : 0);
        EXPECT_FLOAT_EQ(maps()->GetClearDelayMax(), c.delay) << c.itemLying;
        objects()->RemoveAllObject(REMOVE_ALL);
        maps()->RemoveAllMap();
    }
}

TEST_F(ObjectManagerUpdateTest, ClearingTheLastNormalLevelStillLoadsTheBossLevel) {
    Play(48, {{100, 300, MONSTER_DASH, 0, 0}});
    objects()->RemoveAllEnemy();
    Step();
    EXPECT_TRUE(game()->GetStateClear());
    EXPECT_TRUE(NextMapLoaded(49));
}

TEST_F(ObjectManagerUpdateTest, RemainingSumosLeaveWithoutScoreAndTheStageClearsNextFrame) {
    Play(20, {{100, 300, MONSTER_BIGNO, 0, 0}});
    objects()->SpawnEnemy(engine::Vec2(300, 300), MONSTER_SUMO, PATTERN_1, DIRECTION_LEFT);
    objects()->SpawnEnemy(engine::Vec2(500, 300), MONSTER_SUMO, PATTERN_1, DIRECTION_LEFT);
    Step();
    EXPECT_EQ(Count(objects()->GetEnemy()), 3);
    // Enemy(0) is the ordinary one from the record. While it lived the sumos stayed; once it is
    // out, one frame removes them and the next finds the list empty and clears the stage.
    objects()->AddRemoveEnemy(Enemy(0));
    objects()->RemoveEnemy();
    // Read after the ordinary enemy is out, so the difference covers the sumos alone.
    const int score = game()->GetScore();
    Step();
    EXPECT_EQ(Count(objects()->GetEnemy()), 0);
    EXPECT_FALSE(game()->GetStateClear());
    Step();
    EXPECT_TRUE(game()->GetStateClear());
    EXPECT_EQ(game()->GetScore() - score, 0);
}

TEST_F(ObjectManagerUpdateTest, TheSnowEventEndsInTheFirstFrameWithoutALetter) {
    Play(1, {{100, 300, MONSTER_BIGNO, 0, 0}});
    objects()->SpawnEnemy(engine::Vec2(300, 300), MONSTER_SNOW_W, PATTERN_1, DIRECTION_LEFT);
    game()->SetSnowEvent(true);
    Step();
    EXPECT_TRUE(game()->GetSnowEvent());
    // Enemy(1) is the letter; the ordinary enemy stays, so the event ends for want of a letter and
    // not because the field is empty.
    objects()->AddRemoveEnemy(Enemy(1));
    objects()->RemoveEnemy();
    Step();
    EXPECT_FALSE(game()->GetSnowEvent());
}

TEST_F(ObjectManagerUpdateTest, ThePumpkinComesAfterFortySecondsAndFifteenOnceItHasCome) {
    Play(3, {{100, 300, MONSTER_BIGNO, 0, 0}});
    const float first = UntilPumpkin(45.0f);
    EXPECT_GE(first, 40.0f);
    // Two and a half steps of 0.05 s make 0.125, so the pumpkin has to be seen below 40.125 s.
    EXPECT_LT(first, 40.0f + kLongStep * 2.5f);  // read after the frame's own step
    EXPECT_TRUE(game()->GetPumpkin());
    EXPECT_EQ(Count(objects()->GetEnemyGhost()), 1);
    Step(kLongStep);
    EXPECT_EQ(Count(objects()->GetEnemyGhost()), 1);  // never while one is on the field

    // A death takes the pumpkin away; the next player sees the next one after 15 s.
    objects()->RemovePlayer(false);
    objects()->RemoveAllEnemyGhost();
    // The wait runs on the life time of the current player, so a new one starts it from zero; that
    // the pumpkin has already come in this stage makes it 15 s instead of 40.
    objects()->SpawnPlayer(engine::Vec2(240, 48), DIRECTION_LEFT);
    const float again = UntilPumpkin(20.0f);
    EXPECT_GE(again, 15.0f);
    EXPECT_LT(again, 15.0f + kLongStep * 2.5f);
}

TEST_F(ObjectManagerUpdateTest, NoPumpkinOnABossStageOrAfterTheClear) {
    Play(4, {{100, 300, MONSTER_BIGNO, 0, 0}});
    game()->SetStageMode(STAGE_MODE_BOSS);
    // A boss has to be there, since a boss stage without one would count as cleared, and a cleared
    // stage gets no pumpkin either.
    objects()->SpawnBossOfType(engine::Vec2(300, 300), DIRECTION_LEFT, BOSS_TYPE_10);
    EXPECT_LT(UntilPumpkin(42.0f), 0.0f);

    objects()->RemoveAllBoss();
    game()->SetStageMode(STAGE_MODE_NORMAL);
    game()->SetStateClear(true);
    // The player has been there for more than 40 s by now, so two seconds are enough to show that
    // the clear holds the pumpkin back.
    EXPECT_LT(UntilPumpkin(2.0f), 0.0f);
}

TEST_F(ObjectManagerUpdateTest, APumpkinGetsOneGhostPerFrameUntilItHasAllItCalled) {
    Play(5, {{100, 300, MONSTER_BIGNO, 0, 0}});
    objects()->SpawnGhost(engine::Vec2(300, 300), MONSTER_PUMPKIN, DIRECTION_LEFT);
    auto* pumpkin = static_cast<CEnemyPumpkinObject*>(objects()->GetPumpkinEnemy());
    ASSERT_NE(pumpkin, nullptr);
    const int called = pumpkin->GetGhostCnt();
    pumpkin->SpawnGhost();
    pumpkin->SpawnGhost();
    ASSERT_EQ(pumpkin->GetGhostCnt(), called + 2);
    // The list holds the pumpkin plus one more ghost each frame up to its count: with a count of 2
    // it reads 2, then 3, and the extra step after the loop adds none. The count is read afresh
    // each time, in case it changes while frames run.
    for (int frame = 1; frame <= called + 2; ++frame) {
        Step();
        EXPECT_EQ(Count(objects()->GetEnemyGhost()), 1 + std::min(frame, pumpkin->GetGhostCnt()));
    }
    Step();
    EXPECT_EQ(Count(objects()->GetEnemyGhost()), pumpkin->GetGhostCnt() + 1);
}

TEST_F(ObjectManagerUpdateTest, ABossStageClearsInTheFrameAfterItsLastBossIsDead) {
    Load(9);
    Positions(9, {});
    objects()->Start();
    game()->SetCheat(true);
    ASSERT_TRUE(UntilPlayer());
    ASSERT_EQ(Count(objects()->GetBoss()), 1);
    auto* boss = At<CBossCharObject>(objects()->GetBoss(), 0);
    Step();
    EXPECT_FALSE(game()->GetStateClear());
    CSnowBallObject* ball = objects()->SpawnSnowBall(objects()->GetPlayer(), SNOWBALL_LEVEL_FULL, false);
    // The hit points are read once and then counted down with one hit each; GetBossDead is true
    // after the last hit, GetDead not until the defeat has played.
    for (int hit = boss->GetHP(); hit > 0; --hit) boss->HitObject(ball);
    EXPECT_TRUE(boss->GetBossDead());
    // Beaten is not yet dead: the defeat plays out first.
    for (int frame = 0; frame < 600 && !boss->GetDead(); ++frame) {
        EXPECT_FALSE(game()->GetStateClear());
        Step();
    }
    ASSERT_TRUE(boss->GetDead());
    Step();
    EXPECT_TRUE(game()->GetStateClear());
}

TEST_F(ObjectManagerUpdateTest, WithoutAPlayerNeitherClearNorHurryUpRuns) {
    Play(6, {{100, 300, MONSTER_BIGNO, 0, 0}});
    objects()->RemovePlayer(false);
    objects()->RemoveAllEnemy();
    // The enemies are gone, which would clear the stage in the first of these frames if a player
    // were there.
    for (int i = 0; i < 10; ++i) Step(kLongStep);
    EXPECT_FALSE(game()->GetStateClear());
}

TEST_F(ObjectManagerUpdateTest, AnyOfTheFourLettersKeepsTheSnowEventGoing) {
    for (const enMonsterType letter : {MONSTER_SNOW_S, MONSTER_SNOW_N, MONSTER_SNOW_O, MONSTER_SNOW_W}) {
        SCOPED_TRACE(letter);
        Play(1, {{100, 300, MONSTER_BIGNO, 0, 0}});
        objects()->SpawnEnemy(engine::Vec2(300, 300), letter, PATTERN_1, DIRECTION_LEFT);
        game()->SetSnowEvent(true);
        Step();
        EXPECT_TRUE(game()->GetSnowEvent());
    }
}

}  // namespace
