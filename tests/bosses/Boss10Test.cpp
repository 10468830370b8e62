#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/ResourceManager.h"

#include "bosses/Boss10Object.h"
#include "tests/bosses/BossFixture.h"
#include "world/BasicEffectObject.h"

namespace {

constexpr int kDefeatIndex = 23;

// Reads the boss's motions, which only the boss itself steps.
class InspectedBoss10 : public CBoss10Object {
public:
    float StepLength(int motion) const { return GetMotion(motion).GetFrame(0).delay; }
};

class Boss10Test : public bosstest::BossTest {
protected:
    // The arena with a player that cannot die, and the boss where the stage puts it.
    CBoss10Object* Fight() {
        Arena(9);
        SafePlayer(engine::Vec2(100, 48));
        return Boss<CBoss10Object>(BOSS_TYPE_10, engine::Vec2(580, 800), DIRECTION_LEFT);
    }
    void StepUntilIndex(CBoss10Object* boss, int index, int maxFrames = 60 * 120) {
        ASSERT_GT(StepUntil([&] { return boss->GetPatternIndex() == index; }, maxFrames), 0) << index;
    }
    static void Defeat(CBossCharObject* boss, CBasicObject* ball) {
        for (int hit = boss->GetHP(); hit > 0; --hit) boss->HitObject(ball);
    }
};

TEST_F(Boss10Test, ThePatternIndexRunsThroughTheListAndWrapsToOne) {
    CBoss10Object* boss = Fight();
    ASSERT_NE(boss, nullptr);
    std::vector<int> expected;
    for (int i = 0; i <= 22; ++i) expected.push_back(i);
    for (int i = 1; i <= 4; ++i) expected.push_back(i);
    std::vector<int> seen = PatternIndices(boss, 60 * 85);
    ASSERT_GE(seen.size(), expected.size());
    seen.resize(expected.size());
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(boss->GetBossDead());
}

TEST_F(Boss10Test, ItDropsInAfterTwoSecondsWithTheMusicAndLandsOnTheShelf) {
    CBoss10Object* boss = Fight();
    EXPECT_EQ(boss->GetPosition(), engine::Vec2(580, 800));
    Step(119);
    EXPECT_EQ(boss->GetPosition().y, 800.0f);
    EXPECT_FALSE(audio().isMusicPlaying());
    Step(2);
    EXPECT_LT(boss->GetPosition().y, 800.0f);
    EXPECT_TRUE(audio().isMusicPlaying());
    StepUntilIndex(boss, 1);
    // Standing on the shelf: the bottom of its rectangle on the tile top.
    EXPECT_EQ(boss->GetRect(false).origin.y, 336.0f);
}

// A motion step ends in the frame its timer reaches its length, so a pass of the triple
// jump's motion lasts one jump and the third landing ends it.
TEST_F(Boss10Test, TheTripleJumpJumpsThreeTimes) {
    CBoss10Object* boss = Fight();
    ASSERT_NE(boss, nullptr);
    StepUntilIndex(boss, 3);
    ASSERT_EQ(boss->GetBossPattern(), 3);
    int jumps = 0;
    bool rising = false;
    for (int frame = 0; frame < 60 * 10 && boss->GetBossPattern() == 3; ++frame) {
        const bool up = boss->GetGravityType() == GRAVITY_RISE;
        if (up && !rising) ++jumps;
        rising = up;
        Step();
    }
    EXPECT_NE(boss->GetBossPattern(), 3);
    EXPECT_EQ(jumps, 3);
}

// The body's five parts (horn, body, leg, jaw, head) show their frames by the motion: the
// pause holds still, the others swing through their three rows and back; the hit pictures
// lie over the parts and take the same frames.
TEST_F(Boss10Test, EachMotionShowsItsPartFramesInTurn) {
    CBoss10Object* boss = Fight();
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(boss->GetPart(CBoss10Object::PART_HIT_FIRST + n)->GetPosition(), boss->GetPart(n)->GetPosition())
            << n;
    EXPECT_EQ(boss->GetPart(CBoss10Object::PART_OUT_HIT)->GetPosition(),
              boss->GetPart(CBoss10Object::PART_OUT)->GetPosition());
    auto frames = [boss](int first) {
        std::string shown;
        for (int n = 0; n < 5; ++n) shown += static_cast<char>('0' + FrameShown(boss->GetPart(first + n)));
        return shown;
    };
    std::map<int, std::vector<std::string>> seen;  // by code, each change in its first pass
    for (int frame = 0; frame < 60 * 40 && boss->GetPatternIndex() < 13; ++frame) {
        Step();
        std::vector<std::string>& steps = seen[boss->GetBossPattern()];
        const std::string now = frames(CBoss10Object::PART_HORN);
        if (steps.size() < 5 && (steps.empty() || steps.back() != now)) steps.push_back(now);
        EXPECT_EQ(frames(CBoss10Object::PART_HIT_FIRST), frames(CBoss10Object::PART_HORN)) << frame;
    }
    const std::vector<std::string> provoke = {"00000", "00010", "00011", "00010", "00000"};
    const std::map<int, std::vector<std::string>> expected = {
        {0, {"00000"}},                                      // the pause
        {1, provoke},                                        // the entrance
        {2, provoke},                                        // the taunt
        {3, {"00000", "00010", "10110", "00010", "00000"}},  // the triple jump
        {4, {"00000", "10110", "10211", "10110", "00000"}},  // a jump
        {5, {"00000", "10110", "10211", "10110", "00000"}},
    };
    for (const auto& [code, steps] : expected) EXPECT_EQ(seen[code], steps) << "code " << code;
}

TEST_F(Boss10Test, TauntsRoarFourTimesAndTheEntranceIsSilent) {
    CBoss10Object* boss = Fight();
    StepUntilIndex(boss, 1);
    EXPECT_EQ(Played(FX_BOSS_MOUSE), 0);
    StepUntilIndex(boss, 2);
    EXPECT_EQ(Played(FX_BOSS_MOUSE), 4);
}

TEST_F(Boss10Test, GuardsAreThrownByTheRecordOfThePatternIndexFacingByItsParity) {
    CBoss10Object* boss = Fight();
    struct sThrows {
        int count = 0;
        int right = 0;
    };
    std::map<int, sThrows> throws;
    int enemies = 0;
    int throwSounds = 0;
    for (int frame = 0; frame < 60 * 70 && boss->GetPatternIndex() != 22; ++frame) {
        const int before = Played(FX_BOSS_ENEMY);
        Step();
        throwSounds += Played(FX_BOSS_ENEMY) - before;
        engine::Array* list = objects()->GetEnemy();
        for (int i = enemies; i < Count(list); ++i) {
            auto* guard = static_cast<CBasicEnemyObject*>(list->objectAt(static_cast<std::size_t>(i)));
            EXPECT_EQ(guard->GetMonsterType(), MONSTER_GUD10);
            sThrows& t = throws[boss->GetPatternIndex()];
            ++t.count;
            t.right += guard->GetDirectionState() == DIRECTION_RIGHT;
        }
        enemies = Count(list);
        if (Count(list) < enemies) enemies = Count(list);
    }
    const std::map<int, bool> expectedRight = {{2, true},   {4, false}, {6, true},   {8, false}, {10, true},
                                               {12, false}, {14, true}, {16, false}, {18, true}, {20, false}};
    int codes = 0;
    for (const auto& [index, right] : expectedRight) {
        const sBossPattern& record = boss->GetPattern((index - 2) / 2);
        ASSERT_TRUE(throws.count(index)) << index;
        EXPECT_GE(throws[index].count, 1) << index;
        EXPECT_LE(throws[index].count, record.count) << index;
        EXPECT_EQ(throws[index].right, right ? throws[index].count : 0) << index;
        ++codes;
    }
    // Only the jumps with a throw record throw, and each sounds once.
    EXPECT_EQ(throws.size(), expectedRight.size());
    EXPECT_EQ(throwSounds, codes);
}

// The damage pictures, once shown, go with the boss as it jumps about.
TEST_F(Boss10Test, TheDamagePicturesGoWithTheBoss) {
    CBoss10Object* boss = Fight();
    StepUntilIndex(boss, 2);
    CBasicObject* ball = Ball();
    while (boss->GetHP() > 2) boss->HitObject(ball);
    Step();
    engine::Vec2 offsets[3];
    for (int n = 0; n < 3; ++n) offsets[n] = boss->GetDamagePicture(n)->GetPosition() - boss->GetPosition();
    const engine::Vec2 from = boss->GetPosition();
    float moved = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step();
        moved = std::max(moved, std::fabs(boss->GetPosition().y - from.y) + std::fabs(boss->GetPosition().x - from.x));
        // Placed before the floor puts the boss back up, so within a few points.
        for (int n = 0; n < 3; ++n) {
            const engine::Vec2 offset = boss->GetDamagePicture(n)->GetPosition() - boss->GetPosition();
            EXPECT_FLOAT_EQ(offset.x, offsets[n].x) << n << " " << frame;
            EXPECT_NEAR(offset.y, offsets[n].y, 10.0f) << n << " " << frame;
        }
    }
    EXPECT_GT(moved, 100.0f);
}

