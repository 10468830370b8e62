// The player's actions: what each one needs of the state, and the rides and the super
// form they lead to.
#include <functional>
#include <string>

#include "tests/world/PlayerFixture.h"
#include "world/SnowBallObject.h"

namespace playertest {
namespace {

class PlayerActionsTest : public PlayerOnFloorTest {
protected:
    // Forces a state without its conditions, as the game's frame code reaches it.
    void Force(enCharacterState state) {
        // A state that is already set is ignored, so NONE goes first and the entry into the wanted
        // state runs even if he is in it already.
        m_pPlayer->SetCharacterState(CHAR_STATE_NONE);
        m_pPlayer->SetCharacterState(state);
    }
};

// One row: a state and the flags set up, an action, the state it leaves.
struct ActionCase {
    const char* name;
    std::function<void(CBasicCharObject&)> setup;
    std::function<void(CBasicCharObject&)> action;
    // For a refused action this is the state the setup left, often CHAR_STATE_IDLE, so such a row
    // proves that nothing changed.
    enCharacterState expected;
};

// The same steps as Force in a free function, because the lambdas of the table get the player as
// an argument and capture nothing.
void In(CBasicCharObject& p, enCharacterState state) {
    p.SetCharacterState(CHAR_STATE_NONE);
    p.SetCharacterState(state);
}

TEST_F(PlayerActionsTest, EachActionChecksTheStateFirst) {
    auto idle = [](CBasicCharObject& p) { p.Act_Idle(); };
    auto move = [](CBasicCharObject& p) { p.Act_Move(); };
    auto attack = [](CBasicCharObject& p) { p.Act_Attack(); };
    auto jump = [](CBasicCharObject& p) { p.Act_JumpUp(); };
    auto fall = [](CBasicCharObject& p) { p.Act_JumpFall(); };
    auto none = [](CBasicCharObject&) {};
    const ActionCase cases[] = {
        {"idle from walking", [](CBasicCharObject& p) { In(p, CHAR_STATE_MOVE); }, idle, CHAR_STATE_IDLE},
        {"idle while attacking", [](CBasicCharObject& p) { In(p, CHAR_STATE_ATTACK); }, idle, CHAR_STATE_ATTACK},
        {"idle while kicking", [](CBasicCharObject& p) { In(p, CHAR_STATE_KICK); }, idle, CHAR_STATE_KICK},
        {"idle in the ending", [](CBasicCharObject& p) { In(p, CHAR_STATE_ENDING); }, idle, CHAR_STATE_ENDING},
        {"idle when hit",
         [](CBasicCharObject& p) {
             In(p, CHAR_STATE_MOVE);
             // The hit alone blocks the action: the state still reads MOVE afterwards, so Act_Idle
             // has to look at more than the state.
             p.HitDamage(nullptr);
         },
         idle, CHAR_STATE_MOVE},
        {"walk from idle", none, move, CHAR_STATE_MOVE},
        {"walk pushing a snowball", [](CBasicCharObject& p) { p.SetPushSnowBall(true); }, move, CHAR_STATE_PUSH},
        {"walk pushing a bubble", [](CBasicCharObject& p) { p.SetPushBubbleBall(true); }, move, CHAR_STATE_PUSH},
        {"walk while attacking", [](CBasicCharObject& p) { In(p, CHAR_STATE_ATTACK); }, move, CHAR_STATE_ATTACK},
        {"walk while kicking", [](CBasicCharObject& p) { In(p, CHAR_STATE_KICK); }, move, CHAR_STATE_KICK},
        {"walk in the ending", [](CBasicCharObject& p) { In(p, CHAR_STATE_ENDING); }, move, CHAR_STATE_ENDING},
        {"attack, the first shot ready at once", none, attack, CHAR_STATE_ATTACK},
        {"attack in the air", [](CBasicCharObject& p) { In(p, CHAR_STATE_FALL); }, attack, CHAR_STATE_ATTACK},
        {"attack before the interval", [](CBasicCharObject& p) { p.SetBulletAccDelay(p.GetBulletDelay() - 0.01f); },
         attack, CHAR_STATE_IDLE},
        {"attack dying", [](CBasicCharObject& p) { In(p, CHAR_STATE_DYING); }, attack, CHAR_STATE_DYING},
        {"attack dead", [](CBasicCharObject& p) { In(p, CHAR_STATE_DEAD); }, attack, CHAR_STATE_DEAD},
        {"attack kicking", [](CBasicCharObject& p) { In(p, CHAR_STATE_KICK); }, attack, CHAR_STATE_KICK},
        {"attack in super form", [](CBasicCharObject& p) { In(p, CHAR_STATE_SUPER); }, attack, CHAR_STATE_SUPER},
        {"jump standing", none, jump, CHAR_STATE_JUMP_UP},
        {"jump in the air", [](CBasicCharObject& p) { p.SetCollBottom(false); }, jump, CHAR_STATE_IDLE},
        {"jump while the jump picture shows", [](CBasicCharObject& p) { p.SpriteChange(8); }, jump, CHAR_STATE_IDLE},
        {"jump before 0.5 s", [](CBasicCharObject& p) { p.SetJumpAccDelay(0.49f); }, jump, CHAR_STATE_IDLE},
        {"jump riding a bubble", [](CBasicCharObject& p) { p.SetBubbleRide(true); }, jump, CHAR_STATE_IDLE},
        {"fall in the air", [](CBasicCharObject& p) { p.SetCollBottom(false); }, fall, CHAR_STATE_FALL},
        {"fall standing", none, fall, CHAR_STATE_IDLE},
        {"fall attacking in the air",
         [](CBasicCharObject& p) {
             In(p, CHAR_STATE_ATTACK);
             // Without ground under him an idle player would go to FALL; the attack keeps him from
             // it, as the kick and the running jump picture do in the rows below.
             p.SetCollBottom(false);
         },
         fall, CHAR_STATE_ATTACK},
        {"fall kicking in the air",
         [](CBasicCharObject& p) {
             In(p, CHAR_STATE_KICK);
             p.SetCollBottom(false);
         },
         fall, CHAR_STATE_KICK},
        {"fall while the jump picture runs",
         [](CBasicCharObject& p) {
             In(p, CHAR_STATE_JUMP_UP);
             p.SetCollBottom(false);
         },
         fall, CHAR_STATE_JUMP_UP},
        {"kick without a snowball", none, [](CBasicCharObject& p) { p.Act_AttackSnowBall(); }, CHAR_STATE_IDLE},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player for each row, so timers, flags and rides set up by one row cannot decide
        // the next.
        objects()->RemovePlayer(false);
        Spawn(engine::Vec2(300, 48));
        // Gives him the floor contact that the standing jump relies on; each row then begins from
        // CHAR_STATE_IDLE, which is checked before its setup runs.
        Contact();
        ASSERT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_IDLE);
        c.setup(*m_pPlayer);
        c.action(*m_pPlayer);
        EXPECT_EQ(m_pPlayer->GetCharacterState(), c.expected);
    }
}

TEST_F(PlayerActionsTest, AJumpRightAfterLandingWaitsForTheJumpPictureAndHalfASecond) {
    // A step 60 high under him: the hop up onto it takes less than 0.5 s.
    AddBlock(engine::Rect(250, 48, 150, 60), true, false);
    m_pPlayer->Act_JumpUp();
    ASSERT_EQ(m_pPlayer->GetGravityType(), GRAVITY_RISE);
    int frames = 0;
    bool landed = false;
    while (frames < 120) {
        Step();
        ++frames;
        // Has to be remembered, because the contact is lost again when the second jump begins. The
        // gravity alone would not do either: it is GRAVITY_RISE during the first jump as well.
        landed = landed || m_pPlayer->GetCollBottom();
        // The pad asks every frame.
        m_pPlayer->Act_JumpUp();
        if (landed && m_pPlayer->GetGravityType() == GRAVITY_RISE) break;
    }
    ASSERT_TRUE(landed);
    ASSERT_EQ(m_pPlayer->GetGravityType(), GRAVITY_RISE);
    // The step's top is at 48 + 60 = 108 and his position lies 40 above what he stands on, so 148
    // means that the second jump began on the step and not on the floor.
    EXPECT_EQ(m_pPlayer->GetJumpStartPostion().y, 108 + 40);
    // Thirty frames of 1/60 s make the half second.
    EXPECT_GE(frames, 30);
    // One frame more is allowed, since thirty additions of a rounded 1/60 can end just short of
    // 0.5.
    EXPECT_LE(frames, 31);
}

TEST_F(PlayerActionsTest, AnAttackThrowsAtItsSecondFrameAndReturnsToTheWalkOrIdle) {
    m_pPlayer->Act_Attack();
    ASSERT_EQ(m_pPlayer->GetSpriteType(), 23);  // atk def
    int frames = 0;
    while (m_pPlayer->GetCharacterState() == CHAR_STATE_ATTACK && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_IDLE);
    // The throw restarted the interval.
    EXPECT_LT(m_pPlayer->GetBulletAccDelay(), frames * kFrame);
    EXPECT_EQ(Played(Record().sAtkSound), 1);
}

TEST_F(PlayerActionsTest, TheSnowLeavesHisHandWhenTheThrowsSecondPictureShowsAndOnlyOnce) {
    SpritePListInfo* sheet = m_pPlayer->GetPlistInfo();
    ASSERT_NE(sheet, nullptr);
    m_pPlayer->Act_Attack();
    ASSERT_EQ(m_pPlayer->GetSpriteType(), 23);
    engine::Sprite* sprite = m_pPlayer->GetDefaultSprite();
    int thrownAt = -1;
    int frames = 0;
    while (m_pPlayer->GetCharacterState() == CHAR_STATE_ATTACK && frames < 200) {
        Step();
        ++frames;
        const std::size_t shots = objects()->GetBullet()->count();
        ASSERT_LE(shots, 1u);
        // The two branches tie the throw to a picture: the frame that adds the bullet shows
        // picture 1, counted from 0, and as long as there is no bullet that picture must not have
        // appeared. A throw one frame late would fail in the second branch.
        if (shots == 1 && thrownAt < 0) {
            thrownAt = frames;
            EXPECT_EQ(sprite->displayFrame(), Frame(sheet, 23, 1));
        } else if (shots == 0) {
            EXPECT_NE(sprite->displayFrame(), Frame(sheet, 23, 1));
        }
    }
    EXPECT_GT(thrownAt, 1);  // not while the first picture shows
    ASSERT_EQ(objects()->GetBullet()->count(), 1u);
    // The next throw again waits for the second picture.
    m_pPlayer->SetBulletAccDelay(m_pPlayer->GetBulletDelay());
    // The interval was filled by hand just before, so the attack is accepted at once. The count of
    // 1 after a step is still the first bullet: the new attack does not inherit the second picture
    // of the last one.
    m_pPlayer->Act_Attack();
    ASSERT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_ATTACK);
    Step();
    EXPECT_EQ(objects()->GetBullet()->count(), 1u);
}

