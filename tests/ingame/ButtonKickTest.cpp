// Button A kicks the full snowball the player is set against, whether he pushes it from the
// side or stands on top of it; otherwise it throws snow.
#include <gtest/gtest.h>

#include <string>

#include "enemies/BasicEnemyObject.h"
#include "tests/ingame/InGameFixture.h"
#include "world/BasicBulletObject.h"

namespace {

struct KickCase {
    const char* name;
    bool onTop;
};

class ButtonKickTest : public InGameTest, public ::testing::WithParamInterface<KickCase> {
protected:
    static CObjectManager* Objects() { return CObjectManager::GetSingleton(); }
    // A missing list counts as empty, so callers need no check of their own.
    static int Count(const engine::Array* list) { return list ? static_cast<int>(list->count()) : 0; }
    // Runs a frame before each question, so success returns at least 1 even if the condition
    // already held. It returns -1 once maxFrames have passed, which is why callers compare with 0.
    template <class Pred>
    int FramesUntil(Pred done, int maxFrames) {
        for (int i = 1; i <= maxFrames; ++i) {
            frames(1);
            if (done()) return i;
        }
        return -1;
    }
    // A full snowball lying on the bottom floor at x, the stage's own enemies gone.
    CBasicEnemyObject* FullBallAt(float x) {
        Objects()->RemoveAllEnemy();
        Objects()->SpawnEnemy(engine::Vec2(x, 48), MONSTER_BIGNO, PATTERN_1, DIRECTION_LEFT);
        // The new enemy is fetched as the last of the list, right after the spawn and before any
        // frame can change it.
        auto* ball = static_cast<CBasicEnemyObject*>(Objects()->GetEnemy()->last());
        // The enemy must have landed and be walking before the snow hits it. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_GT(
            FramesUntil([&] { return ball->GetCollBottom() && ball->GetCharacterState() == CHAR_STATE_MOVE; }, 900), 0);
        // The snow is handed straight to the enemy, so neither aim nor flight matters; a single
        // hit of 130 must fill the ball. The bullet starts with one reference from new, given back
        // by release.
        auto* snow = new CBasicBulletObject();
        snow->SetDamage(130);
        ball->HitDamage(snow);
        snow->release();
        frames(3);
        EXPECT_EQ(ball->GetSnowBallLevel(), SNOWBALL_LEVEL_FULL);
        return ball;
    }
};

TEST_P(ButtonKickTest, ButtonAKicksTheFullBallThePlayerIsSetAgainst) {
    const KickCase& c = GetParam();
    {
        EnterGame(0);
        game()->SetCheat(true);
        // Placing the player makes sense only once he exists and obeys the keys.
        ASSERT_GT(FramesUntil([] { return Player() != nullptr && Player()->GetKeyInput(); }, 600), 0) << c.name;
        CBasicEnemyObject* ball = FullBallAt(300);
        ASSERT_NE(ball, nullptr);
        const engine::Rect body = ball->GetRect(false);
        CBasicCharObject* player = Player();
        if (c.onTop) {
            // Starts 20 points above the ball's top, so he comes down on it.
            player->SetPosition(engine::Vec2(body.origin.x + 2, body.origin.y + body.size.height + 20), true);
        } else {
            player->SetDirectionState(DIRECTION_LEFT);
            // Faces the ball from its right, 4 points inside its edge, so the two touch.
            player->SetPosition(engine::Vec2(body.origin.x + body.size.width - 4, body.origin.y), true);
        }
        ASSERT_GT(FramesUntil([&] { return player->GetSnowBallEnemy() == ball; }, 120), 0) << c.name;
        EXPECT_EQ(player->GetPushSnowBall(), !c.onTop) << c.name;

        // Taken before the press, so a thrown snow shot would show as a change while the kick adds
        // one rolling ball.
        const int shots = Count(Objects()->GetBullet());
        const engine::Vec2 a = ControlAt(CONTROL_SLOT_A);
        Down(a);
        frames(1);
        Up(a);
        EXPECT_EQ(Count(Objects()->GetSnowBall()), 1) << c.name;
        EXPECT_EQ(Count(Objects()->GetBullet()), shots) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonKickTest, ::testing::Values(KickCase{"Beside", false}, KickCase{"OnTop", true}),
                         [](const ::testing::TestParamInfo<KickCase>& row) { return std::string(row.param.name); });

}  // namespace
