#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bosses/Boss20Object.h"
#include "tests/bosses/BossFixture.h"
#include "world/BasicEffectObject.h"

namespace {

class Boss20Test : public bosstest::BossTest {
protected:
    CBoss20Object* Fight(bool withPlayer = true) {
        Arena(19);
        if (withPlayer) SafePlayer(engine::Vec2(60, 48));
        return Boss<CBoss20Object>(BOSS_TYPE_20, engine::Vec2(336, -120), DIRECTION_LEFT);
    }
    static float Bottom(const CBoss20Object* boss) {
        return boss->GetPosition().y - boss->GetDefaultSprite()->boundingBox().size.height / 2;
    }
};

TEST_F(Boss20Test, WithoutAPlayerTheIntroWaitsWithTheBubbleHidden) {
    CBoss20Object* boss = Fight(false);
    ASSERT_NE(boss, nullptr);
    Step(60 * 5);
    EXPECT_EQ(boss->GetPatternIndex(), 0);
    EXPECT_FALSE(Shown(boss->GetAppearBubble()));
    SafePlayer(engine::Vec2(60, 48));
    Step();
    EXPECT_TRUE(Shown(boss->GetAppearBubble()));
    EXPECT_EQ(boss->GetAppearBubble()->GetPosition(), engine::Vec2(336, 120));
    EXPECT_GT(StepUntil([&] { return boss->GetPatternIndex() == 1; }, 130), 110);
    EXPECT_EQ(boss->GetAppearBubble()->GetSpriteType(), 112);
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(Boss20Test, EachAttackLaunchesItsGuardsInOrderAndTheRisesStopAtTheirIndexsHeight) {
    CBoss20Object* boss = Fight();
    std::map<int, std::string> facings;  // by pattern index: L or R per guard launched
    std::map<int, int> outerSounds, passSounds;
    std::map<int, float> stops;  // bottom of the display sprite when a move ends
    int enemies = 0;
    int index = boss->GetPatternIndex();
    for (int frame = 0; frame < 60 * 40; ++frame) {
        const int b = Played(FX_BOSS2_ENEMY_B), a = Played(FX_BOSS2_ENEMY_A);
        Step();
        outerSounds[index] += Played(FX_BOSS2_ENEMY_B) - b;
        passSounds[index] += Played(FX_BOSS2_ENEMY_A) - a;
        engine::Array* list = objects()->GetEnemy();
        for (int i = enemies; i < Count(list); ++i) {
            auto* guard = static_cast<CBasicEnemyObject*>(list->objectAt(static_cast<std::size_t>(i)));
            EXPECT_EQ(guard->GetMonsterType(), MONSTER_GUD20);
            facings[index] += guard->GetDirectionState() == DIRECTION_LEFT ? "L" : "R";
        }
        enemies = Count(list);
        if (boss->GetPatternIndex() != index) {
            stops[index] = Bottom(boss);
            // One pass through the cycle: back at 2 after 12.
            if (index == 12) break;
            index = boss->GetPatternIndex();
        }
    }
    // Codes by index: 2 → 2, 4 and 7 → 3, 5 and 8 → 4, 10 → 5, 12 → 6.
    const std::map<int, std::string> expected = {{2, "LRLR"},   {4, "LRLRLR"}, {5, "LRRLLR"}, {7, "LRLRLR"},
                                                 {8, "LRRLLR"}, {10, "RLRL"},  {12, "RL"}};
    const std::map<int, int> outer = {{2, 0}, {4, 2}, {5, 2}, {7, 2}, {8, 2}, {10, 4}, {12, 2}};
    for (const auto& [i, order] : expected) {
        EXPECT_EQ(facings[i], order) << i;
        EXPECT_EQ(outerSounds[i], outer.at(i)) << i;
        EXPECT_EQ(passSounds[i], 1) << i;
    }
    for (const auto& [i, bottom] : std::map<int, float>{{1, 48}, {3, 336}, {6, 48}, {9, 144}, {11, 240}})
        EXPECT_FLOAT_EQ(stops[i], bottom) << i;
    EXPECT_EQ(boss->GetPosition().x, 336.0f);  // it never moves sideways
}

// Each guard leaves from one of the six attack pictures, which go with the boss and show
// for 0.2 s as it goes: the pictures by the launch kinds of the attack's steps.
TEST_F(Boss20Test, EachLaunchShowsItsAttackPictureAndTheGuardLeavesBesideIt) {
    CBoss20Object* boss = Fight();
    std::map<int, std::string> launches;  // by pattern index, the picture of each launch
    bool shown[6] = {};
    int since[6] = {};        // frames each picture has shown
    engine::Vec2 offsets[6];  // from the boss
    std::set<CBasicEnemyObject*> guards;
    int index = boss->GetPatternIndex();
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Step();
        if (boss->GetPatternIndex() != index) {
            if (index == 12) break;  // one pass through the cycle
            index = boss->GetPatternIndex();
        }
        std::string now;
        for (int n = 0; n < 6; ++n) {
            // The pictures go with the boss as it rises and sinks.
            const engine::Vec2 offset = boss->GetAttackPicture(n)->GetPosition() - boss->GetPosition();
            if (frame == 0) offsets[n] = offset;
            // Near, not equal: the boss's float position rounds differently on other targets.
            EXPECT_NEAR(offset.x, offsets[n].x, 0.01f) << "picture " << n << " frame " << frame;
            EXPECT_NEAR(offset.y, offsets[n].y, 0.01f) << "picture " << n << " frame " << frame;
            const bool on = Shown(boss->GetAttackPicture(n));
            if (on && !shown[n]) now += static_cast<char>('0' + n);
            if (!on && shown[n]) {
                EXPECT_EQ(since[n], 12) << "picture " << n;
            }
            since[n] = on ? since[n] + 1 : 0;
            shown[n] = on;
        }
        launches[index] += now;
        // The guards new this frame (a guard is freed only after the frame's launches).
        std::vector<CBasicEnemyObject*> fresh;
        std::set<CBasicEnemyObject*> all;
        ForEachObject<CBasicEnemyObject>(objects()->GetEnemy(), [&](CBasicEnemyObject* guard) {
            if (!guards.count(guard)) fresh.push_back(guard);
            all.insert(guard);
        });
        guards = all;
        ASSERT_EQ(fresh.size(), now.size()) << frame;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            const engine::Vec2 at = fresh[i]->GetPosition();
            const engine::Vec2 from = boss->GetAttackPicture(now[i] - '0')->GetPosition();
            EXPECT_LE(std::abs(at.x - from.x), 60.0f);
            EXPECT_LE(std::abs(at.y - from.y), 70.0f);
        }
    }
    const std::map<int, std::string> expected = {{2, "2314"},   {4, "231405"}, {5, "235204"}, {7, "231405"},
                                                 {8, "235204"}, {10, "5050"},  {12, "50"}};
    for (const auto& [i, order] : expected) EXPECT_EQ(launches[i], order) << i;
}