TEST_F(Boss10Test, HitPointsLightTheDamagePicturesAndTheLastSnowballBeatsIt) {
    CBoss10Object* boss = Fight();
    StepUntilIndex(boss, 1);
    CBasicObject* ball = Ball();
    boss->HitObject(nullptr);
    EXPECT_EQ(boss->GetHP(), boss->GetBossInfo().nHP);
    EXPECT_EQ(Played(FX_BOSS_LASER), 1);
    EXPECT_GT(boss->GetHitFlashTime(), 0.0f);

    // From 5 points on: hp 4 shows picture 0, 3 picture 1, 2 and 1 picture 2.
    while (boss->GetHP() > 5) boss->HitObject(ball);
    struct sCase {
        int hpAfter;
        bool shown[3];
    };
    const sCase cases[] = {
        {4, {true, false, false}}, {3, {true, true, false}}, {2, {true, true, true}}, {1, {true, true, true}}};
    for (const sCase& c : cases) {
        boss->HitObject(ball);
        EXPECT_EQ(boss->GetHP(), c.hpAfter);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(Shown(boss->GetDamagePicture(n)), c.shown[n]) << c.hpAfter << " " << n;
        EXPECT_FALSE(boss->GetBossDead());
    }
    const int score = game()->GetScore();
    const int snowSounds = Played(FX_BOSS_SNOW);
    boss->HitObject(ball);
    EXPECT_TRUE(boss->GetBossDead());
    EXPECT_EQ(boss->GetPatternIndex(), kDefeatIndex);
    EXPECT_EQ(game()->GetScore(), score + 5000);
    EXPECT_EQ(game()->GetRemoveTag(), REMOVE_BOSS_DEFEATED);
    EXPECT_EQ(Played(FX_BOSS_DEATH), 1);
    EXPECT_EQ(Played(FX_BOSS_SNOW), snowSounds + 1);
    boss->HitObject(nullptr);
    EXPECT_EQ(Played(FX_BOSS_BODY), 1);
    // Further snowballs change nothing but the points and the sound.
    boss->HitObject(ball);
    EXPECT_EQ(boss->GetPatternIndex(), kDefeatIndex);
    EXPECT_EQ(game()->GetScore(), score + 5000);
}

