#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/Boss40Object.h"
#include "tests/bosses/BossFixture.h"

namespace {

class Boss40Test : public bosstest::BossTest {
protected:
    void Fight() {
        Arena(39);
        SafePlayer(engine::Vec2(336, 48));
        m_pRight = Boss<CBoss40Object>(BOSS_TYPE_40, engine::Vec2(612, 682), DIRECTION_LEFT);
        m_pLeft = Boss<CBoss40Object>(BOSS_TYPE_40, engine::Vec2(0, 682), DIRECTION_RIGHT);
    }
    CBoss40Object* m_pRight = nullptr;  // facing left, plays the opening
    CBoss40Object* m_pLeft = nullptr;
};

TEST_F(Boss40Test, OnlyTheBossFacingLeftHasTheOpeningAndEachRestartsAtItsOwnIndex) {
    Fight();
    EXPECT_EQ(m_pRight->GetPatternCount(), 75);
    EXPECT_EQ(m_pLeft->GetPatternCount(), 50);
    EXPECT_EQ(m_pRight->GetRestartIndex(), 27);
    EXPECT_EQ(m_pLeft->GetRestartIndex(), 2);
    for (auto [boss, restart] : {std::pair{m_pRight, 27}, std::pair{m_pLeft, 2}}) {
        boss->PatternChange(boss->GetPatternCount() - 3);
        EXPECT_EQ(boss->NextPattern(), restart);
    }
    EXPECT_EQ(m_pRight->GetPosition(), engine::Vec2(642, 754));
}

TEST_F(Boss40Test, BothDropAfterTwoSecondsAndAStrideIsExactlyXMove) {
    Fight();
    EXPECT_NEAR(StepUntil([&] { return m_pLeft->GetPosition().y < 754; }, 300), 121, 1);
    // A stand of delay01, then a walk of XMove at MvSpd, then the stand again; a stride cut by
    // a wall or a platform's end is shorter, never longer.
    const float xMove = static_cast<float>(m_pLeft->GetBossInfo().XMove);
    float longest = 0, start = 0, before = m_pLeft->GetPosition().x;
    int index = m_pLeft->GetMotionFrameIndex();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        before = m_pLeft->GetPosition().x;
        Step();
        const int code = m_pLeft->GetBossPattern();
        const int now = m_pLeft->GetMotionFrameIndex();
        if (code >= 3 && code <= 5 && now != index) {
            if (now == 1) start = before;  // the stride's first frame has moved already
            if (now == 0) longest = std::max(longest, std::fabs(m_pLeft->GetPosition().x - start));
        }
        index = now;
    }
    EXPECT_FLOAT_EQ(longest, xMove);
}

TEST_F(Boss40Test, AThrowSendsTwoFireBombsAtHalfAndThreeQuartersOfItsStep) {
    Fight();
    objects()->RemoveAllBoss();
    m_pLeft = Boss<CBoss40Object>(BOSS_TYPE_40, engine::Vec2(0, 682), DIRECTION_RIGHT);
    StepUntilCode(m_pLeft, 2);
    const float length = m_pLeft->GetBossInfo().delay08;
    ASSERT_GT(StepUntil([&] { return m_pLeft->GetMotionFrameIndex() == 4; }, 600), 0);
    const int bombs = Enemies(MONSTER_GUD40_FIRE);
    const int half = StepUntil([&] { return m_pLeft->GetBombsLeft() == 1; }, 120);
    EXPECT_NEAR(half, std::lround(length / 2 * 60), 1);
    EXPECT_EQ(Enemies(MONSTER_GUD40_FIRE), bombs + 1);
    const int quarter = StepUntil([&] { return m_pLeft->GetBombsLeft() == 0; }, 120);
    EXPECT_NEAR(quarter, std::lround(length / 4 * 60), 1);
    EXPECT_EQ(Enemies(MONSTER_GUD40_FIRE), bombs + 2);
}