TEST_F(Boss20Test, DamagePicturesShowAndTheDefeatSinksItOutKeepingTheBubble) {
    CBoss20Object* boss = Fight();
    ASSERT_GT(StepUntil([&] { return boss->GetPatternIndex() == 2; }, 600), 0);
    Step(60);
    ASSERT_GT(Count(objects()->GetEnemy()), 0);
    CBasicObject* ball = Ball();
    while (boss->GetHP() > 5) boss->HitObject(ball);
    const bool after[3][3] = {{true, false, false}, {true, true, false}, {true, true, true}};
    for (const bool(&shown)[3] : after) {
        boss->HitObject(ball);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(Shown(boss->GetDamagePicture(n)), shown[n]) << boss->GetHP() << n;
    }
    EXPECT_EQ(Played(FX_BOSS2_SNOW), boss->GetBossInfo().nHP - 2);
    const int score = game()->GetScore();
    while (!boss->GetBossDead()) boss->HitObject(ball);
    EXPECT_EQ(boss->GetPatternIndex(), 13);
    EXPECT_EQ(game()->GetScore(), score + 5000);
    Step();
    // Guards and attack pictures go; the bubble and the (hidden) damage pictures stay.
    EXPECT_EQ(Count(objects()->GetEnemy()), 0);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(boss->GetAttackPicture(n), nullptr);
    ASSERT_NE(boss->GetAppearBubble(), nullptr);
    for (int n = 0; n < 3; ++n) {
        ASSERT_NE(boss->GetDamagePicture(n), nullptr);
        EXPECT_FALSE(Shown(boss->GetDamagePicture(n)));
    }
    EXPECT_TRUE(Shown(boss->GetPart(CBoss20Object::PART_OUT)));
    EXPECT_FALSE(Shown(boss->GetPart(CBoss20Object::PART_TAUNT)));
    // The out frames 3, 1, 0, then the sink at MvSpd2 until wholly below the screen.
    ASSERT_GT(StepUntil([&] { return boss->GetPatternIndex() == 14; }, 120), 0);
    const int frames = StepUntil([&] { return boss->GetDead(); }, 60 * 30);
    ASSERT_GT(frames, 0);
    EXPECT_LE(boss->GetPosition().y, -boss->GetDefaultSprite()->boundingBox().size.height / 2);
    EXPECT_EQ(boss->GetAppearBubble()->GetRemoveSkipTag(), REMOVE_BOSS_STAGE_CLEAR);
    Step();
    EXPECT_TRUE(game()->GetStateClear());
}

