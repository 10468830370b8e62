/*
 * Drives the scripts of levels 39 and 49 by calling Map40StageProcess and Map50StageProcess
 * directly, without the object update or the collision pass, so that their timers can be measured
 * frame by frame. Begin must come first, as it starts the level whose objects the script works on.
 * The guard tests time changes in the number of guards; the princess tests read the positions,
 * poses and fades that the script sets.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/Boss50Object.h"
#include "bosses/SpecialPrinObject.h"
#include "engine/Random.h"
#include "tests/world/ObjectManagerFixture.h"

namespace {

using worldtest::ObjectManagerTest;

class ObjectManagerScriptsTest : public ObjectManagerTest {
protected:
    // Counts by tag, so an enemy of another kind, a fire bomb included, does not change the
    // number.
    static int Guards() {
        int n = 0;
        for (engine::Ref* entry : *objects()->GetEnemy())
            n += static_cast<CBasicObject*>(entry)->GetObjectTag() == OBJECT_TAG_GUD40;
        return n;
    }
    // Runs the level-39 script alone; the time the guard count next changes, or -1.
    static float UntilGuardsChange(float seconds) {
        // The time starts at one step because it is read after the script has run, and the half
        // step on the limit keeps float rounding from dropping the last frame. A change in either
        // direction ends the wait.
        const int before = Guards();
        for (float t = kStep; t <= seconds + kStep / 2; t += kStep) {
            objects()->Map40StageProcess(kStep);
            if (Guards() != before) return t;
        }
        return -1.0f;
    }
    static void Gud(enMonsterType type) {
        objects()->SpawnGud(engine::Vec2(300, 400), type, -1, static_cast<enTransType>(0), DIRECTION_LEFT);
    }
    static void RemoveGuards(int n) {
        // AddRemoveEnemy queues the guard and leaves the list intact while it is walked; the flush
        // waits until the loop has ended.
        for (engine::Ref* entry : *objects()->GetEnemy()) {
            auto* enemy = static_cast<CBasicEnemyObject*>(entry);
            if (n > 0 && enemy->GetObjectTag() == OBJECT_TAG_GUD40) {
                objects()->AddRemoveEnemy(enemy);
                --n;
            }
        }
        objects()->RemoveEnemy();
    }
    static std::vector<CSpecialPrinObject*> Princesses() {
        std::vector<CSpecialPrinObject*> found;
        // The special list holds thorns as well, hence the cast. List order is kept, and the tests
        // rely on the left princess coming first.
        for (engine::Ref* entry : *objects()->GetSpecial())
            if (auto* princess = dynamic_cast<CSpecialPrinObject*>(entry)) found.push_back(princess);
        return found;
    }
};

// Within one frame of the expected time.
#define EXPECT_AT(actual, expected) EXPECT_NEAR((actual), (expected), kStep * 1.01f)

TEST_F(ObjectManagerScriptsTest, GuardWavesFollowTheGuardsOnTheField) {
    Begin(39);
    EXPECT_AT(UntilGuardsChange(3.0f), 1.5f);  // the start's wave: two guards
    EXPECT_EQ(Guards(), 2);
    EXPECT_AT(UntilGuardsChange(4.0f), 2.5f);  // two on the field: one more after 2.5 s
    EXPECT_EQ(Guards(), 1 + 2);
    EXPECT_LT(UntilGuardsChange(6.0f), 0.0f);  // three: waves of none, checked every second

    Gud(MONSTER_GUD40);
    EXPECT_LT(UntilGuardsChange(3.0f), 0.0f);  // four: nothing is planned
    // Three of four go, leaving one. Nothing was planned at four, so the 1.5 s run from here and
    // are not shortened by the time already waited.
    RemoveGuards(3);
    EXPECT_AT(UntilGuardsChange(3.0f), 1.5f);  // one left: two more after 1.5 s
    EXPECT_EQ(Guards(), 3);
}

TEST_F(ObjectManagerScriptsTest, ASnowballCountsAsAGuardAndFireBombsDoNot) {
    Begin(39);
    ASSERT_GT(UntilGuardsChange(3.0f), 0.0f);
    RemoveGuards(2);
    objects()->SpawnSnowBall(objects()->GetBoss()->count() ? At<CBasicObject>(objects()->GetBoss(), 0) : nullptr,
                             SNOWBALL_LEVEL_FULL, false);
    // If the bombs counted, the field would hold three with the snowball, and no guard would come
    // at all.
    Gud(MONSTER_GUD40_FIRE);
    Gud(MONSTER_GUD40_FIRE);
    ASSERT_EQ(Count(objects()->GetSnowBall()), 1);
    // Counted as one: two guards after 1.5 s (none counted would be after 1.0 s).
    EXPECT_AT(UntilGuardsChange(3.0f), 1.5f);
    EXPECT_EQ(Guards(), 2);
}

TEST_F(ObjectManagerScriptsTest, NoGuardComesOnceTheStageIsCleared) {
    Begin(39);
    game()->SetStateClear(true);
    // Five seconds is well past the 1.5 s at which the start's wave would come.
    EXPECT_LT(UntilGuardsChange(5.0f), 0.0f);
}

TEST_F(ObjectManagerScriptsTest, PrincessesSwayAroundHomeAndCallForHelpInTurn) {
    engine::seedRandom(7);
    Begin(49);
    const std::vector<CSpecialPrinObject*> princesses = Princesses();
    ASSERT_EQ(princesses.size(), 2u);
    float lowest = 1e9f, highest = -1e9f;
    bool leftHelped = false, rightHelped = false;
    float firstHelp = -1.0f;
    for (float t = kStep; t < 30.0f; t += kStep) {
        objects()->Map50StageProcess(kStep);
        for (CSpecialPrinObject* p : princesses) {
            const float offset = p->GetPosition().x - p->GetHomePosition().x;
            lowest = std::min(lowest, offset);
            highest = std::max(highest, offset);
            EXPECT_FALSE(p->GetGod());  // the player has not died here
        }
        const bool left = princesses[0]->GetHelp(), right = princesses[1]->GetHelp();
        EXPECT_FALSE(left && right);
        if ((left || right) && firstHelp < 0) firstHelp = t;
        // Tested before leftHelped takes in this frame, so the left princess must have called in
        // an earlier one.
        EXPECT_FALSE(right && !leftHelped);  // the left one calls first
        leftHelped |= left;
        rightHelped |= right;
    }
    // The outer limits are the turning points; the inner ones prove that the sway gets near both
    // ends.
    EXPECT_GE(lowest, -10.0f);
    EXPECT_LE(highest, 10.0f);
    EXPECT_LT(lowest, -9.0f);
    EXPECT_GT(highest, 9.0f);
    EXPECT_TRUE(leftHelped && rightHelped);
    EXPECT_AT(firstHelp, 5.0f);  // the first calm lasts 5 s
}

TEST_F(ObjectManagerScriptsTest, ThePrincessesSwayTurnsAtTenUnitsEachWay) {
    Begin(49);
    const std::vector<CSpecialPrinObject*> princesses = Princesses();
    ASSERT_EQ(princesses.size(), 2u);
    // Half-second frames move them 5 units: up to +10, turn there, down to -10, turn there.
    const float expected[] = {5, 10, 5, 0, -5, -10, -5, 0, 5, 10, 5};
    for (float offset : expected) {
        // At 10 units a second a 0.5 s frame covers 5 units, so each turn falls exactly on a
        // frame.
        objects()->Map50StageProcess(0.5f);
        for (CSpecialPrinObject* p : princesses) EXPECT_FLOAT_EQ(p->GetPosition().x - p->GetHomePosition().x, offset);
    }
}

TEST_F(ObjectManagerScriptsTest, TheGodPoseComesOnlyAfterADeathOnTheStage) {
    engine::seedRandom(3);
    Begin(49);
    game()->AddStageDead(1);
    const std::vector<CSpecialPrinObject*> princesses = Princesses();
    bool god = false;
    for (float t = 0; t < 60.0f && !god; t += kStep) {
        objects()->Map50StageProcess(kStep);
        god = princesses[0]->GetGod();
    }
    ASSERT_TRUE(god);
    EXPECT_TRUE(princesses[0]->GetGodBubble());  // the left one shows the bubble
    EXPECT_TRUE(princesses[1]->GetGod());
    EXPECT_FALSE(princesses[1]->GetGodBubble());
}

// Each calm ends in the god pose three times in ten once the player has died here, never before.
TEST_F(ObjectManagerScriptsTest, AboutThreeCalmsInTenEndInTheGodPoseOnceThePlayerHasDied) {
    struct Case {
        int deaths;
        int fewestGods, mostGods;  // of 1000 calms
    };
    engine::seedRandom(5);
    Begin(49);
    const std::vector<CSpecialPrinObject*> princesses = Princesses();
    ASSERT_EQ(princesses.size(), 2u);
    const auto quiet = [&princesses] {
        for (CSpecialPrinObject* p : princesses)
            if (p->GetHelp() || p->GetGod()) return false;
        return true;
    };
    // With no death the pose must never come; one death and two share a range, as the second does
    // not raise the chance. Three in ten of 1000 calms is 300, and 50 either way leaves room for
    // chance.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 250, 350}, Case{2, 250, 350}}) {
        SCOPED_TRACE(c.deaths);
        game()->StageDeadReset();
        game()->AddStageDead(c.deaths);
        int calms = 0, gods = 0;
        bool wasQuiet = quiet();
        // The frame limit ends the loop if calms stop coming: 100000 frames of 0.1 s allow 10 s a
        // calm on average.
        for (int frame = 0; frame < 100000 && calms < 1000; ++frame) {
            objects()->Map50StageProcess(0.1f);
            const bool isQuiet = quiet();
            // Counts the frame in which the quiet ends, so a pose held over many frames counts
            // once.
            if (wasQuiet && !isQuiet) {
                ++calms;
                gods += princesses[0]->GetGod();
            }
            wasQuiet = isQuiet;
        }
        ASSERT_EQ(calms, 1000);
        EXPECT_GE(gods, c.fewestGods);
        EXPECT_LE(gods, c.mostGods);
    }
}

TEST_F(ObjectManagerScriptsTest, TheEndingStartsThePrincessesAndFadesThornsAndBossesOnly) {
    Begin(49);
    objects()->BeginEnding();
    const std::vector<CSpecialPrinObject*> princesses = Princesses();
    CBasicObject* thorn = At<CBasicObject>(objects()->GetSpecial(), 0);
    auto* boss = At<CBoss50Object>(objects()->GetBoss(), 0);
    float t = 0;
    // t grows after each call, so on leaving the loop it is the script time at which the pattern
    // changed.
    for (; t < 3.0f && princesses[0]->GetPatternIndex() == 0; t += kStep)
        EXPECT_FALSE(objects()->Map50StageProcess(kStep));
    EXPECT_AT(t, 1.0f);
    EXPECT_EQ(princesses[1]->GetPatternIndex(), 1);

    float fade = 0;
    for (; fade < 3.0f && thorn->GetDefaultSprite()->opacity() > 0; fade += kStep) {
        EXPECT_FALSE(objects()->Map50StageProcess(kStep));
        // The boss is seen through its face object, so its fade is read there and must keep step
        // with the thorn's.
        EXPECT_EQ(boss->GetFace()->GetDefaultSprite()->opacity(), thorn->GetDefaultSprite()->opacity());
        EXPECT_EQ(boss->GetDefaultSprite()->opacity(), 0);  // the clear display sprite stays clear
    }
    // Opacity falls from 255 to 0 at 200 a second: 255 / 200 = 1.275 s.
    EXPECT_NEAR(fade, 1.275f, 2 * kStep);
    EXPECT_EQ(princesses[0]->GetDefaultSprite()->opacity(), 255);
    // Without the game's play field the steps that draw on it wait.
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(objects()->Map50StageProcess(kStep));
}

}  // namespace
