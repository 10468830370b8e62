// The player's invulnerability blinking and his death sequence.
#include "core/LevelRules.h"
#include "data/DBManager.h"
#include "tests/world/CollisionDoubles.h"
#include "tests/world/PlayerFixture.h"
#include "world/BasicBulletObject.h"
#include "world/CollisionManager.h"
#include "world/ObjectManager.h"

namespace playertest {
namespace {

// A shot of a side and a picture, as the collision pass hands it over.
class TestShot : public CBasicBulletObject {
public:
    // The constructor writes the inherited fields directly and no test calls Init on the shot, so
    // side, picture and damage are the only values a test chooses for it.
    TestShot(enTeamType team, int32_t sprite, int damage) {
        m_eTeamType = team;
        m_eSpriteType = sprite;
        SetDamage(damage);
    }
};

// A character whose snow gauge the test reads.
class GaugedCharacter : public CBasicCharObject {
public:
    // The gauge is an inherited field, so a derived class is what lets the test read it without
    // changing the character.
    float Gauge() const { return m_fSnowGauge; }
};

class PlayerDeathTest : public PlayerOnFloorTest {
protected:
    // Frames until the death sequence has ended; -1 after max.
    int StepsUntilDead(int max) {
        // Counting starts at 1 and the flag is read after the step, so the result is the number of
        // frames run. The cap turns a death that never ends into a failed check instead of a hang.
        for (int i = 1; i <= max; ++i) {
            Step();
            if (m_pPlayer->GetDead()) return i;
        }
        return -1;
    }
};

TEST_F(PlayerDeathTest, ANewPlayerBlinksForTwoSecondsAndEndsVisible) {
    engine::Sprite* sprite = m_pPlayer->GetDefaultSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(m_pPlayer->GetZombieTime(), 2.0f);
    int hidden = 0;
    bool previous = sprite->isVisible();
    int toggles = 0;
    // Two seconds are 120 frames at 60 per second. Stopping at 119 keeps the frame that ends the
    // blinking out of the toggle count.
    for (int frame = 0; frame < 119; ++frame) {
        Step();
        hidden += sprite->isVisible() ? 0 : 1;
        toggles += sprite->isVisible() != previous ? 1 : 0;
        previous = sprite->isVisible();
    }
    // Every frame of the two seconds changes the picture's visibility.
    EXPECT_EQ(toggles, 119);
    // With 119 alternating frames, a picture that starts visible is hidden on 60 of them and one
    // that starts hidden on 59, so the lower bound holds for either start.
    EXPECT_GE(hidden, 59);
    // An odd count of toggles would leave it hidden: the end shows it whatever.
    Steps(2);
    // By now 121 frames have run, about 2.017 seconds, so rounding in the summed frame times can't
    // leave a rest above zero.
    EXPECT_LE(m_pPlayer->GetZombieTime(), 0.0f);
    EXPECT_TRUE(sprite->isVisible());
    Steps(30);
    EXPECT_TRUE(sprite->isVisible());
}

TEST_F(PlayerDeathTest, AHitStartsTheDeathNextFrameTakesALifeAndEndsInTheDeadFlag) {
    // Starting from two lives tells one lost life, which leaves 1, apart from a count that was
    // emptied.
    game()->SetPlayerLife(2);
    game()->StageDeadReset();
    m_pPlayer->HitDamage(nullptr);
    EXPECT_EQ(m_pPlayer->GetLifePoint(), 0);
    // The hit itself only empties the life points. The change of state, the picture and the lost
    // life all wait for the next frame's processing.
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_IDLE);
    Step();
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_DYING);
    EXPECT_EQ(m_pPlayer->GetSpriteType(), 32);  // out def01
    EXPECT_EQ(game()->GetPlayerLife(), 1);
    EXPECT_EQ(game()->GetStageDead(), 1);
    EXPECT_FALSE(m_pPlayer->GetRealDead());
    EXPECT_EQ(Played(Record().sDeadSound), 1);
    EXPECT_TRUE(m_pPlayer->SkipAfterProcess());