// The picture each state shows, by its name in the sheet; the speed potion swaps the
// standing, walking and pushing ones for their fast forms, and a fire death burns.
TEST_F(PlayerActionsTest, EachStateShowsItsPicture) {
    struct Case {
        enCharacterState state;
        const char* picture;
        const char* fast;  // with the speed potion
    };
    const Case cases[] = {
        {CHAR_STATE_CREATE, "idle", "mov_fast"},
        {CHAR_STATE_SHOW, "idle", "mov_fast"},
        {CHAR_STATE_IDLE, "idle", "mov_fast"},
        {CHAR_STATE_MOVE, "mov_def", "mov_fast"},
        {CHAR_STATE_ATTACK, "atk_def", "atk_def"},
        {CHAR_STATE_KICK, "atk_kick", "atk_kick"},
        {CHAR_STATE_TURN, "trs_def", "trs_def"},
        {CHAR_STATE_PUSH, "push_def", "push_fast"},
        {CHAR_STATE_CLIMB, "idle", "mov_fast"},
        {CHAR_STATE_JUMP_UP, "jpup", "jpup"},
        {CHAR_STATE_JUMP_DOWN, "fall", "fall"},
        {CHAR_STATE_FALL, "fall", "fall"},
        {CHAR_STATE_SNOW_RIDE, "atk_snowin", "atk_snowin"},
        {CHAR_STATE_SNOWBALL, "dmg", "dmg"},
        {CHAR_STATE_RECOVERY, "rcv", "rcv"},
        {CHAR_STATE_DYING, "out_def01", "out_def01"},
        {CHAR_STATE_DEAD, "out_def03", "out_def03"},
        {CHAR_STATE_STAGE_MOVE, "next", "next"},
        {CHAR_STATE_HIT, "idle", "mov_fast"},
        {CHAR_STATE_LEAVE, "idle", "mov_fast"},
        {CHAR_STATE_SPIN, "idle", "mov_fast"},
        {CHAR_STATE_SUPER, "atk_super01", "atk_super01"},
        {CHAR_STATE_BUBBLE_RIDE, "idle", "mov_fast"},
        {CHAR_STATE_ENDING, "idle", "mov_fast"},
    };
    SpritePListInfo* sheet = m_pPlayer->GetPlistInfo();
    ASSERT_NE(sheet, nullptr);
    for (const bool fast : {false, true}) {
        // Set before the states are forced, so each is entered with the potion already on or off.
        // With it idle and walking share mov_fast and pushing gets push_fast; the attack and the
        // deaths stay as they are.
        m_pPlayer->SpeedUp(fast);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.state);
            Force(c.state);
            EXPECT_EQ(sheet->GetSpriteDBName(m_pPlayer->GetSpriteType()), fast ? c.fast : c.picture) << fast;
        }
    }
    m_pPlayer->SpeedUp(false);
    // The kind of bullet that hit him selects the death pictures: after BULLET_FIRE_FRONT dying
    // shows out_fire01 in place of out_def01, and dead shows out_fire02 in place of out_def03.
    m_pPlayer->SetHitBulletType(BULLET_FIRE_FRONT);
    Force(CHAR_STATE_DYING);
    EXPECT_EQ(sheet->GetSpriteDBName(m_pPlayer->GetSpriteType()), "out_fire01");
    Force(CHAR_STATE_DEAD);
    EXPECT_EQ(sheet->GetSpriteDBName(m_pPlayer->GetSpriteType()), "out_fire02");
}