TEST_F(Boss10Test, TheDefeatClearsTheGuardsAndPicturesAndTopplesInThreeSteps) {
    CBoss10Object* boss = Fight();
    StepUntilIndex(boss, 5);  // a few guards are about
    ASSERT_GT(Enemies(MONSTER_GUD10), 0);
    Defeat(boss, Ball());
    Step();
    EXPECT_EQ(Count(objects()->GetEnemy()), 0);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(boss->GetDamagePicture(n), nullptr);
    EXPECT_EQ(game()->GetRemoveTag(), REMOVE_NONE);

    // It falls through the shelf to the floor (in under a second), then shows out frames 1
    // and 2 a second apart, counted from the defeat: each step ends in its 60th frame.
    const int landed = StepUntil([&] { return boss->GetCollBottom(); }, 600);
    ASSERT_GT(landed, 0);
    EXPECT_LT(landed, 59);
    EXPECT_LE(boss->GetRect(false).origin.y, 96.0f);
    EXPECT_EQ(boss->GetRect(true), engine::Rect(-48, -60, 96, 250));
    const int first = StepUntil([&] { return boss->GetMotionFrameIndex() == 1; }, 120);
    EXPECT_NEAR(landed + first, 60, 2);
    EXPECT_EQ(boss->GetRect(true), engine::Rect(-180, -60, 160, 192));
    EXPECT_EQ(StepUntil([&] { return boss->GetMotionFrameIndex() == 2; }, 120), 60);
    EXPECT_EQ(boss->GetRect(true), engine::Rect(-200, -60, 160, 82));
    EXPECT_FALSE(boss->GetDead());
    EXPECT_EQ(StepUntil([&] { return boss->GetDead(); }, 120), 60);
    EXPECT_EQ(boss->GetRect(true), engine::Rect(-200, -60, 160, 82));
    // A beaten boss no longer hurts.
    game()->SetCheat(false);
    CBasicCharObject* player = objects()->GetPlayer();
    player->SetPosition(boss->GetPosition(), false);
    boss->CollisionObjectAndPlayer(player);
    EXPECT_EQ(player->GetLifePoint(), 1);
}