    // The first picture three times, then the second once.
    const engine::Vec2 at = Position();
    bool secondSeen = false;
    // 600 frames are ten seconds, a generous cap for the whole sequence. The last picture stays
    // set once the dead flag is up, which is why it can still be read below.
    const int frames = StepsUntilDead(600);
    ASSERT_GT(frames, 0);
    secondSeen = m_pPlayer->GetSpriteType() == 33;
    EXPECT_TRUE(secondSeen);
    EXPECT_EQ(Position(), at);  // no walking or falling while dying
    // Both counters were right on the first dying frame. Reading them again at the end shows that
    // none of the later frames charged the death a second time.
    EXPECT_EQ(game()->GetPlayerLife(), 1);
    EXPECT_EQ(game()->GetStageDead(), 1);

    // One death sequence per hit: acting again changes nothing.
    m_pPlayer->Act_Dying();
    EXPECT_EQ(game()->GetPlayerLife(), 1);
}

TEST_F(PlayerDeathTest, AFireHitShowsTheBurntPictures) {
    // A hit without a shot brings no bullet kind of its own, so the kind is set beforehand and
    // must survive HitDamage. The next frame picks 36 instead of 32 from it.
    m_pPlayer->SetHitBulletType(BULLET_FIRE_FRONT);
    m_pPlayer->HitDamage(nullptr);
    Step();
    EXPECT_EQ(m_pPlayer->GetSpriteType(), 36);  // out fire01
    ASSERT_GT(StepsUntilDead(600), 0);
    EXPECT_EQ(m_pPlayer->GetSpriteType(), 37);  // out fire02
}

TEST_F(PlayerDeathTest, AFireBombTouchingThePlayerWhileHeDiesNeitherKillsHimAgainNorStopsTheDeath) {
    game()->SetPlayerLife(2);
    game()->StageDeadReset();
    // A new player still has his two seconds of blinking. Clearing them means that invulnerability
    // can't be what keeps the bomb from affecting him.
    m_pPlayer->SetZombieTime(0);
    m_pPlayer->HitDamage(nullptr);
    Step();
    ASSERT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_DYING);
    // The bomb takes the player's own rectangle, so the two overlap from the first collision pass
    // on, and a dying player doesn't move away.
    auto* bomb = new collisiontest::TestEnemy(m_pPlayer->GetRect(false));
    bomb->SetMonster(MONSTER_GUD40_FIRE);
    objects()->GetEnemy()->add(bomb);
    bomb->release();
    int frames = 0;
    // The collision pass runs before every step, so the bomb touches him on each dying frame. A
    // death restarted by each touch would never finish and would run into the cap.
    while (!m_pPlayer->GetDead() && frames < 600) {
        CCollisionManager::GetSingleton()->CollisionProcess();
        Step();
        ++frames;
    }
    EXPECT_TRUE(m_pPlayer->GetDead()) << "still dying after " << frames << " frames";
    // Had the bomb's fire taken over the sequence, the last picture would be 37.
    EXPECT_EQ(m_pPlayer->GetSpriteType(), 33);  // the plain death, as it began
    EXPECT_EQ(game()->GetPlayerLife(), 1);
    EXPECT_EQ(game()->GetStageDead(), 1);
}

TEST_F(PlayerDeathTest, EnemyShotsKillAndTheFireShotsBurn) {
    struct Case {
        int32_t shotPicture;
        int32_t deathPicture;
    };
    // Fire breath 108 and 109, fireball 123 burn; a shuriken (121) kills plainly.
    for (const Case& c : {Case{108, 36}, Case{109, 36}, Case{123, 36}, Case{121, 32}}) {
        // The previous case leaves a dying player, so each shot gets a new one. Spawn also points
        // m_pPlayer at him, which must happen before the pointer is used again.
        objects()->RemovePlayer(false);
        Spawn(engine::Vec2(300, 48));
        auto* shot = Make<TestShot>(TEAM_ENEMY, c.shotPicture, 1);
        m_pPlayer->HitDamage(shot);
        EXPECT_EQ(m_pPlayer->GetLifePoint(), 0) << c.shotPicture;
        Step();
        EXPECT_EQ(m_pPlayer->GetSpriteType(), c.deathPicture) << c.shotPicture;
    }
}

