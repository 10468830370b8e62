// Codes 4 and 5 of the stage-40 bosses walk until the platform query answers, walls or not:
// the arena offers a platform the query finds from every place they walk to, so over many
// fights neither boss walks long in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "bosses/Boss40Object.h"
#include "tests/bosses/BossFixture.h"

namespace {

constexpr int kLookUp = 4, kLookAhead = 5;
constexpr int kFightFrames = 60 * 150;
constexpr int kMostFrames = 60 * 6;  // a walk across the arena in strides takes less

class Boss40WalkTest : public bosstest::BossTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(Boss40WalkTest, NeitherBossWalksLongLookingForAPlatform) {
    std::srand(GetParam());
    Arena(39);
    SafePlayer(engine::Vec2(336, 432));  // on the top shelf, out of their way
    CBoss40Object* pair[] = {Boss<CBoss40Object>(BOSS_TYPE_40, {612, 682}, DIRECTION_LEFT),
                             Boss<CBoss40Object>(BOSS_TYPE_40, {0, 682}, DIRECTION_RIGHT)};
    ASSERT_NE(pair[0], nullptr);
    ASSERT_NE(pair[1], nullptr);
    int walking[2] = {0, 0}, longest[2] = {0, 0};
    for (int frame = 0; frame < kFightFrames; ++frame) {
        Step();
        for (int n = 0; n < 2; ++n) {
            const int code = pair[n]->GetBossPattern();
            walking[n] = (code == kLookUp || code == kLookAhead) ? walking[n] + 1 : 0;
            longest[n] = std::max(longest[n], walking[n]);
        }
    }
    for (int n = 0; n < 2; ++n) {
        EXPECT_LE(longest[n], kMostFrames) << "boss " << n << " ended at (" << pair[n]->GetPosition().x << ", "
                                           << pair[n]->GetPosition().y << ") in code " << pair[n]->GetBossPattern();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Boss40WalkTest, ::testing::Range(1u, 25u));

}  // namespace
