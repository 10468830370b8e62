/*
 * Follows a bubble from launch to burst: the heading and target it gets, its turning and rising,
 * boarding and steering by a player, shots, thorns, and what its content leaves on the field. Most
 * tests build a bubble with a chosen content instead of a drawn one. A bubble's frame is
 * preBallProcess followed by afterBallProcess; tests call the pair directly to measure one bubble
 * alone, and use Step when the rest of the scene must take part. The player helper switches the
 * cheat on, so tests about hurting must set it again after boarding.
 */
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "bosses/BubbleBallObject.h"
#include "data/ResourceManager.h"
#include "data/SpriteBatchNode.h"
#include "engine/Random.h"
#include "engine/SpriteBatchNode.h"
#include "tests/bosses/BossFixture.h"
#include "world/BasicItemObject.h"

namespace {

// A bubble whose content, heading and target the test sets.
class TestBubble : public CBubbleBallObject {
public:
    // The content is set first because MakeContentPicture receives only the facing and takes what
    // to draw from the member.
    void Carry(int content) {
        m_nContent = content;
        MakeContentPicture(m_eDirectionState);
    }
    // Sets heading and target together, since a bubble that follows its target turns the one
    // toward the other on every frame.
    void Aim(float heading, const engine::Vec2& target) {
        m_fAngle = heading;
        m_ptTarget = target;
    }
};

class BubbleBallTest : public bosstest::BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        Arena(49);
    }
    // A bubble put into the bubble list as the object manager puts one there.
    TestBubble* Bubble(const engine::Vec2& at, int content, enTransType trans = TRANS_BOSS50_01,
                       enDirectionState facing = DIRECTION_RIGHT) {
        auto* bubble = new TestBubble();
        CSpriteBatchNode* holder = CResourceManager::GetSingleton()->GetBatchNode("zwoptex/fx_02.plist");
        bubble->Init(at, trans, facing);
        bubble->Carry(content);
        // The picture has to hang in the batch node of its own sheet to be drawn; the spawning
        // code is bypassed here, so this is done by hand.
        holder->GetSpriteBatchNode()->addChild(bubble->GetDefaultSprite());
        objects()->GetBubbleBall()->add(bubble);
        // The list holds its own reference, so the one from new is given up here. The returned
        // pointer is good only while the bubble stays in the list.
        bubble->release();
        return bubble;
    }
    // Runs until the young sprite is gone rather than for a fixed time, so it doesn't depend on
    // how long growing takes. A bubble already grown is left alone, and 600 frames is the limit if
    // it never grows.
    static void Mature(CBubbleBallObject* bubble) {
        for (int i = 0; i < 600 && bubble->GetSpriteType() == CBubbleBallObject::kYoungSprite; ++i)
            bubble->preBallProcess(kFrame);
    }
    // Puts the player 10 below the bubble's centre, well inside it, and reports the touch once.
    // Whether he boards is left to the caller to check, as a bubble with a guard refuses him.
    CBasicCharObject* Rider(CBubbleBallObject* bubble) {
        CBasicCharObject* player = SafePlayer(bubble->GetPosition() - engine::Vec2(0, 10));
        bubble->CollisionObjectAndPlayer(player);
        return player;
    }
};

// Mirroring left and right is 180 minus the heading, plus 360 if that is negative: 30 gives 150,
// and 200 gives -20 and so 340. Straight down (90) and straight up (270) map to themselves.
TEST_F(BubbleBallTest, ALaunchForFacingLeftMirrorsTheHeading) {
    const struct {
        float angle, heading;
    } cases[] = {{30, 150}, {200, 340}, {100, 80},  {300, 240}, {0, 180}, {90, 90},
                 {89, 91},  {268, 272}, {181, 359}, {359, 181}, {180, 0}, {270, 270}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CBubbleBallObject::MirrorHeading(c.angle), c.heading) << c.angle;

    sTransObjectInfo record;
    // The expected values come from the same record the launch reads, so a change to the data does
    // not break the test. Only the angle is mirrored; speed and turn rate are taken as they are.
    CDBManager::GetSingleton()->GetEtcDB(TRANS_BOSS50_03, record);
    objects()->SpawnBubble(engine::Vec2(400, 300), TRANS_BOSS50_03, DIRECTION_LEFT, false);
    auto* left = static_cast<CBubbleBallObject*>(objects()->GetBubbleBall()->last());
    EXPECT_FLOAT_EQ(left->GetHeading(), CBubbleBallObject::MirrorHeading(record.fAngle));
    EXPECT_FLOAT_EQ(left->GetSpeed(), record.fPower);
    EXPECT_FLOAT_EQ(left->GetTurnRate(), record.fAngleSec);
    EXPECT_EQ(left->GetPosition(), engine::Vec2(400, 300));
    // The body is 60 by 60 around the position: 400 - 30 = 370 and 300 - 30 = 270.
    EXPECT_EQ(left->GetRect(false), engine::Rect(370, 270, 60, 60));
    EXPECT_EQ(left->GetSpriteType(), CBubbleBallObject::kYoungSprite);
}