TEST_F(PlayerActionsTest, SettingTheSameStateAgainChangesNothingButNoneForcesARestart) {
    m_pPlayer->SetCharacterState(CHAR_STATE_MOVE);
    Steps(5);
    // The death sound plays on entering CHAR_STATE_DYING, so its count tells how often the state
    // was really entered: once for the first two settings, and a second time after NONE.
    const int before = Played(Record().sDeadSound);
    m_pPlayer->SetCharacterState(CHAR_STATE_DYING);
    EXPECT_EQ(Played(Record().sDeadSound), before + 1);
    Steps(1);
    m_pPlayer->SetCharacterState(CHAR_STATE_DYING);
    EXPECT_EQ(Played(Record().sDeadSound), before + 1);
    m_pPlayer->SetCharacterState(CHAR_STATE_NONE);
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_NONE);
    m_pPlayer->SetCharacterState(CHAR_STATE_DYING);
    EXPECT_EQ(Played(Record().sDeadSound), before + 2);
}

TEST_F(PlayerActionsTest, TheStageMoveSoundAnnouncesTheBossStage) {
    struct Case {
        int level;
        bool boss;
    };
    // The level is the one he is leaving: from 18 the next is boss level 19 and from 48 it is 49,
    // while 17 leads to 18, an ordinary one.
    for (const Case& c : {Case{17, false}, Case{18, true}, Case{48, true}, Case{0, false}}) {
        game()->SetCurrentLevel(c.level);
        // The played sounds add up over the rows, so each row compares with the counts from before
        // its own move.
        const int boss = Played("Sounds/fx_stage_boss_01.wav");
        const int next = Played(Record().sNextSound);
        // The row before left him in CHAR_STATE_STAGE_MOVE, and setting that again would play
        // nothing.
        Force(CHAR_STATE_IDLE);
        m_pPlayer->Act_StageMove();
        EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_STAGE_MOVE);
        EXPECT_EQ(Played("Sounds/fx_stage_boss_01.wav"), boss + (c.boss ? 1 : 0)) << c.level;
        EXPECT_EQ(Played(Record().sNextSound), next + (c.boss ? 0 : 1)) << c.level;
        EXPECT_TRUE(m_pPlayer->SkipAfterProcess());
    }
}

