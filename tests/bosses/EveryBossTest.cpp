// What every boss does alike: its fight begins with the boss music after the stage before
// stopped it; a live boss kills at a touch, a beaten one touches no one (through the
// collision pass as the game runs it).
#include <cmath>
#include <string>
#include <vector>

#include "bosses/Boss10Object.h"
#include "bosses/Boss20Object.h"
#include "bosses/Boss30Object.h"
#include "bosses/Boss40Object.h"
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
    float introSeconds;      // until the music starts, for the boss placed here
    const char* startParts;  // which of its parts show as it waits to drop in
};

const char kBossMusic[] = "Sounds/bgm_b_boss_01.mp3";
const char kFinalBossMusic[] = "Sounds/bgm_b_s_03.mp3";

const sBossRow kBosses[] = {
    // The stage-10 boss's five body parts; the stage-20 taunt; the stage-30 and -40
    // bosses' first colour; the stage-50 face and jaw.
    {"Boss10", 9, BOSS_TYPE_10, {580, 800}, DIRECTION_LEFT, kBossMusic, 2.0f, "1111100000000"},
    {"Boss20", 19, BOSS_TYPE_20, {336, -120}, DIRECTION_LEFT, kBossMusic, 2.0f, "100000000"},
    {"Boss30", 29, BOSS_TYPE_30, {582, 722}, DIRECTION_LEFT, kBossMusic, 1.0f, "10000"},
    {"Boss40", 39, BOSS_TYPE_40, {612, 682}, DIRECTION_LEFT, kBossMusic, 2.0f, "10000"},
    {"Boss50", 49, BOSS_TYPE_50, {492, 87}, DIRECTION_LEFT, kFinalBossMusic, 2.0f, "10010"},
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

TEST_P(EveryBoss, OnlyItsStartingPicturesShowAsItWaitsToDropIn) {
    const sBossRow& row = GetParam();
    Arena(row.level);
    CBossCharObject* boss = Boss<CBossCharObject>(row.type, row.at, row.facing);
    ASSERT_NE(boss, nullptr);
    SafePlayer(engine::Vec2(336, 48));
    auto shown = [boss] {
        std::string parts;
        for (int n = 0; boss->GetPart(n) != nullptr; ++n) parts += Shown(boss->GetPart(n)) ? '1' : '0';
        return parts;
    };
    EXPECT_EQ(shown(), row.startParts);
    Step(30);
    EXPECT_EQ(shown(), row.startParts);
}

TEST_P(EveryBoss, ALiveBossKillsThePlayerItTouches) {
    CBossCharObject* boss = Fight();
    ASSERT_NE(boss, nullptr);
    ASSERT_FALSE(boss->GetBossDead());
    CBasicCharObject* player = TouchedBy(boss);
    EXPECT_EQ(player->GetLifePoint(), 0);
}

// Each snowball takes one hit point and the one that takes the last beats it; a hit
// without a snowball takes none.
TEST_P(EveryBoss, ItTakesOneSnowballForEachHitPoint) {
    CBossCharObject* boss = Fight();
    ASSERT_NE(boss, nullptr);
    const int points = boss->GetHP();
    ASSERT_GT(points, 1);
    boss->HitObject(nullptr);
    EXPECT_EQ(boss->GetHP(), points);
    int hits = 0;
    while (!boss->GetBossDead() && hits < 500) {
        boss->HitObject(Ball());
        ++hits;
    }
    EXPECT_EQ(hits, points);
    EXPECT_EQ(boss->GetHP(), 0);
}

// Beaten (the only boss of the arena here), it stops the music and touches no one.
TEST_P(EveryBoss, ABeatenBossStopsTheMusicAndTouchesNoOne) {
    CBossCharObject* boss = Fight();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(audio().isMusicPlaying());
    for (int hit = 0; hit < 500 && !boss->GetBossDead(); ++hit) {
        EXPECT_EQ(MusicStops(), 0);
        boss->HitObject(Ball());
    }
    ASSERT_TRUE(boss->GetBossDead());
    EXPECT_EQ(MusicStops(), 1);
    EXPECT_FALSE(audio().isMusicPlaying());
    // Right away and while its defeat plays out.
    for (int frame = 0; frame < 90; frame += 30) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Step(frame == 0 ? 0 : 30);
        CBasicCharObject* player = TouchedBy(boss);
        EXPECT_EQ(player->GetLifePoint(), 1);
    }
}