// The last hit leaves no hit flash running: the beaten boss shows its taunt-hit picture for
// at most the frame after it, not through the out frames and the sink.
TEST_F(Boss20Test, TheBeatenBossDropsItsHitPictureAtOnce) {
    CBoss20Object* boss = Fight();
    ASSERT_GT(StepUntil([&] { return boss->GetPatternIndex() == 2; }, 600), 0);
    CBasicObject* ball = Ball();
    while (!boss->GetBossDead()) boss->HitObject(ball);
    int shown = 0;
    for (int frame = 0; frame < 90 && !boss->GetDead(); ++frame) {
        Step();
        if (Shown(boss->GetPart(CBoss20Object::PART_TAUNT_HIT))) ++shown;
    }
    EXPECT_LE(shown, 1);
}

TEST_F(Boss20Test, EachAttackShowsItsPicturesInTurn) {
    CBoss20Object* boss = Fight();
    const CAnimationObject* taunt = boss->GetPart(CBoss20Object::PART_TAUNT);
    auto shown = [&] { return static_cast<char>('0' + FrameShown(taunt)); };
    std::map<int, std::string> pictures;  // by pattern index, each change of picture once
    for (int frame = 0; frame < 60 * 40; ++frame) {
        const int before = boss->GetPatternIndex();
        Step();
        if (before == 12 && boss->GetPatternIndex() != 12) break;  // one pass through the cycle
        std::string& seen = pictures[boss->GetPatternIndex()];
        if (seen.empty() || seen.back() != shown()) seen += shown();
    }
    // Codes by index: 2 → 2, 4 → 3, 5 → 4, 10 → 5, 12 → 6.
    const std::map<int, std::string> expected = {
        {2, "01232310"}, {4, "0123232310"}, {5, "012323232310"}, {10, "0123231232310"}, {12, "01232310"}};
    for (const auto& [index, order] : expected) EXPECT_EQ(pictures[index], order) << index;
}

TEST_F(Boss20Test, OnlyItsOwnSixLaunchKindsLaunchAGuard) {
    CBoss20Object* boss = Fight();
    for (const enTransType kind :
         {TRANS_NONE, static_cast<enTransType>(TRANS_BOSS20_01 - 1), static_cast<enTransType>(TRANS_BOSS20_06 + 1)})
        boss->SpawnGud(kind);
    EXPECT_EQ(Count(objects()->GetEnemy()), 0);
    boss->SpawnGud(TRANS_BOSS20_06);
    EXPECT_EQ(Count(objects()->GetEnemy()), 1);
}

}  // namespace