TEST_F(PlayerActionsTest, RidingASnowballHisClocksStandStillAndGettingOffGivesTwoSecondsAndAJump) {
    // A ride needs an ordinary stage; on a boss stage the same hit just throws him up, as the next
    // test shows.
    game()->SetStageMode(STAGE_MODE_NORMAL);
    auto* ball = Make<CSnowBallObject>();
    ball->SetDirectionState(DIRECTION_RIGHT);
    Steps(150);  // the start's invulnerability is over
    m_pPlayer->SetMove(true);
    m_pPlayer->HitSnowBall(ball);
    EXPECT_TRUE(m_pPlayer->GetSnowRide());
    EXPECT_EQ(m_pPlayer->GetHitSnow(), ball);
    EXPECT_EQ(m_pPlayer->GetDirectionState(), DIRECTION_RIGHT);
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_SNOW_RIDE);
    EXPECT_FALSE(m_pPlayer->GetMove());

    const float life = m_pPlayer->GetLifeTime();
    const engine::Vec2 at = Position();
    // Runs his own two frame steps without the rest of the game, so the ball does not move and a
    // change in place or life time would be his own doing.
    for (int frame = 0; frame < 30; ++frame) {
        m_pPlayer->preCharacterProcess(kFrame);
        m_pPlayer->afterCharacterProcess(kFrame);
    }
    EXPECT_EQ(m_pPlayer->GetLifeTime(), life);
    EXPECT_EQ(Position(), at);  // the ball moves him

    m_pPlayer->Act_SnowRideOut();
    EXPECT_FALSE(m_pPlayer->GetSnowRide());
    EXPECT_EQ(m_pPlayer->GetHitSnow(), nullptr);
    EXPECT_EQ(m_pPlayer->GetZombieTime(), 2.0f);
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_JUMP_UP);
}

