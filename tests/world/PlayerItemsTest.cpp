// What taking an item does for the player: points, the three power-ups, the super potion
// and the snow item.
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "tests/world/PlayerFixture.h"
#include "world/BasicItemObject.h"

namespace playertest {
namespace {

// The tests hand item kinds straight to PickUpItem and compare the player, the game's score and
// flags, and the carried record afterwards. Only the last test goes through an item object and its
// rectangle.
class PlayerItemsTest : public PlayerOnFloorTest {
protected:
    // Takes the item at a point; the score it added.
    int Take(enItemType item) {
        // The result is a difference, so items taken earlier in the same test don't disturb it.
        const int before = game()->GetScore();
        m_pPlayer->PickUpItem(engine::Vec2(100, 100), item);
        return game()->GetScore() - before;
    }
    // This refers to the database's live record, so a read after Take sees what the item has just
    // written.
    static const sCharacterData& Carried() { return CDBManager::GetSingleton()->m_sCarryData; }
};

TEST_F(PlayerItemsTest, EachItemKindIsWorthItsPoints) {
    struct Case {
        enItemType item;
        enPointType points;
    };
    // The values 18 and -1 are cast in to show that a kind without points of its own gives
    // POINT_NONE, like the random and snow items.
    for (const Case& c :
         {Case{ITEM_RANDOM, POINT_NONE}, Case{ITEM_POWER, POINT_ITEM_1000}, Case{ITEM_SUPER, POINT_ITEM_1000},
          Case{ITEM_P100, POINT_ITEM_100}, Case{ITEM_P600, POINT_ITEM_600}, Case{ITEM_P1000, POINT_ITEM_1000},
          Case{ITEM_P2000, POINT_ITEM_2000}, Case{ITEM_SUMO, POINT_MONEY_10000}, Case{ITEM_P10000, POINT_MONEY_10000},
          Case{ITEM_SNOW, POINT_NONE}, Case{static_cast<enItemType>(18), POINT_NONE},
          Case{static_cast<enItemType>(-1), POINT_NONE}})
        EXPECT_EQ(CBasicCharObject::GetItemOfPoint(c.item), c.points) << c.item;
}

TEST_F(PlayerItemsTest, APointItemScoresAndIsOwned) {
    for (enItemType item : {ITEM_P100, ITEM_P1500, ITEM_SUMO, ITEM_P10000}) {
        // The expected score comes from the game's own lookups, so this checks that PickUpItem
        // passes them on, not the amounts themselves.
        EXPECT_EQ(Take(item), CObjectManager::GetPointOfScore(CBasicCharObject::GetItemOfPoint(item))) << item;
        EXPECT_TRUE(game()->GetItem(item)) << item;
    }
    EXPECT_EQ(Played(Record().sItemSound), 4);
}

TEST_F(PlayerItemsTest, TheFirstPotionOfAKindGivesItsPowerUpAndARepeatedOneItsPoints) {
    // Pointers to members let one loop check three different flags, on the player and in the
    // carried record.
    struct Case {
        enItemType item;
        int slot;  // the game's power-up flag
        bool (CBasicCharObject::*flag)() const;
        bool sCharacterData::*carried;
    };
    const Case cases[] = {
        {ITEM_POWER, 0, &CBasicCharObject::GetPower, &sCharacterData::bPower},
        {ITEM_RANGE, 1, &CBasicCharObject::GetRange, &sCharacterData::bRange},
        {ITEM_SPEED, 2, &CBasicCharObject::GetSpeed, &sCharacterData::bSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_FALSE((m_pPlayer->*c.flag)());
        // The first potion adds no score because the power-up is the reward. The second finds the
        // flag already set, pays 1000 and leaves the flag on.
        EXPECT_EQ(Take(c.item), 0);
        EXPECT_TRUE((m_pPlayer->*c.flag)());
        EXPECT_TRUE(Carried().*c.carried);
        EXPECT_TRUE(game()->GetPowerItem(c.slot));
        EXPECT_EQ(Take(c.item), 1000);
        EXPECT_TRUE((m_pPlayer->*c.flag)());
    }
}

TEST_F(PlayerItemsTest, TheNextPlayerStartsWithTheCarriedPowerUps) {
    Take(ITEM_POWER);
    Take(ITEM_SPEED);
    objects()->RemovePlayer(false);
    Spawn(engine::Vec2(300, 48));
    EXPECT_TRUE(m_pPlayer->GetPower());
    // The range potion was never taken, so this shows that the flags are carried one by one and
    // not as a set.
    EXPECT_FALSE(m_pPlayer->GetRange());
    EXPECT_TRUE(m_pPlayer->GetSpeed());
}

TEST_F(PlayerItemsTest, TheSpeedPotionRaisesWalkAndJumpAndShowsTheFastPicturesAtOnce) {
    m_pPlayer->SetMove(true);
    m_pPlayer->Act_Move();
    // The slow picture is asserted first, and no step runs before the next check, so the change to
    // 5 can only come from taking the potion.
    ASSERT_EQ(m_pPlayer->GetSpriteType(), 4);  // mov def
    Take(ITEM_SPEED);
    EXPECT_EQ(m_pPlayer->GetSpriteType(), 5);  // mov fast
    // The jump-up picture lasts the rise at the faster jump speed.
    const SpritePListInfo* sheet = m_pPlayer->GetPlistInfo();
    ASSERT_NE(sheet, nullptr);
    // The delay is worked out from the jump speed: a speed of 240, for instance, would give 96 /
    // 240 / 5 = 0.08 seconds per picture frame.
    EXPECT_FLOAT_EQ(sheet->GetSpriteFrameDelay(8), 96.0f / Record().nJpSpd2 / 5);
    m_pPlayer->SetDirectionState(DIRECTION_RIGHT);
    // He was spawned facing left and has just been turned right, so the step must add to x. A
    // walking speed of 120 would move him 2 units in one frame.
    const float x = Position().x;
    Step();
    EXPECT_NEAR(Position().x - x, Record().nMvSpd2 * kFrame, 1e-3);

    m_pPlayer->Act_JumpUp();
    const float y = Position().y;
    Step();
    // The first frame of the jump rises at the full speed, with nothing taken off yet for gravity.
    EXPECT_NEAR(Position().y - y, Record().nJpSpd2 * kFrame, 1e-3);

    m_pPlayer->SpeedUp(false);
    // The same sheet pointer is read again: the delay is kept in the sheet and not in the player,
    // so switching the speed off has to write the slower value back.
    EXPECT_FLOAT_EQ(sheet->GetSpriteFrameDelay(8), 96.0f / Record().nJpSpd / 5);
}

TEST_F(PlayerItemsTest, TheSuperPotionStartsTheSuperFormOnceAndScoresDuringIt) {
    // Unlike the three power-up potions, this one pays its points on the first take as well as
    // starting the form.
    EXPECT_EQ(Take(ITEM_SUPER), 1000);
    EXPECT_TRUE(m_pPlayer->GetSuper());
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_SUPER);
    // 90 frames are one and a half seconds, long enough to leave picture 39. Only then would a
    // restart show, as a jump back to it.
    Steps(90);
    const int32_t picture = m_pPlayer->GetSpriteType();
    ASSERT_NE(picture, 39);  // the transformation is over
    EXPECT_EQ(Take(ITEM_SUPER), 1000);
    EXPECT_EQ(m_pPlayer->GetSpriteType(), picture);  // not restarted
}

TEST_F(PlayerItemsTest, TheSnowItemCallsTheFourLettersOnceAndPlaysTheSnowMusic) {
    EXPECT_EQ(Take(ITEM_SNOW), 0);
    EXPECT_TRUE(game()->GetSnowEvent());
    int snowMusic = 0;
    // The recorded calls may include other sounds and music, so both the call's name and the path
    // must match. Each match adds 1.
    for (const engine::AudioCall& call : audio().calls())
        snowMusic += call.name == "playMusic" && call.path == CDBManager::GetSingleton()->GetBgmName(BGM_SNOW);
    EXPECT_EQ(snowMusic, 1);
    engine::Array* enemies = objects()->GetEnemy();
    // The letters go into the enemy list, so its count shows whether they were called. A second
    // call would make it 8.
    ASSERT_EQ(enemies->count(), 4u);

    EXPECT_EQ(Take(ITEM_SNOW), 0);
    EXPECT_EQ(enemies->count(), 4u);
    EXPECT_TRUE(game()->GetSnowEvent());
}

TEST_F(PlayerItemsTest, AnItemTouchingHisRectangleIsTakenAndQueued) {
    auto* item = Make<CBasicItemObject>();
    // The item's sheet is loaded before Init, since the rectangle used below is that of its
    // picture.
    Sheet(item->GetPlistName());
    // Lower-left corner of the item's picture rectangle just at his right edge.
    const engine::Rect body = m_pPlayer->GetRect(false);
    item->Init(engine::Vec2(0, 0), DIRECTION_LEFT, ITEM_P200);
    const engine::Rect r = item->GetRect(false);
    // The position isn't the rectangle's corner, so the offset between them is taken out. With his
    // right edge at 320 and a corner 16 left of the position, the item goes to 336.5 and its
    // rectangle starts at 320.5, half a unit clear of him.
    item->SetPosition(engine::Vec2(body.origin.x + body.size.width - r.origin.x + item->GetPosition().x + 0.5f,
                                   body.origin.y - r.origin.y + item->GetPosition().y),
                      false);
    EXPECT_FALSE(m_pPlayer->CollisionObjectAndItem(item));
    // Moving back by that half unit makes the two edges meet exactly, and edges that only meet
    // already count as touching.
    item->SetPosition(engine::Vec2(item->GetPosition().x - 0.5f, item->GetPosition().y), false);
    const int before = game()->GetScore();
    EXPECT_TRUE(m_pPlayer->CollisionObjectAndItem(item));
    EXPECT_EQ(game()->GetScore() - before, 200);
    EXPECT_TRUE(game()->GetItem(ITEM_P200));
}

}  // namespace
}  // namespace playertest