// An enemy walking into a boss turns back; one walking away, one clear of it, or one
// carrying snow goes on.
TEST_P(EveryBoss, AnEnemyWalkingIntoTheBossTurnsBack) {
    CBossCharObject* boss = Fight();
    ASSERT_NE(boss, nullptr);
    CBasicEnemyObject* enemy = AddEnemy(MONSTER_SNOW_N, engine::Vec2(336, 48), PATTERN_1);
    ASSERT_NE(enemy, nullptr);
    // Walking on a floor, as it would be after its drop.
    enemy->SetCharacterState(CHAR_STATE_MOVE);
    enemy->SetCollBottom(true);
    const engine::Rect body = boss->GetRect(false);
    const struct {
        const char* name;
        float x;  // the enemy's centre, from the boss's left side
        enDirectionState facing;
        bool snowed;
        bool turns;
    } cases[] = {
        {"left side, facing in", 4, DIRECTION_RIGHT, false, true},
        {"left side, facing out", 4, DIRECTION_LEFT, false, false},
        {"right side, facing in", body.size.width - 4, DIRECTION_LEFT, false, true},
        {"right side, facing out", body.size.width - 4, DIRECTION_RIGHT, false, false},
        {"clear of the left side", -60, DIRECTION_RIGHT, false, false},
        {"left side, snowed", 4, DIRECTION_RIGHT, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enemy->SetDirectionState(c.facing);
        enemy->SetChangeDirection(false);
        enemy->SetPosition(engine::Vec2(body.origin.x + c.x, body.origin.y + body.size.height / 2), false);
        enemy->SetHitSnowBall(c.snowed);
        boss->CollisionObjectAndEnemy(enemy);
        EXPECT_EQ(enemy->GetChangeDirection(), c.turns);
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, EveryBoss, ::testing::ValuesIn(kBosses),
                         [](const ::testing::TestParamInfo<sBossRow>& row) { return std::string(row.param.name); });

// A hit flashes a boss's hit pictures (all five of the stage-10 boss's parts, the stage-20
// taunt's, the stage-50 face's) for 0.075 s: hidden before and after, and a second hit
// during the flash does not lengthen it.
struct sFlashRow {
    const char* name;
    int boss;  // index into kBosses
    std::vector<int> parts;
};

const sFlashRow kFlashes[] = {
    {"Boss10", 0, {6, 7, 8, 9, 10}},  // from CBoss10Object::PART_HIT_FIRST
    {"Boss20", 1, {CBoss20Object::PART_TAUNT_HIT}},
    {"Boss50", 4, {1}},  // the face's hit picture
};

void PrintTo(const sFlashRow& row, std::ostream* out) { *out << row.name; }

class BossHitFlash : public bosstest::BossTest, public ::testing::WithParamInterface<sFlashRow> {};

TEST_P(BossHitFlash, AHitShowsTheHitPicturesForItsFlashOnly) {
    const sFlashRow& flash = GetParam();
    const sBossRow& row = kBosses[flash.boss];
    Arena(row.level);
    CBossCharObject* boss = Boss<CBossCharObject>(row.type, row.at, row.facing);
    SafePlayer(engine::Vec2(336, 48));
    // Each frame: how many of the hit pictures show ('0' none).
    auto shown = [&] {
        int n = 0;
        for (int part : flash.parts) n += Shown(boss->GetPart(part));
        return static_cast<char>('0' + n);
    };
    const char all = static_cast<char>('0' + flash.parts.size());
    std::string seen;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Step();
        seen += shown();
    }
    // None through the intro, nor once the stage-50 boss's roar is over.
    EXPECT_EQ(seen.substr(0, 110), std::string(110, '0'));
    EXPECT_EQ(seen.substr(200), std::string(40, '0'));
    for (bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "hit again during the flash" : "one hit");
        seen.clear();
        boss->HitObject(nullptr);
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            if (twice && frame == 1) boss->HitObject(nullptr);
            seen += shown();
        }
        EXPECT_EQ(seen, std::string(4, all) + std::string(26, '0'));
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossHitFlash, ::testing::ValuesIn(kFlashes),
                         [](const ::testing::TestParamInfo<sFlashRow>& row) { return std::string(row.param.name); });

