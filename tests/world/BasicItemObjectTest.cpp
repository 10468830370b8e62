/*
 * Checks how an item is placed, how a random kind is drawn, and how it waits, blinks and
 * disappears. Time advances by calling ItemProcess with steps of 1/60 s, so lifetimes are measured
 * in frames. Expiry alone does not take an item out of the object manager's list; RemoveItem does
 * that afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/world/WorldFixture.h"
#include "world/BasicItemObject.h"

namespace {

class BasicItemObjectTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_pSheet = Sheet("zwoptex/itm_01.plist");
        ASSERT_NE(m_pSheet, nullptr);
    }
    CBasicItemObject* Item(enItemType kind, const engine::Vec2& at = engine::Vec2(100, 48)) {
        auto* item = Make<CBasicItemObject>();
        item->Init(at, DIRECTION_LEFT, kind);
        return item;
    }
    // Frames (1/60 s) until the item's picture first shows a change of visibility.
    static int FramesUntilBlink(CBasicItemObject* item, int limit) {
        for (int n = 1; n <= limit; ++n) {
            item->ItemProcess(1.0f / 60);
            if (!item->GetDefaultSprite()->isVisible()) return n;
        }
        return -1;
    }
    SpritePListInfo* m_pSheet = nullptr;
};

TEST_F(BasicItemObjectTest, AnItemShowsItsPictureInItsOwnSmallerBox) {
    CBasicItemObject* item = Item(ITEM_SPEED);
    EXPECT_EQ(item->GetItemType(), ITEM_SPEED);
    EXPECT_EQ(item->GetObjectTag(), OBJECT_TAG_ITEM);
    EXPECT_EQ(item->GetPosition(), engine::Vec2(118, 88));
    // This box is relative to the position and centred on it: -10 to 10 across and -15 to 15 in
    // height.
    EXPECT_EQ(item->GetRect(true), engine::Rect(-10, -15, 20, 30));
    EXPECT_EQ(item->GetDefaultSprite()->displayFrame(),
              Frame(m_pSheet, CBasicItemObject::GetItemSpritType(ITEM_SPEED), 0));
    EXPECT_EQ(m_pSheet->GetSpriteDBName(item->GetSpriteType()), "itm_spotion");
}

TEST_F(BasicItemObjectTest, ARandomItemIsAlwaysOneOfTheFirstFourteenKinds) {
    bool seen[15] = {};
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // Reseeding before each draw makes a failure repeatable for a given C library.
        std::srand(seed);
        const enItemType kind = Item(ITEM_RANDOM)->GetItemType();
        // The range is asserted before the kind is used as an index: seen has slots 0 to 14, and
        // slot 0 stays unused.
        ASSERT_GE(kind, 1);
        ASSERT_LE(kind, 14);
        seen[kind] = true;
    }
    for (int kind = 1; kind <= 14; ++kind) EXPECT_TRUE(seen[kind]) << kind;
}

TEST_F(BasicItemObjectTest, AnItemWaitsSevenSecondsBlinkingInTheLastOne) {
    CBasicItemObject* item = Item(ITEM_P100);
    EXPECT_NEAR(FramesUntilBlink(item, 600), 6 * 60, 1);  // the last second, to a frame
    EXPECT_EQ(item->GetPosition(), engine::Vec2(118, 88));
    // From then on it toggles every frame.
    item->ItemProcess(1.0f / 60);
    EXPECT_TRUE(item->GetDefaultSprite()->isVisible());
    item->ItemProcess(1.0f / 60);
    EXPECT_FALSE(item->GetDefaultSprite()->isVisible());
}

TEST_F(BasicItemObjectTest, TheTenThousandPointItemFallsToTheFloorLineThenLivesTwoSeconds) {
    CBasicItemObject* item = Item(ITEM_P10000, engine::Vec2(300, 500));
    ASSERT_EQ(item->GetPosition().y, 540);
    int fallFrames = 0;
    while (item->GetPosition().y > 96 && fallFrames < 200) {
        item->ItemProcess(1.0f / 60);
        ++fallFrames;
    }
    // Each frame covers 450 / 60 = 7.5 units. After 59 frames the fall is 442.5 units, just short
    // of 444, so the sixtieth crosses the line.
    EXPECT_EQ(fallFrames, 60);  // 444 units at 450 units/s
    EXPECT_EQ(item->GetPosition().x, 318);
    EXPECT_TRUE(item->GetDefaultSprite()->isVisible());
    const float landedY = item->GetPosition().y;
    // The two seconds count from the landing: blinking fills the last one, so it starts about 60
    // frames from here. Counted from the spawn, the one-second fall would have used up the quiet
    // part.
    EXPECT_NEAR(FramesUntilBlink(item, 200), 60, 1);
    EXPECT_EQ(item->GetPosition().y, landedY);
}

TEST_F(BasicItemObjectTest, AnItemVanishesAfterItsLifetime) {
    CBasicItemObject* item = objects()->SpawnItem(engine::Vec2(100, 48), DIRECTION_LEFT, ITEM_P100);
    ASSERT_NE(item, nullptr);
    // Six seconds in, the item is about to blink but has not expired, so RemoveItem must keep it.
    for (int i = 0; i < 6 * 60; ++i) item->ItemProcess(1.0f / 60);
    objects()->RemoveItem();
    EXPECT_EQ(objects()->GetItem()->count(), 1u);
    // The lifetime is 7 * 60 = 420 frames; 360 + 62 = 422 leaves two frames for rounding in the
    // summed time.
    for (int i = 0; i < 62; ++i) item->ItemProcess(1.0f / 60);
    objects()->RemoveItem();
    EXPECT_EQ(objects()->GetItem()->count(), 0u);
}

}  // namespace
