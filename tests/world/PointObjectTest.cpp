/*
 * Checks where a score picture appears, how fast it rises and when RemovePoint takes it away, by
 * stepping its update by hand.
 */
#include <gtest/gtest.h>

#include "tests/world/WorldFixture.h"
#include "world/PointObject.h"

namespace {

using PointObjectTest = worldtest::WorldTest;

TEST_F(PointObjectTest, TheScorePictureStandsAboveThePointAndRisesAboutSixtyUnitsInItsTime) {
    engine::Sprite* picture = engine::Sprite::create();
    auto* point = Make<CPointObject>();
    point->Init(engine::Vec2(100, 48), picture);
    EXPECT_EQ(point->GetDefaultSprite(), picture);
    EXPECT_EQ(picture->parent(), point);
    EXPECT_EQ(point->GetPosition(), engine::Vec2(118, 88));
    EXPECT_EQ(point->GetDirectionState(), DIRECTION_LEFT);

    for (int i = 0; i < 90; ++i) point->PointProcess(1.0f / 60);  // 1.5 s
    EXPECT_NEAR(point->GetPosition().y - 88, 60, 0.01);
    EXPECT_EQ(picture->position(), point->GetPosition());
    EXPECT_NEAR(point->GetLifeTime(), 1.5f, 1e-4);
}

TEST_F(PointObjectTest, AScorePictureLeavesAfterOneAndAHalfSeconds) {
    objects()->SpawnPoint(engine::Vec2(100, 48), POINT_KILL_1000);
    ASSERT_EQ(objects()->GetPoint()->count(), 1u);
    auto* point = static_cast<CPointObject*>(objects()->GetPoint()->objectAt(0));
    for (int i = 0; i < 89; ++i) point->PointProcess(1.0f / 60);
    objects()->RemovePoint();
    EXPECT_EQ(objects()->GetPoint()->count(), 1u);
    // 89 frames are 1.483 s and 91 are 1.517 s, so rounding at exactly 1.5 s cannot decide the
    // result.
    for (int i = 0; i < 2; ++i) point->PointProcess(1.0f / 60);
    objects()->RemovePoint();
    EXPECT_EQ(objects()->GetPoint()->count(), 0u);
}

}  // namespace
