/*
 * Steps a boss stage's special objects by hand, the ceiling of thorns and the princess, and checks
 * where they stand, what they show and when they move. The fixture spawns a special through the
 * object manager and then calls its step directly, so the rest of the arena stands still and time
 * is counted in frames. BeginEnding on the object manager switches the same specials to their
 * ending behaviour.
 */
#include "bosses/Special50ThornObject.h"
#include "bosses/SpecialPrinObject.h"
#include "tests/bosses/BossFixture.h"
#include "world/BasicEffectObject.h"

namespace {

class SpecialTest : public bosstest::BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        Arena(49);
    }
    // Takes the list's last entry as the special just spawned. The cast is unchecked, so T must be
    // the class that type creates.
    template <class T>
    static T* Special(enSpecialType type, const engine::Vec2& at, enDirectionState facing) {
        objects()->SpawnSpecial(at, type, facing);
        return static_cast<T*>(objects()->GetSpecial()->last());
    }
    // The specials alone, as the object manager steps them.
    static void Run(float seconds) {
        // The half rounds to the nearest whole frame: 0.97 s is 58.2 frames and runs 58.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            ForEachObject<CBasicSpecialObject>(objects()->GetSpecial(),
                                               [](CBasicSpecialObject* special) { special->SpecialProcess(kFrame); });
        }
    }
};

TEST_F(SpecialTest, TheCeilingFlashesFiveTimesThenCreepsDownToOneEightyBelowItsStart) {
    auto* thorn = Special<CSpecial50ThornObject>(SPECIAL_THORN, engine::Vec2(336, 722), DIRECTION_LEFT);
    EXPECT_EQ(thorn->GetPosition(), engine::Vec2(336, 722));
    EXPECT_EQ(thorn->GetRect(false), engine::Rect(186, 592, 300, 260));
    engine::Node* colour = child(CMapManager::TAG_COLOUR_PICTURE + 49);
    ASSERT_NE(colour, nullptr);
    int flashes = 0, frame = 0;
    int firstStep = -1;
    bool lastShown = false;
    for (; frame < 60 * 8; ++frame) {
        thorn->SpecialProcess(kFrame);
        const bool shown = colour->isVisible();
        // Counts the change from hidden to shown, so a flash lasting several frames counts once.
        flashes += shown && !lastShown;
        lastShown = shown;
        if (firstStep < 0 && thorn->GetPosition().y < 722) firstStep = frame + 1;
    }
    EXPECT_EQ(flashes, 5);
    EXPECT_FALSE(lastShown);
    EXPECT_NEAR(firstStep / 60.0f, 5.3f, 0.1f);  // about 2.3 s to the fifth flash, then 3 s
    // After 8 s it is down by 2 of its 180; the 300 s that follow are enough to reach 722 - 180 =
    // 542 and to show that it stops there.
    EXPECT_EQ(thorn->GetPosition().y, 720.0f);
    Run(300);
    EXPECT_EQ(thorn->GetPosition().y, 542.0f);
}

TEST_F(SpecialTest, InTheEndingTheCeilingRisesBackToItsStart) {
    auto* thorn = Special<CSpecial50ThornObject>(SPECIAL_THORN, engine::Vec2(336, 722), DIRECTION_LEFT);
    thorn->SetPosition(engine::Vec2(336, 600), false);
    objects()->BeginEnding();
    // 122 to climb: still short after 72 frames, there by the 75th, and the last 2 s show that it
    // does not overshoot.
    Run(1.2f);
    EXPECT_LT(thorn->GetPosition().y, 722.0f);
    Run(0.05f);
    EXPECT_EQ(thorn->GetPosition().y, 722.0f);
    Run(2);
    EXPECT_EQ(thorn->GetPosition().y, 722.0f);
}