// The colours show the frames of the code's motion in turn: the throw's swing, the
// stand and stride of a walk, the turn's and the jumps' poses.
TEST_F(Boss40Test, EachCodeShowsItsMotionsFramesInTurn) {
    const struct {
        int index;  // of the code in the list of the boss facing right
        int code;
        std::vector<int> frames;
    } cases[] = {
        {2, 2, {0, 4, 5, 6, 7, 6, 5, 4}},
        {3, 3, {0, 1}},
        {24, 4, {0, 1}},
        {26, 5, {0, 1}},
        {5, 6, {3}},
        {25, 7, {2}},
        {4, 8, {2}},
        {48, 9, {2}},
        {49, 10, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        Fight();
        StepUntilCode(m_pLeft, 3);
        m_pLeft->PatternChange(c.index);
        ASSERT_EQ(m_pLeft->GetBossPattern(), c.code);
        std::vector<int> seen;
        for (int frame = 0; frame < 60 * 4 && m_pLeft->GetBossPattern() == c.code && seen.size() < c.frames.size();
             ++frame) {
            const int now = FrameShown(m_pLeft->GetPart(CBoss40Object::PART_GRAY));
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            Step();
        }
        EXPECT_EQ(seen, c.frames);
        objects()->RemoveAllBoss();
    }
}

TEST_F(Boss40Test, BeatenItIsDeadAtOnceHopsUpAndFallsOutUpsideDown) {
    Fight();
    StepUntilCode(m_pLeft, 3);
    CBasicObject* ball = Ball();
    while (m_pLeft->GetHP() > 1) m_pLeft->HitObject(ball);
    EXPECT_FALSE(m_pLeft->GetDead());
    const float y = m_pLeft->GetPosition().y;
    const int score = game()->GetScore();
    m_pLeft->HitObject(ball);
    EXPECT_TRUE(m_pLeft->GetDead());
    EXPECT_EQ(game()->GetScore(), score + 10000);
    EXPECT_EQ(m_pLeft->GetPhase(), BOSS40_PHASE_CRITICAL);  // the gray comes after the flashes
    float top = y;
    for (int frame = 0; frame < 120 && m_pLeft->GetBossPattern() == 9; ++frame) {
        Step();
        top = std::max(top, m_pLeft->GetPosition().y);
    }
    EXPECT_EQ(m_pLeft->GetBossPattern(), 10);
    EXPECT_NEAR(top - y, 97.0f, 1.0f);
    EXPECT_TRUE(m_pLeft->GetDefaultSprite()->isFlipY());
    EXPECT_TRUE(Shown(m_pLeft->GetPart(CBoss40Object::PART_GRAY)));
    EXPECT_FALSE(Shown(m_pLeft->GetPart(CBoss40Object::PART_GREEN)));
    Step(120);
    EXPECT_LT(m_pLeft->GetPosition().y, 0.0f);  // through every floor
    // One beaten of two: no removal yet; the stage is not clear either.
    EXPECT_EQ(MusicStops(), 0);
    Step();
    EXPECT_FALSE(game()->GetStateClear());
}

TEST_F(Boss40Test, ItsBodyTurnsBlueAtFourHitPointsAndPinkAtTwoOnceTheFlashesAreOver) {
    Fight();
    StepUntilCode(m_pLeft, 3);
    CBasicObject* ball = Ball();
    while (m_pLeft->GetHP() > 5) m_pLeft->HitObject(ball);
    const struct {
        int hp;
        int during;  // the phase while the next colour flashes over it
        int after;   // the phase once the flashes are over
    } cases[] = {
        {4, BOSS40_PHASE_NORMAL, BOSS40_PHASE_DAMAGED},
        {3, BOSS40_PHASE_DAMAGED, BOSS40_PHASE_DAMAGED},
        {2, BOSS40_PHASE_DAMAGED, BOSS40_PHASE_CRITICAL},
        {1, BOSS40_PHASE_CRITICAL, BOSS40_PHASE_CRITICAL},
    };
    for (const auto& c : cases) {
        m_pLeft->HitObject(ball);
        ASSERT_EQ(m_pLeft->GetHP(), c.hp);
        Step();
        EXPECT_EQ(m_pLeft->GetPhase(), c.during) << c.hp;
        Step(90);
        EXPECT_EQ(m_pLeft->GetPhase(), c.after) << c.hp;
    }
}

}  // namespace