// Where a launch starts, from the boss: the stage-10 boss throws from its raised arm
// whichever way it faces; the stage-30 guards, the stage-40 bombs and the stage-50 bubbles
// leave on the side it faces.
struct sLaunchRow {
    const char* name;
    int level;
    enBossType type;
    void (*launch)(CBossCharObject* boss);
    engine::Vec2 facingRight, facingLeft;
};

const sLaunchRow kLaunchRows[] = {
    {"Boss10", 9, BOSS_TYPE_10, [](CBossCharObject* b) { b->SpawnGud(0, 1, 1); }, {-90, 70}, {-90, 70}},
    {"Boss30",
     29,
     BOSS_TYPE_30,
     [](CBossCharObject* b) { static_cast<CBoss30Object*>(b)->SpawnGud(TRANS_BOSS30_01); },
     {-26, 10},
     {18, 10}},
    {"Boss40",
     39,
     BOSS_TYPE_40,
     [](CBossCharObject* b) { static_cast<CBoss40Object*>(b)->SpawnGud(TRANS_BOSS40_01); },
     {-22, 100},
     {14, 100}},
    {"Boss50",
     49,
     BOSS_TYPE_50,
     [](CBossCharObject* b) { static_cast<CBoss50Object*>(b)->SpawnGud(TRANS_BOSS50_01); },
     {60, 120},
     {-60, 120}},
};

void PrintTo(const sLaunchRow& row, std::ostream* out) { *out << row.name; }

class BossLaunch : public bosstest::BossTest, public ::testing::WithParamInterface<sLaunchRow> {};

TEST_P(BossLaunch, StartsWhereTheBossLaunchesIt) {
    const sLaunchRow& row = GetParam();
    for (enDirectionState facing : {DIRECTION_RIGHT, DIRECTION_LEFT}) {
        SCOPED_TRACE(facing == DIRECTION_RIGHT ? "facing right" : "facing left");
        Arena(row.level);
        CBossCharObject* boss = Boss<CBossCharObject>(row.type, {300, 600}, facing);
        ASSERT_NE(boss, nullptr);
        engine::Array* list = row.type == BOSS_TYPE_50 ? objects()->GetBubbleBall() : objects()->GetEnemy();
        row.launch(boss);
        ASSERT_EQ(Count(list), 1);
        EXPECT_EQ(static_cast<CBasicObject*>(list->last())->GetPosition() - boss->GetPosition(),
                  facing == DIRECTION_RIGHT ? row.facingRight : row.facingLeft);
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossLaunch, ::testing::ValuesIn(kLaunchRows),
                         [](const ::testing::TestParamInfo<sLaunchRow>& row) { return std::string(row.param.name); });

// The stage-30, -40 and -50 bosses are drawn from four pictures over their body (the
// colours, or the faces and the jaw); each faces the way the boss faces, as placed and
// after every turn.
class BossPictures : public bosstest::BossTest {};

TEST_F(BossPictures, TheFourPicturesOfTheLaterBossesFaceTheWayTheBossFaces) {
    for (int row : {2, 3, 4}) {
        const sBossRow& b = kBosses[row];
        for (enDirectionState facing : {DIRECTION_LEFT, DIRECTION_RIGHT}) {
            SCOPED_TRACE(std::string(b.name) + (facing == DIRECTION_LEFT ? " facing left" : " facing right"));
            Arena(b.level);
            CBossCharObject* boss = Boss<CBossCharObject>(b.type, b.at, facing);
            ASSERT_NE(boss, nullptr);
            auto faces = [boss] {
                std::string seen;
                for (int n = 0; n < 4; ++n) seen += boss->GetPart(n)->GetDefaultSprite()->isFlipX() ? 'R' : 'L';
                return seen;
            };
            const char way = facing == DIRECTION_RIGHT ? 'R' : 'L';
            const char back = facing == DIRECTION_RIGHT ? 'L' : 'R';
            EXPECT_EQ(faces(), std::string(4, way));
            boss->ChangeDirectionState();
            EXPECT_EQ(faces(), std::string(4, back));
            boss->ChangeDirectionState();
            EXPECT_EQ(faces(), std::string(4, way));
            objects()->RemoveAllBoss();
        }
    }
}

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