TEST_F(SpecialTest, APrincessIsLoweredAfterTwoSecondsWithHerBubblesBesideHer) {
    auto* left = Special<CSpecialPrinObject>(SPECIAL_PRINCESS, engine::Vec2(206, 787), DIRECTION_LEFT);
    auto* right = Special<CSpecialPrinObject>(SPECIAL_PRINCESS, engine::Vec2(466, 787), DIRECTION_RIGHT);
    EXPECT_EQ(left->GetRect(true), engine::Rect());
    // The effects mirror each other: help sits 150 outward of her and god 130 inward, so both god
    // effects land at 336 (206 + 130 and 466 - 130).
    EXPECT_EQ(left->GetHelpEffect()->GetPosition(), engine::Vec2(56, 787));
    EXPECT_EQ(left->GetGodEffect()->GetPosition(), engine::Vec2(336, 787));
    EXPECT_EQ(right->GetGodEffect()->GetPosition(), engine::Vec2(336, 787));
    EXPECT_EQ(right->GetHelpEffect()->GetPosition(), engine::Vec2(616, 787));
    EXPECT_EQ(right->GetHelpEffect()->GetDirectionState(), DIRECTION_LEFT);
    EXPECT_EQ(right->GetHelpEffect()->GetRemoveSkipTag(), REMOVE_BOSS_DEFEATED);
    Run(2.0f);
    EXPECT_EQ(left->GetPosition().y, 787.0f);
    Run(2.1f);
    EXPECT_NEAR(left->GetPosition().y, 577.0f, 2.0f);
    Run(1.0f);
    EXPECT_EQ(left->GetPosition().y, 577.0f);

    left->OnHelp(true);
    EXPECT_EQ(left->GetSpriteType(), 60);
    EXPECT_TRUE(Shown(left->GetHelpEffect()));
    left->OnGod(true, false);
    EXPECT_EQ(left->GetSpriteType(), 59);
    EXPECT_FALSE(Shown(left->GetGodEffect()));
    left->OnHelp(false);
    EXPECT_EQ(left->GetSpriteType(), 1);
}

TEST_F(SpecialTest, InTheEndingShesComesDownToTheFloorAndHopsOnlyWhenStanding) {
    auto* princess = Special<CSpecialPrinObject>(SPECIAL_PRINCESS, engine::Vec2(206, 787), DIRECTION_LEFT);
    Run(5);
    objects()->BeginEnding();
    Run(1);
    EXPECT_EQ(princess->GetSpriteType(), 55);
    EXPECT_EQ(princess->GetPosition().y, 577.0f);  // waiting for the script's step 1
    princess->SetPatternIndex(1);
    EXPECT_EQ(princess->GetSpriteType(), 56);
    // A jump is ignored here in pattern 1 and again in pattern 2; it is taken in pattern 3, when
    // she stands at 96.
    princess->Act_Jump();
    EXPECT_EQ(princess->GetPatternIndex(), 1);
    Run(4.4f);
    EXPECT_EQ(princess->GetPatternIndex(), 2);
    EXPECT_EQ(princess->GetSpriteType(), 57);
    princess->Act_Jump();
    EXPECT_EQ(princess->GetPatternIndex(), 2);
    Run(1);
    EXPECT_EQ(princess->GetPatternIndex(), 3);
    EXPECT_EQ(princess->GetPosition().y, 96.0f);
    EXPECT_EQ(princess->GetSpriteType(), 58);

    princess->Act_Jump();
    EXPECT_EQ(princess->GetPatternIndex(), 4);
    EXPECT_EQ(princess->GetSpriteType(), 56);
    // A hop rises from 96 to 192 in 58 frames and falls back in 58 more; the jump asked for at the
    // top must not restart it.
    Run(0.97f);
    EXPECT_EQ(princess->GetPosition().y, 192.0f);
    princess->Act_Jump();  // already hopping
    Run(0.97f);
    EXPECT_EQ(princess->GetPosition().y, 96.0f);
    EXPECT_EQ(princess->GetPatternIndex(), 3);
    EXPECT_EQ(princess->GetSpriteType(), 58);
}

}  // namespace