// A bubble flies at one of six targets, drawn as it is launched; launched facing left, at
// the target's mirror image across the field.
TEST_F(BubbleBallTest, ItAimsAtOneOfSixTargetsMirroredForFacingLeft) {
    std::set<std::pair<float, float>> targets[2], seen[2];  // facing right, facing left
    for (int k = 0; k < 6; ++k) {
        sTransObjectInfo record;
        CDBManager::GetSingleton()->GetEtcDB(static_cast<enTransType>(TRANS_BOSS50_07 + k), record);
        targets[0].insert({record.fTargetX, record.fTargetY});
        // The field is 672 wide, so a target at x = 100 becomes 572 for a launch facing left; the
        // height is unchanged.
        targets[1].insert({672 - record.fTargetX, record.fTargetY});
    }
    // A set drops duplicates, so this makes sure the six records really name six different places
    // before the draws are compared with them.
    ASSERT_EQ(targets[0].size(), 6u);
    // A fixed seed makes the draws repeatable. With 100 launches for each side, every target has
    // ample chance to come up.
    std::srand(7);
    for (int i = 0; i < 100; ++i) {
        for (int side = 0; side < 2; ++side) {
            objects()->SpawnBubble(engine::Vec2(336, 300), TRANS_BOSS50_01, side ? DIRECTION_LEFT : DIRECTION_RIGHT,
                                   false);
            const engine::Vec2 target =
                static_cast<CBubbleBallObject*>(objects()->GetBubbleBall()->last())->GetTarget();
            seen[side].insert({target.x, target.y});
        }
    }
    // Equality checks both ways: no launch may pick a place outside the records, and no record may
    // remain unused.
    EXPECT_EQ(seen[0], targets[0]);
    EXPECT_EQ(seen[1], targets[1]);
}