TEST_F(PlayerActionsTest, OnABossStageARollingSnowballNeverCarriesHim) {
    game()->SetStageMode(STAGE_MODE_BOSS);
    auto* ball = Make<CSnowBallObject>();
    // The outcome is that of leaving a ride, with the jump and the 2 s, but he does not hold the
    // ball afterwards.
    m_pPlayer->HitSnowBall(ball);
    EXPECT_FALSE(m_pPlayer->GetSnowRide());
    EXPECT_EQ(m_pPlayer->GetHitSnow(), nullptr);
    EXPECT_EQ(m_pPlayer->GetZombieTime(), 2.0f);
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_JUMP_UP);
}

TEST_F(PlayerActionsTest, ARiddenObjectThatIsFreedIsForgotten) {
    game()->SetStageMode(STAGE_MODE_NORMAL);
    auto* ball = Make<CSnowBallObject>();
    m_pPlayer->HitSnowBall(ball);
    ASSERT_EQ(m_pPlayer->GetHitSnow(), ball);
    // The ball goes away while he still rides it; if his pointer stayed, later frames would follow
    // it into freed memory.
    Destroy(ball);
    EXPECT_EQ(m_pPlayer->GetHitSnow(), nullptr);
}

TEST_F(PlayerActionsTest, ABubbleCarriesHimWithoutGravityOrTilesUntilHeIsSetDown) {
    auto* bubble = Make<CAnimationObject>();
    m_pPlayer->HitBubbleBall(bubble);
    EXPECT_TRUE(m_pPlayer->GetBubbleRide());
    EXPECT_EQ(m_pPlayer->GetHitBubble(), bubble);
    EXPECT_EQ(m_pPlayer->GetGravityType(), GRAVITY_NONE);
    EXPECT_FALSE(m_pPlayer->GetTileCollision());
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_BUBBLE_RIDE);
    EXPECT_TRUE(m_pPlayer->SkipAfterProcess());

    // Undoes what the ride switched off: gravity and tile collision both come back here, and
    // without them he would hang in the air or pass through the floor.
    m_pPlayer->Act_BubbleRideOut();
    EXPECT_FALSE(m_pPlayer->GetBubbleRide());
    EXPECT_EQ(m_pPlayer->GetHitBubble(), nullptr);
    EXPECT_EQ(m_pPlayer->GetGravityType(), GRAVITY_ON);
    EXPECT_TRUE(m_pPlayer->GetTileCollision());
}