TEST_F(Boss10Test, TheDefeatWithItsEffectsStillPlayingLeavesNoPointerBehind) {
    CBoss10Object* boss = Fight();
    StepUntilIndex(boss, 2);
    CBasicObject* ball = Ball();
    while (boss->GetHP() > 2) boss->HitObject(ball);  // all three damage pictures playing
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(Shown(boss->GetDamagePicture(n)));
    boss->HitObject(ball);
    boss->HitObject(ball);
    ASSERT_TRUE(boss->GetBossDead());
    // The removal frees the pictures at the end of this frame; the boss goes on stepping
    // and being hit, which under the address sanitizer shows any use of a freed one.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step();
        boss->HitObject(frame % 2 ? nullptr : ball);
    }
    EXPECT_TRUE(boss->GetDead());
}

TEST_F(Boss10Test, ARecordWithoutSpeedsGivesNoDriftAndTheDefaultStep) {
    Arena(9);
    auto* record =
        dynamic_cast<engine::Dictionary*>(CDBManager::GetSingleton()->GetBossDictionary()->objectForKey("boss10"));
    ASSERT_NE(record, nullptr);
    for (const char* key : {"MvSpd", "MvSpd2"}) record->removeObjectForKey(key);
    auto* boss = new InspectedBoss10();
    objects()->GetBoss()->add(boss);
    boss->release();
    CResourceManager::GetSingleton()->GetBatchNode("zwoptex/bos_10.plist");
    boss->Init(engine::Vec2(580, 800), DIRECTION_LEFT, BOSS_TYPE_10);
    EXPECT_EQ(boss->GetDriftSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(boss->StepLength(BOSS10_STATE_JUMP), 0.2f);
    EXPECT_FLOAT_EQ(boss->StepLength(BOSS10_STATE_HIGH_JUMP), 0.2f);
    // The motions still step: the entrance taunt runs its passes.
    int passes = 0;
    for (int frame = 0; frame < 600; ++frame) {
        boss->preBossProcess(kFrame);
        boss->afterBossProcess(kFrame);
        passes = std::max(passes, boss->GetMotionLoopCount());
    }
    EXPECT_GE(passes, 2);
    EXPECT_TRUE(std::isfinite(boss->GetPosition().x) && std::isfinite(boss->GetPosition().y));
}

// How many jumps three passes of its motion take depends on the step lengths; it is more
// than one, all from the floor it started on.
TEST_F(Boss10Test, TheTripleJumpJumpsAgainFromItsFloorUntilItsPassesAreDoneThenMovesOn) {
    CBoss10Object* boss = Fight();
    StepUntilIndex(boss, 3);
    int jumps = 0;
    float last = boss->GetPosition().y;
    bool rising = false;
    std::set<float> landings;  // where each jump after the first starts
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        if (boss->GetPatternIndex() != 3) break;
        const float y = boss->GetPosition().y;
        if (y > last && !rising && ++jumps > 1) landings.insert(last);
        rising = y > last;
        last = y;
    }
    EXPECT_EQ(boss->GetPatternIndex(), 4);
    EXPECT_GE(jumps, 2);
    EXPECT_EQ(landings.size(), 1u);
}

}  // namespace
