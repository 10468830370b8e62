// The pictures of a knocked-out map enemy's flight, kind by kind: the first dying picture
// plays three times, then the second follows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/SpritePListInfo.h"
#include "tests/support/EnemyStageFixture.h"

using enemytest::EnemyStageTest;

namespace {

// Each row puts one enemy type on level 0, strikes it as a rolling snowball would, and steps the
// stage while noting which dying pictures show. The time spent in picture 32 is measured against
// the sheet's own frame count and delay, so a retimed sheet needs no new numbers here.
struct DyingKind {
    const char* name;
    enMonsterType type;
};

// GoogleTest finds this by argument-dependent lookup, so a failure prints the kind's name instead
// of the row's raw bytes.
void PrintTo(const DyingKind& kind, std::ostream* out) { *out << kind.name; }

class KindDying : public EnemyStageTest, public ::testing::WithParamInterface<DyingKind> {};

TEST_P(KindDying, TheFirstDyingPicturePlaysThreeTimesThenTheSecondFollows) {
    StartLevel(0);
    CBasicEnemyObject* enemy = AddEnemy(GetParam().type, engine::Vec2(300, 400), PATTERN_1);
    ASSERT_NE(enemy, nullptr);
    StepUntil([&] { return enemy->GetCollBottom(); }, 600);
    enemy->SetHitSnowBall(true);
    enemy->HitSnowBall(nullptr);
    std::vector<int> pictures;
    int firstFrames = 0;
    for (int i = 0; i < 60 * 10 && enemy->GetCharacterState() != CHAR_STATE_DEAD; ++i) {
        Step();
        if (enemy->GetCharacterState() != CHAR_STATE_DYING) continue;
        const int sprite = enemy->GetSpriteType();
        // Only a change of picture is recorded, so the three rounds of 32 make one entry and
        // pictures[1] is whatever follows them.
        if (pictures.empty() || pictures.back() != sprite) pictures.push_back(sprite);
        if (sprite == 32) ++firstFrames;
    }
    ASSERT_GE(pictures.size(), 2u);
    EXPECT_EQ(pictures[0], 32);
    EXPECT_EQ(pictures[1], 33);
    const SpritePListInfo* sheet = enemy->GetPlistInfo();
    int perFrame = 0;
    // Rounds one delay up to whole steps: a delay of 2.5 kFrame gives 3, so a two-frame picture
    // should last about 3 * 2 * 3 = 18 steps.
    for (float t = 0.0f; t < sheet->GetSpriteFrameDelay(32); t += kFrame) ++perFrame;
    EXPECT_NEAR(firstFrames, 3 * sheet->GetSpriteFrameCount(32) * perFrame, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindDying,
                         ::testing::Values(DyingKind{"Bigno", MONSTER_BIGNO}, DyingKind{"Beast", MONSTER_BEAST},
                                           DyingKind{"Dash", MONSTER_DASH}, DyingKind{"FireBall", MONSTER_FIREBALL},
                                           DyingKind{"Firebreath", MONSTER_FIREBREATH},
                                           DyingKind{"Ninja", MONSTER_NINJA}, DyingKind{"Owl", MONSTER_OWL}),
                         [](const ::testing::TestParamInfo<DyingKind>& row) { return std::string(row.param.name); });

}  // namespace