TEST_F(PlayerActionsTest, TheSuperFormTransformsFliesForTenSecondsBlinksAtTheEndAndTurnsBack) {
    m_pPlayer->SetZombieTime(0.0f);  // no blinking of the start's invulnerability
    // Kept from before the change, because the super form has a body of its own; the same
    // rectangle has to be back at the end.
    const engine::Rect normal = m_pPlayer->GetRect(true);
    m_pPlayer->Act_Super();
    EXPECT_TRUE(m_pPlayer->GetSuper());
    EXPECT_EQ(m_pPlayer->GetSpriteType(), 39);
    EXPECT_EQ(m_pPlayer->GetGravityType(), GRAVITY_NONE);
    EXPECT_FALSE(m_pPlayer->GetTileCollision());
    EXPECT_EQ(m_pPlayer->GetRect(true), engine::Rect(-22, -40, 44, 65));

    // The transformation plays once; then he flies with the pad.
    int frames = 0;
    // Sprite 39 is the transformation, forwards now and backwards at the end. The pad is held
    // still so that he comes out of it hovering with 40 and not flying with 41.
    while (m_pPlayer->GetSpriteType() == 39 && frames < 300) {
        m_pPlayer->SetMove(false);
        Step();
        ++frames;
    }
    ASSERT_EQ(m_pPlayer->GetSpriteType(), 40);  // atk super02, hovering
    const float speed = static_cast<float>(Record().nMvSpd2);
    m_pPlayer->SetMove(true);
    m_pPlayer->SetDirectionState(DIRECTION_RIGHT);
    m_pPlayer->SetMoveUp(true);
    // Sideways and upwards each get the full speed: nMvSpd2 is per second, so one frame moves him
    // a sixtieth of it on both axes.
    engine::Vec2 before = Position();
    Step();
    EXPECT_EQ(m_pPlayer->GetSpriteType(), 41);  // atk super03, flying
    EXPECT_NEAR(Position().x - before.x, speed * kFrame, 1e-3);
    EXPECT_NEAR(Position().y - before.y, speed * kFrame, 1e-3);
    m_pPlayer->SetMoveUp(false);
    m_pPlayer->SetMove(false);

    // Visible until two seconds before the end, then blinking, and visible again at the end.
    engine::Sprite* sprite = m_pPlayer->GetDefaultSprite();
    int hidden = 0;
    int framesToEnd = 0;
    // Ten seconds are 600 frames of 1/60 s; the limit of 700 leaves some over and ends the loop if
    // he does not turn back.
    while (m_pPlayer->GetSpriteType() != 39 && framesToEnd < 700) {
        Step();
        ++framesToEnd;
        hidden += sprite->isVisible() ? 0 : 1;
    }
    // The last two seconds are 120 frames, and blinking hides him for about half of them, so about
    // 60; the bounds leave ten either way.
    EXPECT_GT(hidden, 50);
    EXPECT_LT(hidden, 70);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_TRUE(m_pPlayer->GetReverse());

    // The transformation backwards, then the walking form with his normal body.
    frames = 0;
    while (m_pPlayer->GetSuper() && frames < 300) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(m_pPlayer->GetSuper());
    EXPECT_EQ(m_pPlayer->GetGravityType(), GRAVITY_ON);
    EXPECT_TRUE(m_pPlayer->GetTileCollision());
    EXPECT_EQ(m_pPlayer->GetRect(true), normal);
    // He flew up a little: down again, he stands idle.
    ASSERT_GT(StepsUntilStanding(60), 0);
    Step();
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_IDLE);
}

TEST_F(PlayerActionsTest, TheSuperFormStartsBlinkingExactlyTwoSecondsBeforeItsEnd) {
    m_pPlayer->SetZombieTime(0.0f);
    m_pPlayer->Act_Super();
    const float dt = 0.25f;  // exact in binary: the clock meets 8 and 10 s on the dot
    int frames = 0;
    while (m_pPlayer->GetSpriteType() == 39 && frames < 100) {
        Step(dt);
        ++frames;
    }
    ASSERT_EQ(m_pPlayer->GetSpriteType(), 40);
    engine::Sprite* sprite = m_pPlayer->GetDefaultSprite();
    int firstHidden = -1;
    int ended = -1;
    // n counts from the first frame after sprite 40 appears, where the flight clock starts: 32
    // steps of 0.25 s make 8 s and 40 make 10 s. The limit of 48 steps is 12 s.
    for (int n = 1; n <= 48 && ended < 0; ++n) {
        Step(dt);
        if (firstHidden < 0 && !sprite->isVisible()) firstHidden = n;
        if (m_pPlayer->GetSpriteType() == 39) ended = n;
    }
    EXPECT_EQ(firstHidden, 32);  // at 8 s of flight
    EXPECT_EQ(ended, 40);        // at 10 s
    EXPECT_TRUE(sprite->isVisible());
}

TEST_F(PlayerActionsTest, AClearedStageEndsTheSuperFormAtOnce) {
    m_pPlayer->Act_Super();
    Steps(60);
    // The transformation has to be over first, or sprite 39 after the next step could be the
    // forward one still running.
    ASSERT_NE(m_pPlayer->GetSpriteType(), 39);
    game()->SetStateClear(true);
    // More than nine seconds of flight are left, yet one frame after the clear he is turning back.
    Step();
    EXPECT_EQ(m_pPlayer->GetSpriteType(), 39);
    EXPECT_TRUE(m_pPlayer->GetReverse());
}

}  // namespace
}  // namespace playertest
