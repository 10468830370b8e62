// What every boss does alike: its fight begins with the boss music after the stage before
// stopped it; a live boss kills at a touch, a beaten one touches no one (through the
// collision pass as the game runs it).
#include <cmath>
#include <string>
#include <vector>

#include "bosses/Boss30Object.h"
#include "bosses/Boss50Object.h"
#include "core/GameHelper.h"
#include "tests/bosses/BossFixture.h"

namespace {

struct sBossRow {
    const char* name;
    int level;
    enBossType type;
    engine::Vec2 at;
    enDirectionState facing;
    const char* music;
    float introSeconds;  // until the music starts, for the boss placed here
};

const char kBossMusic[] = "Sounds/bgm_b_boss_01.mp3";
const char kFinalBossMusic[] = "Sounds/bgm_b_s_03.mp3";

const sBossRow kBosses[] = {
    {"Boss10", 9, BOSS_TYPE_10, {580, 800}, DIRECTION_LEFT, kBossMusic, 2.0f},
    {"Boss20", 19, BOSS_TYPE_20, {336, -120}, DIRECTION_LEFT, kBossMusic, 2.0f},
    {"Boss30", 29, BOSS_TYPE_30, {582, 722}, DIRECTION_LEFT, kBossMusic, 1.0f},
    {"Boss40", 39, BOSS_TYPE_40, {612, 682}, DIRECTION_LEFT, kBossMusic, 2.0f},
    {"Boss50", 49, BOSS_TYPE_50, {492, 87}, DIRECTION_LEFT, kFinalBossMusic, 2.0f},
};

// The frames a time of 1/60-s frames takes: it ends in the frame the time is reached.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

void PrintTo(const sBossRow& row, std::ostream* out) { *out << row.name; }

class EveryBoss : public bosstest::BossTest, public ::testing::WithParamInterface<sBossRow> {
protected:
    // The boss where its stage puts it, after its first seconds, and a player who can be hurt.
    CBossCharObject* Fight() {
        const sBossRow& row = GetParam();
        Arena(row.level);
        CBossCharObject* boss = Boss<CBossCharObject>(row.type, row.at, row.facing);
        SafePlayer(engine::Vec2(336, 48));
        Step(60 * 4);
        game()->SetCheat(false);
        return boss;
    }
    // Puts the player's box over the middle of the boss's box and runs the collision pass.
    static CBasicCharObject* TouchedBy(CBossCharObject* boss) {
        CBasicCharObject* player = objects()->GetPlayer();
        player->SetZombieTime(0);
        // Held in the air where it is put: no floor under the boss's middle catches it.
        player->SetTileCollision(false);
        const engine::Rect body = boss->GetRect(false);
        const engine::Rect own = player->GetRect(false);
        player->SetPosition(engine::Vec2(body.origin.x + (body.size.width - own.size.width) / 2,
                                         body.origin.y + (body.size.height - own.size.height) / 2),
                            true);
        EXPECT_TRUE(IsRectOverlap(player->GetRect(false), boss->GetRect(false)));
        CCollisionManager::GetSingleton()->CollisionProcess();
        return player;
    }
};

TEST_P(EveryBoss, TheFightBeginsWithTheBossMusicAfterTheStageBeforeStoppedIt) {
    const sBossRow& row = GetParam();
    Arena(row.level);
    CSoundManager::GetSingleton()->playStageBGM(true, true);
    CSoundManager::GetSingleton()->stopBGM(true);
    audio().clear();
    Boss<CBossCharObject>(row.type, row.at, row.facing);
    SafePlayer(engine::Vec2(336, 48));
    ASSERT_GT(StepUntil([] { return audio().isMusicPlaying(); }, 60 * 10), 0) << "the fight stayed silent";
    std::vector<std::string> played;
    for (const engine::AudioCall& call : audio().calls())
        if (call.name == "playMusic") played.push_back(call.path);
    EXPECT_EQ(played, std::vector<std::string>{row.music});
}

TEST_P(EveryBoss, TheIntroEndsInTheFrameItsTimeIsReached) {
    const sBossRow& row = GetParam();
    Arena(row.level);
    CSoundManager::GetSingleton()->stopBGM(true);
    audio().clear();
    Boss<CBossCharObject>(row.type, row.at, row.facing);
    SafePlayer(engine::Vec2(336, 48));
    EXPECT_EQ(StepUntil([] { return audio().isMusicPlaying(); }, 60 * 10), Frames(row.introSeconds));
}

TEST_P(EveryBoss, ALiveBossKillsThePlayerItTouches) {
    CBossCharObject* boss = Fight();
    ASSERT_NE(boss, nullptr);
    ASSERT_FALSE(boss->GetBossDead());
    CBasicCharObject* player = TouchedBy(boss);
    EXPECT_EQ(player->GetLifePoint(), 0);
}

TEST_P(EveryBoss, ABeatenBossTouchesNoOne) {
    CBossCharObject* boss = Fight();
    ASSERT_NE(boss, nullptr);
    for (int hit = 0; hit < 500 && !boss->GetBossDead(); ++hit) boss->HitObject(Ball());
    ASSERT_TRUE(boss->GetBossDead());
    // Right away and while its defeat plays out.
    for (int frame = 0; frame < 90; frame += 30) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Step(frame == 0 ? 0 : 30);
        CBasicCharObject* player = TouchedBy(boss);
        EXPECT_EQ(player->GetLifePoint(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, EveryBoss, ::testing::ValuesIn(kBosses),
                         [](const ::testing::TestParamInfo<sBossRow>& row) { return std::string(row.param.name); });

// The timed waits between attacks: the stage-10 pause, the stage-30 wait (2 or 3 s) and the
// stage-50 wait before a volley; each lasts its time to the frame.
struct sWaitRow {
    const char* name;
    int boss;  // index into kBosses
    int code;
    float (*seconds)(const CBossCharObject* boss);  // the wait's time, read as it begins
};

const sWaitRow kWaits[] = {
    {"Boss10Pause", 0, 0, [](const CBossCharObject*) { return 0.7f; }},
    {"Boss30Wait", 2, 3,
     [](const CBossCharObject* b) { return static_cast<const CBoss30Object*>(b)->GetWaitLength(); }},
    {"Boss50Wait", 4, 2, [](const CBossCharObject* b) { return static_cast<const CBoss50Object*>(b)->GetWaitTime(); }},
};

void PrintTo(const sWaitRow& row, std::ostream* out) { *out << row.name; }

class BossWait : public bosstest::BossTest, public ::testing::WithParamInterface<sWaitRow> {};

TEST_P(BossWait, EndsInTheFrameItsTimeIsReached) {
    const sWaitRow& wait = GetParam();
    const sBossRow& row = kBosses[wait.boss];
    Arena(row.level);
    CBossCharObject* boss = Boss<CBossCharObject>(row.type, row.at, row.facing);
    SafePlayer(engine::Vec2(336, 48));
    for (int n = 0; n < 3; ++n) {  // a few, so the stage-30 boss draws 3 s too, now and then
        StepUntilCode(boss, wait.code);
        const float seconds = wait.seconds(boss);
        SCOPED_TRACE(std::to_string(n) + ": " + std::to_string(seconds) + " s");
        EXPECT_EQ(StepUntil([&] { return boss->GetBossPattern() != wait.code; }, 60 * 10), Frames(seconds));
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossWait, ::testing::ValuesIn(kWaits),
                         [](const ::testing::TestParamInfo<sWaitRow>& row) { return std::string(row.param.name); });

}  // namespace