TEST_F(BubbleBallTest, ItTurnsTheShortWayToItsTarget) {
    // Heading 270 is straight up, 90 straight down; the turn goes the shorter way round,
    // across 0 where that is shorter.
    const struct {
        float heading;
        float dy;  // the target above (+) or below (-)
        int turn;  // +1 the heading grows, -1 it shrinks
    } cases[] = {{350, 400, -1},  {200, 400, +1}, {10, 400, -1},   {0.5f, 400, -1},
                 {300, -400, +1}, {30, -400, +1}, {170, -400, -1}, {359.5f, -400, +1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("heading " + std::to_string(c.heading) + " to dy " + std::to_string(c.dy));
        TestBubble* bubble = Bubble(engine::Vec2(300, 300), CBubbleBallObject::CONTENT_NONE);
        // The target lies exactly above or below, so the wanted heading is 270 or 90. From 10 to
        // 270 the way back across 0 is 100 degrees and the way forward 260, hence a turn of -1.
        bubble->Aim(c.heading, engine::Vec2(300, 300 + c.dy));
        const float step = bubble->GetTurnRate() * kFrame;
        float last = bubble->GetHeading();
        for (int i = 0; i < 10; ++i) {
            bubble->preBallProcess(kFrame);
            bubble->afterBallProcess(kFrame);
            const float h = bubble->GetHeading();
            EXPECT_GE(h, 0.0f);
            EXPECT_LE(h, 360.0f);
            // A turn across 0 shows up as a jump of nearly 360: from 0.2 to 359.8 the difference
            // is 359.6, which is really -0.4.
            float change = h - last;
            if (change > 180) change -= 360;
            if (change < -180) change += 360;
            // A full step is expected in each of the ten frames, so the heading must not arrive
            // meanwhile. The shortest turn among the cases is 60 degrees, from 30 to 90.
            EXPECT_NEAR(change, c.turn * step, 1e-3f) << i;
            last = h;
        }
        objects()->RemoveAllBubbleBall();
    }
}

TEST_F(BubbleBallTest, EveryBubbleRisesThirtyPointsASecondOnTopOfItsFlight) {
    // TRANS_NONE gives the bubble no flight of its own, so the rise is the only movement left: 30
    // points in 60 frames. The two bubbles overlap from the start, which lets the x check show
    // that contact does not shift them.
    TestBubble* bubble = Bubble(engine::Vec2(300, 200), CBubbleBallObject::CONTENT_NONE, TRANS_NONE);
    TestBubble* other = Bubble(engine::Vec2(320, 210), CBubbleBallObject::CONTENT_NONE, TRANS_NONE);
    Step(60);
    EXPECT_NEAR(bubble->GetPosition().y, 230.0f, 1.0f);
    EXPECT_NEAR(other->GetPosition().y, 240.0f, 1.0f);
    EXPECT_FLOAT_EQ(bubble->GetPosition().x, 300.0f);  // two bubbles do not push each other aside
}

TEST_F(BubbleBallTest, BoardingAYoungBubbleMaturesItAndSpeedsItUpAMatureOneKeepsItsFlight) {
    TestBubble* young = Bubble(engine::Vec2(300, 200), CBubbleBallObject::CONTENT_NONE);
    // Read before boarding, which multiplies the speed by 1.5. It also serves for the second
    // bubble below, launched from the same record.
    const float speed = young->GetSpeed();
    CBasicCharObject* player = Rider(young);
    ASSERT_TRUE(player->GetBubbleRide());
    EXPECT_EQ(young->GetSpriteType(), CBubbleBallObject::kGrownSprite);
    EXPECT_FLOAT_EQ(young->GetSpeed(), speed * 1.5f);
    EXPECT_FLOAT_EQ(young->GetTurnRate(), 150.0f);
    EXPECT_FALSE(young->GetTargetFollow());
    // The rider is carried 10 above the bubble's centre.
    young->preBallProcess(kFrame);
    young->afterBallProcess(kFrame);
    // Compared after both halves of the frame, when the bubble has moved and the rider has been
    // placed on it.
    EXPECT_EQ(player->GetPosition(), young->GetPosition() + engine::Vec2(0, 10));

    // The first ride is ended before another bubble is boarded.
    player->Act_BubbleRideOut();
    TestBubble* mature = Bubble(engine::Vec2(500, 400), CBubbleBallObject::CONTENT_ITEM);
    Mature(mature);
    const float turn = mature->GetTurnRate();
    EXPECT_TRUE(Rider(mature)->GetBubbleRide());
    // Growing up before boarding makes the difference: speed, turn rate and following all stay as
    // launched. A potion inside does not prevent boarding.
    EXPECT_FLOAT_EQ(mature->GetSpeed(), speed);
    EXPECT_FLOAT_EQ(mature->GetTurnRate(), turn);
    EXPECT_TRUE(mature->GetTargetFollow());
}

TEST_F(BubbleBallTest, ABubbleWithAGuardIsPushedNotBoarded) {
    TestBubble* bubble = Bubble(engine::Vec2(300, 200), CBubbleBallObject::CONTENT_GUARD);
    // The helper only brings the player into contact; with a guard inside, that raises the push
    // flag instead of starting a ride.
    CBasicCharObject* player = Rider(bubble);
    EXPECT_FALSE(player->GetBubbleRide());
    EXPECT_TRUE(player->GetPushBubbleBall());
}

TEST_F(BubbleBallTest, HoldingASideTheRiderSteersAtAQuarterOfTheSpeedInsteadOfItsDrift) {
    TestBubble* bubble = Bubble(engine::Vec2(300, 300), CBubbleBallObject::CONTENT_NONE);
    Mature(bubble);  // boarded mature, it keeps following its target
    CBasicCharObject* player = Rider(bubble);
    ASSERT_TRUE(bubble->GetTargetFollow());
    player->SetDirectionState(DIRECTION_RIGHT);
    player->SetMove(true);
    for (int frame = 0; frame < 10; ++frame) {
        const engine::Vec2 before = bubble->GetPosition();
        const float target = bubble->GetTarget().x;
        bubble->preBallProcess(kFrame);
        bubble->afterBallProcess(kFrame);
        EXPECT_NEAR(bubble->GetPosition().x - before.x, bubble->GetSpeed() * kFrame / 4, 1e-3);
        // The target is moved sideways by the same amount as the bubble, so steering does not
        // change the direction it has to turn to. At a speed of 120 both would shift by 30 points
        // a second.
        EXPECT_NEAR(bubble->GetTarget().x - target, bubble->GetSpeed() * kFrame / 4, 1e-3);
    }
    // Holding down sinks it by half its speed.
    player->SetMove(false);
    player->SetMoveDown(true);
    // Heading 0 points right and the target is far off on the same level, so the flight adds next
    // to nothing to the height and the change measured is the sinking alone.
    bubble->Aim(0, bubble->GetPosition() + engine::Vec2(1000, 0));  // level flight
    const float y = bubble->GetPosition().y;
    bubble->preBallProcess(kFrame);
    bubble->afterBallProcess(kFrame);
    EXPECT_NEAR(bubble->GetPosition().y - y, -bubble->GetSpeed() / 2 * kFrame, 0.05f);
}

TEST_F(BubbleBallTest, SixShotsLeaveItTheSeventhBurstsItAndSetsTheRiderDownUnhurt) {
    TestBubble* bubble = Bubble(engine::Vec2(300, 200), CBubbleBallObject::CONTENT_NONE);
    CBasicCharObject* player = Rider(bubble);
    for (int shot = 0; shot < 6; ++shot) bubble->CollisionObjectAndBullet(nullptr);
    EXPECT_FALSE(bubble->GetBursting());
    bubble->CollisionObjectAndBullet(nullptr);
    EXPECT_TRUE(bubble->GetBursting());
    EXPECT_FALSE(player->GetBubbleRide());
    EXPECT_EQ(player->GetLifePoint(), 1);
    // Shots at a bubble nobody rides are only absorbed.
    TestBubble* other = Bubble(engine::Vec2(500, 200), CBubbleBallObject::CONTENT_NONE);
    // Ten is more than the seven that burst a ridden bubble, so shots count only while someone
    // rides.
    for (int shot = 0; shot < 10; ++shot) other->CollisionObjectAndBullet(nullptr);
    EXPECT_FALSE(other->GetBursting());
}

TEST_F(BubbleBallTest, TheThornBandBurstsARiddenBubbleAndKillsTheRiderButAYoungOnePasses) {
    objects()->SpawnSpecial(engine::Vec2(336, 722), SPECIAL_THORN, DIRECTION_LEFT);
    TestBubble* young = Bubble(engine::Vec2(60, 740), CBubbleBallObject::CONTENT_NONE, TRANS_NONE);
    Step();
    EXPECT_FALSE(young->GetBursting());

    // Made well below the band so that it can grow and be boarded first; only then is it moved up
    // into the thorns.
    TestBubble* ridden = Bubble(engine::Vec2(600, 500), CBubbleBallObject::CONTENT_NONE, TRANS_NONE);
    Mature(ridden);
    CBasicCharObject* player = Rider(ridden);
    // Boarding went through the helper that turns the cheat on, and with it on the rider would
    // survive the thorns.
    game()->SetCheat(false);
    ASSERT_TRUE(player->GetBubbleRide());
    // The band starts 10 above the ceiling's centre, across the whole width.
    ridden->SetPosition(engine::Vec2(600, 722 + 10 + 30), false);
    Step();
    EXPECT_TRUE(ridden->GetBursting());
    EXPECT_FALSE(player->GetBubbleRide());
    EXPECT_EQ(player->GetLifePoint(), 0);
}

// A burst that hurts sets the rider down and hurts him, unless he still blinks from a hit
// or plays with the cheat on.
TEST_F(BubbleBallTest, AHurtingBurstSparesABlinkingOrCheatingRider) {
    const struct {
        const char* name;
        float blinking;
        bool cheat;
        int lives;
    } cases[] = {{"plain", 0, false, 0}, {"blinking", 1.0f, false, 1}, {"cheat", 0, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBubble* bubble = Bubble(engine::Vec2(300, 400), CBubbleBallObject::CONTENT_NONE, TRANS_NONE);
        Mature(bubble);
        CBasicCharObject* player = Rider(bubble);
        ASSERT_TRUE(player->GetBubbleRide());
        // Cheat and blinking time are set only now because the helper that made the rider has just
        // set the cheat to on and the time to 0.
        game()->SetCheat(c.cheat);
        player->SetZombieTime(c.blinking);
        bubble->ExplosionObject(true);
        EXPECT_TRUE(bubble->GetBursting());
        EXPECT_FALSE(player->GetBubbleRide());
        EXPECT_EQ(player->GetLifePoint(), c.lives);
        // Clears player and bubble so the next case starts on an empty field; the pointers of this
        // round must not be used afterwards.
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

// A bubble that goes takes the picture of what it carries with it.
TEST_F(BubbleBallTest, ABubbleGoneLeavesNoContentPictureBehind) {
    TestBubble* bubble = Bubble(engine::Vec2(300, 300), CBubbleBallObject::CONTENT_FIREBALL, TRANS_NONE);
    engine::Sprite* picture = bubble->GetContentPicture()->GetDefaultSprite();
    ASSERT_NE(picture, nullptr);
    // An extra reference keeps the sprite alive after its bubble is gone, so its parent can still
    // be asked for. It is given back at the end.
    picture->retain();
    ASSERT_NE(picture->parent(), nullptr);
    objects()->RemoveAllBubbleBall();
    // Objects waiting in the pool are let go only when it is drained, so this finishes the removal
    // before the check.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(picture->parent(), nullptr);
    picture->release();
}

TEST_F(BubbleBallTest, APotionDropsAsTheBurstStartsAGuardOnlyWhenItEnds) {
    TestBubble* potion = Bubble(engine::Vec2(200, 300), CBubbleBallObject::CONTENT_ITEM, TRANS_NONE);
    TestBubble* guard = Bubble(engine::Vec2(450, 300), CBubbleBallObject::CONTENT_GUARD, TRANS_NONE);
    ASSERT_NE(guard->GetContentPicture(), nullptr);
    // A guard is drawn 17 above the bubble's centre rather than on it.
    EXPECT_EQ(guard->GetContentPicture()->GetPosition(), guard->GetPosition() + engine::Vec2(0, 17));
    potion->ExplosionObject(false);
    // No frame has run since the call, so the potion was dropped by ExplosionObject itself. The
    // picture inside is hidden at once, or the potion would be seen twice.
    ASSERT_EQ(Count(objects()->GetItem()), 1);
    EXPECT_FALSE(Shown(potion->GetContentPicture()));
    const auto* item = static_cast<CBasicItemObject*>(objects()->GetItem()->last());
    EXPECT_EQ(item->GetPosition(), potion->GetPosition());

    guard->ExplosionObject(false);
    EXPECT_EQ(Enemies(MONSTER_GUD50), 0);
    const int frames = StepUntil([&] { return Enemies(MONSTER_GUD50) == 1; }, 120);
    // More than one frame must pass, which proves the guard waits for the burst to play. By the
    // frame he appears, both bubbles have left the list.
    ASSERT_GT(frames, 1);
    EXPECT_EQ(Count(objects()->GetBubbleBall()), 0);
}

TEST_F(BubbleBallTest, ContentIsDrawnOneInFiveEmpty) {
    // This seeds the engine's own generator, while the target and potion tests seed std::rand.
    engine::seedRandom(11);
    int counts[5] = {};
    for (int i = 0; i < 400; ++i) {
        objects()->SpawnBubble(engine::Vec2(300, 300), TRANS_BOSS50_01, DIRECTION_RIGHT, false);
        ++counts[static_cast<CBubbleBallObject*>(objects()->GetBubbleBall()->last())->GetContent()];
        objects()->RemoveAllBubbleBall();
    }
    // Of 400 bubbles a fifth, 80, should be empty, 35 in 100 carry a guard (140) and 5 in 100 a
    // letter (20). The margins allow for chance; the other 160 are shared by fireballs and potions
    // and are not checked.
    EXPECT_NEAR(counts[CBubbleBallObject::CONTENT_NONE], 80, 30);
    EXPECT_NEAR(counts[CBubbleBallObject::CONTENT_GUARD], 140, 35);
    EXPECT_NEAR(counts[CBubbleBallObject::CONTENT_LETTER], 20, 15);
}

TEST_F(BubbleBallTest, EachContentIsDrawnInsideFromItsOwnSheet) {
    const struct {
        int content;
        const char* plist;
        enObjectTag tag;
        int32_t sprite;  // 0: one of the three potions
    } cases[] = {
        {CBubbleBallObject::CONTENT_GUARD, "zwoptex/mob_gud50.plist", OBJECT_TAG_GUD50, 1},
        {CBubbleBallObject::CONTENT_LETTER, "zwoptex/mob_snow.plist", OBJECT_TAG_SNOW, 1},
        {CBubbleBallObject::CONTENT_FIREBALL, "zwoptex/fx_02.plist", OBJECT_TAG_FX_02, 123},
        {CBubbleBallObject::CONTENT_ITEM, "zwoptex/itm_01.plist", OBJECT_TAG_ITEM, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plist);
        const CAnimationObject* picture = Bubble(engine::Vec2(300, 300), c.content)->GetContentPicture();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->GetPlistName(), nullptr);
        EXPECT_STREQ(picture->GetPlistName(), c.plist);
        EXPECT_EQ(picture->GetObjectTag(), c.tag);
        const int32_t sprite = picture->GetSpriteType();
        // A potion is picked at random, so any of the sprites 132 to 134 will do for it; the other
        // contents have one fixed sprite.
        EXPECT_TRUE(c.sprite != 0 ? sprite == c.sprite : sprite >= 132 && sprite <= 134) << sprite;
        engine::SpriteBatchNode* batch = CResourceManager::GetSingleton()->GetBatchNode(c.plist)->GetSpriteBatchNode();
        // A batch node draws from a single texture, so the content must hang in the batch of its
        // own sheet, not in that of the bubble.
        EXPECT_EQ(picture->GetDefaultSprite()->parent(), batch);
        EXPECT_EQ(child(c.tag), batch);  // on the play field under its tag
    }
}

TEST_F(BubbleBallTest, ThePotionSeenInsideIsThePotionThatDrops) {
    // A random number mod 3 picks it: 0 power, 1 speed, 2 range.
    const struct {
        int draw;
        int32_t sprite;
        enItemType item;
    } cases[] = {{0, 132, ITEM_POWER}, {1, 134, ITEM_SPEED}, {2, 133, ITEM_RANGE}};
    // The sprites do not follow the order of the draws: 1 gives 134 and 2 gives 133. Picture and
    // dropped item therefore have to agree through the same choice.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        unsigned seed = 1;
        // Tries seeds 1, 2, 3 and so on until the first number drawn leaves the wanted remainder.
        // The test uses up that number, so the generator must be seeded again before use.
        for (std::srand(seed); std::rand() % 3 != c.draw; std::srand(++seed)) {}
        // Built empty before the seed is set, so numbers drawn while it is made cannot use up the
        // one meant for the potion.
        TestBubble* bubble = Bubble(engine::Vec2(300, 300), CBubbleBallObject::CONTENT_NONE, TRANS_NONE);
        // Puts the generator back to the start of the seed found, which makes the first draw
        // inside Carry the wanted one.
        std::srand(seed);
        bubble->Carry(CBubbleBallObject::CONTENT_ITEM);
        ASSERT_NE(bubble->GetContentPicture(), nullptr);
        EXPECT_EQ(bubble->GetContentPicture()->GetSpriteType(), c.sprite);
        bubble->ExplosionObject(false);
        ASSERT_GT(Count(objects()->GetItem()), 0);
        const auto* item = static_cast<CBasicItemObject*>(objects()->GetItem()->last());
        EXPECT_EQ(item->GetItemType(), c.item);
        // The dropped item shows the very sprite that was seen in the bubble, so the burst keeps
        // the earlier choice instead of drawing again.
        EXPECT_EQ(item->GetSpriteType(), c.sprite);
    }
}

}  // namespace