TEST_F(PlayerDeathTest, ASnowShotOnACharacterOfThisClassFillsItsGaugeAndWrapsItWholeAboveSixtyFour) {
    Sheet("zwoptex/chr_1up.plist");
    auto* target = Make<GaugedCharacter>();
    target->Init(engine::Vec2(100, 48), DIRECTION_LEFT, CHAR_STATE_IDLE);
    // The shot comes from the player's side with a snow picture, so its damage of 30 goes into the
    // gauge and the life point stays at 1.
    auto* shot = Make<TestShot>(TEAM_PLAYER, 93, 30);
    target->HitDamage(shot);
    EXPECT_EQ(target->Gauge(), 30);
    EXPECT_EQ(target->GetLifePoint(), 1);
    target->HitDamage(shot);
    EXPECT_EQ(target->Gauge(), 60);
    target->HitDamage(shot);
    // The third hit would make 60 + 30 = 90. That is above 64, so the gauge jumps to 130 instead
    // of keeping the sum.
    EXPECT_EQ(target->Gauge(), 130);
}

TEST_F(PlayerDeathTest, DyingWithNoSpareLifeLeavesTheCountAtZeroAndMarksTheLastLifeSpent) {
    // With no spare life there is nothing to subtract: the count must stay at 0, not fall to -1,
    // and the real-dead flag carries the news instead.
    game()->SetPlayerLife(0);
    m_pPlayer->HitDamage(nullptr);
    Step();
    EXPECT_EQ(game()->GetPlayerLife(), 0);
    EXPECT_TRUE(m_pPlayer->GetRealDead());
}

TEST_F(PlayerDeathTest, TheDeathPicturesLoopAsTheirTablesSay) {
    m_pPlayer->HitDamage(nullptr);
    Step();
    const SpritePListInfo* sheet = CResourceManager::GetSingleton()->GetPlistInfo(m_pPlayer->GetPlistName());
    ASSERT_NE(sheet, nullptr);
    const int first = sheet->GetSpriteFrameCount(32);
    const int second = sheet->GetSpriteFrameCount(33);
    // An empty picture would make the expected time zero and the comparison below meaningless, so
    // both counts are checked first.
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    int framesOfFirst = 0;
    int framesOfSecond = 0;
    // The step that entered the dying state isn't counted, and the one that raises the dead flag
    // goes to the second picture. The tolerances below absorb such edge frames.
    while (!m_pPlayer->GetDead() && framesOfFirst + framesOfSecond < 1000) {
        Step();
        (m_pPlayer->GetSpriteType() == 32 ? framesOfFirst : framesOfSecond) += 1;
    }
    // Three passes of the first picture take longer than one of the second of a like delay.
    const float firstTime = 3 * first * sheet->GetSpriteFrameDelay(32);
    // Each picture change can fall up to one game frame late, so the tolerance grows with the
    // number of changes. With 4 pictures it would be 3 + 3 * 4 = 15 frames, or a quarter of a
    // second.
    EXPECT_NEAR(framesOfFirst * kFrame, firstTime, 3 * kFrame + 3 * first * kFrame);
    EXPECT_NEAR(framesOfSecond * kFrame, second * sheet->GetSpriteFrameDelay(33), 2 * kFrame + second * kFrame);
}

TEST_F(PlayerDeathTest, TheStageEndSaveKeepsNothingOnceThePlayersLastLifeIsSpent) {
    CDBManager* db = CDBManager::GetSingleton();
    game()->SetGameMode(GAME_MODE_STAGE);
    game()->SetCurrentLevel(3);
    const int slot = GetBestScoreSlot(game()->GetLeveLDifficulty(), 3);
    struct Case {
        int spareLives;
        int saved;  // the best score the slot keeps
    };
    // Without a spare life the hit spends the last one and the slot stays at 0; with one spare the
    // 5000 points are saved.
    for (const Case& c : {Case{0, 0}, Case{1, 5000}}) {
        // Emptying the slot for each case means that a saved score can only come from that case.
        db->SetSaveData(slot, 0);
        objects()->RemovePlayer(false);
        Spawn(engine::Vec2(300, 48));
        game()->SetPlayerLife(c.spareLives);
        m_pPlayer->HitDamage(nullptr);
        Step();
        ASSERT_EQ(m_pPlayer->GetRealDead(), c.spareLives == 0);
        // The reset comes after the death, so the 5000 points added next are the whole stage
        // score.
        game()->StageScoreReset();
        game()->AddScore(5000);
        db->SaveStageEnd(false, m_pPlayer->GetRealDead());
        EXPECT_EQ(db->GetSaveData(slot), c.saved) << c.spareLives;
        // The stage score is cleared in both cases, even when nothing was saved.
        EXPECT_EQ(game()->GetStageScore(), 0);
    }
}

}  // namespace
}  // namespace playertest
