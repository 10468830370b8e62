// A kick end to end on level 1's floor: the player pushes a full snowball, kicks it for 500
// and the rolling ball knocks out a row of enemies for rising points, each leaving an item
// of the group its place in the chain draws from.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/support/EnemyStageFixture.h"
#include "world/BasicBulletObject.h"
#include "world/SnowBallObject.h"

namespace {

using enemytest::EnemyStageTest;

constexpr float kFloorTop = 48.0f;

class Shot : public CBasicBulletObject {
public:
    explicit Shot(int damage) { SetDamage(damage); }
};

class KickChainTest : public EnemyStageTest {
protected:
    CBasicEnemyObject* Landed(float x) {
        CBasicEnemyObject* enemy = AddEnemy(MONSTER_BIGNO, engine::Vec2(x, kFloorTop), PATTERN_1);
        EXPECT_NE(enemy, nullptr);
        return enemy;
    }
};

TEST_F(KickChainTest, AKickScoresFiveHundredAndEachKnockOutOfTheRollingBallScoresMore) {
    LoadLevel(0);
    game()->SetCheat(true);  // the row walks about; touching it must not end the run
    // Handles: a knocked-out enemy is freed once its flight ends.
    std::vector<CObjectHandle<CBasicEnemyObject>> row;
    for (float x : {60.0f, 130.0f, 200.0f, 270.0f, 340.0f, 410.0f, 480.0f}) row.emplace_back(Landed(x));
    CBasicEnemyObject* ball = Landed(560);
    ASSERT_GT(StepUntil(
                  [&] {
                      for (const auto& e : row)
                          if (!e->GetCollBottom()) return false;
                      return ball->GetCollBottom();
                  },
                  600),
              0);
    auto* shot = new Shot(65);
    ball->HitDamage(shot);
    shot->release();
    Step(3);
    ASSERT_EQ(ball->GetSnowBallLevel(), SNOWBALL_LEVEL_FULL);

    // The player walks into the ball from its right until he pushes it.
    const engine::Rect body = ball->GetRect(false);
    CBasicCharObject* player = AddPlayer(engine::Vec2(body.origin.x + body.size.width + 8, kFloorTop));
    ASSERT_NE(player, nullptr);
    player->SetDirectionState(DIRECTION_LEFT);
    player->SetMove(true);
    ASSERT_GT(StepUntil([&] { return player->GetSnowBallEnemy() == ball; }, 120), 0);
    player->SetMove(false);

    const int before = game()->GetScore();
    player->Act_AttackSnowBall();
    EXPECT_EQ(game()->GetScore() - before, 500);
    EXPECT_EQ(game()->GetPushCount(), 1);
    ASSERT_EQ(Count(objects()->GetSnowBall()), 1);
    CObjectHandle<CSnowBallObject> rolling(static_cast<CSnowBallObject*>(objects()->GetSnowBall()->objectAt(0)));

    // By the place in the chain: the points, and the item kinds the roll draws from on a
    // normal stage (the super potion or the point items of the group).
    struct sLink {
        int points;
        std::set<int> items;
    };
    const std::set<int> groupA = {ITEM_SUPER, ITEM_P100, ITEM_P200, ITEM_P300, ITEM_P400, ITEM_P600};
    const std::set<int> groupB = {ITEM_SUPER, ITEM_P800, ITEM_P1000, ITEM_P1200, ITEM_P1500};
    const std::set<int> groupC = {ITEM_SUPER, ITEM_P800, ITEM_P1000, ITEM_P1200, ITEM_P1500, ITEM_P2000};
    const sLink chain[] = {{1000, groupA}, {2000, groupA}, {3000, groupA}, {4000, groupB},
                           {6000, groupB}, {8000, groupC}, {8000, groupC}};

    std::set<const CBasicEnemyObject*> struck;
    int kills = 0;
    for (int frame = 0; frame < 120 && kills < 7 && rolling.Get() != nullptr; ++frame) {
        const int score = game()->GetScore();
        const int hp = rolling->GetHP();
        Step();
        ASSERT_NE(rolling.Get(), nullptr) << "the ball broke after " << kills << " knock-outs";
        const int now = rolling->GetKillCount();
        if (now == kills) continue;
        ASSERT_EQ(now, kills + 1) << "two knock-outs in one frame";
        const sLink& link = chain[kills];
        // Any turn of the ball in the same frame adds its 10.
        EXPECT_EQ(game()->GetScore() - score, link.points + 10 * (hp - rolling->GetHP())) << "knock-out " << now;
        for (const auto& handle : row) {
            const CBasicEnemyObject* e = handle.Get();
            if (e == nullptr || !e->GetHitSnowBall() || struck.count(e)) continue;
            struck.insert(e);
            EXPECT_EQ(link.items.count(e->GetItemType()), 1u) << "knock-out " << now << " item " << e->GetItemType();
        }
        kills = now;
    }
    EXPECT_EQ(kills, 7);
    EXPECT_EQ(struck.size(), row.size());
}

}  // namespace
