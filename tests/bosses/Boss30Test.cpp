#include <algorithm>
#include <string>
#include <vector>

#include "bosses/Boss30Object.h"
#include "tests/bosses/BossFixture.h"

namespace {

class Boss30Test : public bosstest::BossTest {
protected:
    void Fight() {
        Arena(29);
        SafePlayer(engine::Vec2(336, 48));
        m_pRight = Boss<CBoss30Object>(BOSS_TYPE_30, engine::Vec2(582, 722), DIRECTION_LEFT);
        m_pLeft = Boss<CBoss30Object>(BOSS_TYPE_30, engine::Vec2(50, 722), DIRECTION_RIGHT);
    }
    // The colour parts shown now: yellow, pink, blue, gray.
    static std::string Colours(const CBoss30Object* boss) {
        std::string shown;
        for (int n = 0; n < 4; ++n) shown += Shown(boss->GetPart(n)) ? "YPBG"[n] : '-';
        return shown;
    }
    CBoss30Object* m_pRight = nullptr;  // placed at the right, facing left
    CBoss30Object* m_pLeft = nullptr;
};

TEST_F(Boss30Test, TheBossFacingLeftDropsAfterOneSecondTheOtherAfterTwo) {
    Fight();
    EXPECT_EQ(m_pRight->GetPosition(), engine::Vec2(602, 762));
    const int right = StepUntil([&] { return m_pRight->GetPosition().y < 762; }, 300);
    EXPECT_NEAR(right, 61, 1);
    EXPECT_TRUE(audio().isMusicPlaying());
    const int left = StepUntil([&] { return m_pLeft->GetPosition().y < 762; }, 300);
    EXPECT_NEAR(right + left, 121, 1);
    // They land on the lowest floor only, then wait turned to the middle.
    StepUntilCode(m_pLeft, 3);
    EXPECT_EQ(m_pLeft->GetRect(false).origin.y, 48.0f);
    EXPECT_EQ(m_pLeft->GetDirectionState(), DIRECTION_RIGHT);
    EXPECT_EQ(m_pRight->GetDirectionState(), DIRECTION_LEFT);
}

TEST_F(Boss30Test, NothingTouchesItWhileItAppears) {
    Fight();
    m_pLeft->HitObject(Ball());
    m_pLeft->HitObject(nullptr);
    EXPECT_EQ(m_pLeft->GetHP(), m_pLeft->GetBossInfo().nHP);
    EXPECT_EQ(m_pLeft->GetFlashCount(), 0);
    EXPECT_EQ(Played(FX_BOSS_LASER), 0);
}

TEST_F(Boss30Test, PhasesFlashTheNextColourThenTurnTheBody) {
    Fight();
    StepUntilCode(m_pLeft, 3);
    CBasicObject* ball = Ball();
    while (m_pLeft->GetHP() > 5) m_pLeft->HitObject(ball);
    m_pLeft->PatternChange(3);  // keep it waiting on the floor
    struct sCase {
        int flashes;
        const char* during;
        const char* after;
    };
    // hp 4: pink over yellow three times, then pink; 3: blue over pink once; 2: three
    // times, then blue; 1: gray over blue once.
    const sCase cases[] = {{3, "YP--", "-P--"}, {1, "-PB-", "-P--"}, {3, "-PB-", "--B-"}, {1, "--BG", "--B-"}};
    for (const sCase& c : cases) {
        m_pLeft->HitObject(ball);
        Step();
        EXPECT_EQ(Colours(m_pLeft), c.during) << m_pLeft->GetHP();
        int flashes = 1;
        std::string last = c.during;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            const std::string now = Colours(m_pLeft);
            if (now == c.during && last != c.during) ++flashes;
            last = now;
        }
        EXPECT_EQ(flashes, c.flashes) << m_pLeft->GetHP();
        EXPECT_EQ(Colours(m_pLeft), c.after) << m_pLeft->GetHP();
    }
}

TEST_F(Boss30Test, ASnowballInTheAirKnocksItDownAndOnTheFloorItDoesNot) {
    Fight();
    StepUntilCode(m_pLeft, 3);
    CBasicObject* ball = Ball();
    m_pLeft->HitObject(ball);
    EXPECT_EQ(m_pLeft->GetBossPattern(), 3);
    StepUntilCode(m_pLeft, 5);
    Step(60);
    const int throwsLeft = m_pLeft->GetThrowsLeft();
    EXPECT_LT(throwsLeft, 3);
    m_pLeft->HitObject(ball);
    EXPECT_EQ(m_pLeft->GetBossPattern(), 8);
    StepUntilCode(m_pLeft, 3);
    EXPECT_EQ(m_pLeft->GetRect(false).origin.y, 48.0f);
    StepUntilCode(m_pLeft, 5);
    EXPECT_EQ(m_pLeft->GetThrowsLeft(), 3);  // a new throw pattern throws three again
}

// The cycle runs wait, rise, throw, pause, glide; the glide's landing starts it again at
// the wait, and a knock-down ends in a wait too.
TEST_F(Boss30Test, AfterAGlideOrAKnockDownItWaitsAgain) {
    Fight();
    StepUntilCode(m_pLeft, 3);
    std::vector<int> codes = {m_pLeft->GetBossPattern()};
    for (int frame = 0; frame < 60 * 40 && codes.size() < 10; ++frame) {
        Step();
        if (m_pLeft->GetBossPattern() != codes.back()) codes.push_back(m_pLeft->GetBossPattern());
    }
    // A glide into the edge turns (9) and glides on (7) before it lands.
    codes.erase(std::remove(codes.begin(), codes.end(), 9), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    ASSERT_GE(codes.size(), 6u);
    codes.resize(6);
    EXPECT_EQ(codes, (std::vector<int>{3, 4, 5, 6, 7, 3}));
    m_pLeft->SetPosition(engine::Vec2(200, 500), false);
    Step();
    m_pLeft->PatternChange(8);
    ASSERT_GT(StepUntil([&] { return m_pLeft->GetBossPattern() != 8; }, 600), 0);
    EXPECT_EQ(m_pLeft->GetBossPattern(), 3);
}

// A snowball that leaves it hit points knocks it down (code 8) while it rises, throws,
// pauses or glides, and not while it waits, turns or lands; the last one beats it.
TEST_F(Boss30Test, ASnowballKnocksItDownOnlyInTheAir) {
    Fight();
    StepUntilCode(m_pLeft, 3);
    StepUntilCode(m_pRight, 3);
    const struct {
        CBoss30Object* boss;  // shared out, so that neither runs out of hit points
        int code;
        bool knocked;
    } cases[] = {{m_pLeft, 2, false}, {m_pLeft, 3, false}, {m_pLeft, 4, true},  {m_pLeft, 5, true},
                 {m_pRight, 6, true}, {m_pRight, 7, true}, {m_pRight, 9, false}};
    CBasicObject* ball = Ball();
    for (const auto& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        c.boss->PatternChange(c.code);
        c.boss->HitObject(ball);
        EXPECT_EQ(c.boss->GetBossPattern(), c.knocked ? 8 : c.code);
    }
    while (m_pLeft->GetHP() > 2) m_pLeft->HitObject(ball);
    for (int last : {8, 10}) {  // the hit that leaves one point, then the last
        m_pLeft->PatternChange(5);
        m_pLeft->HitObject(ball);
        EXPECT_EQ(m_pLeft->GetBossPattern(), last);
    }
}

TEST_F(Boss30Test, BothBeatenStopTheMusicAndClearTheArenaAndTheStageClearsAtTheTop) {
    Fight();
    StepUntilCode(m_pLeft, 5);
    StepUntil([&] { return Count(objects()->GetEnemy()) > 0; }, 600);
    ASSERT_GT(Count(objects()->GetEnemy()), 0);
    CBasicObject* ball = Ball();
    const int score = game()->GetScore();
    while (!m_pLeft->GetBossDead()) m_pLeft->HitObject(ball);
    EXPECT_EQ(m_pLeft->GetBossPattern(), 10);
    EXPECT_EQ(game()->GetScore(), score + 3000);
    EXPECT_EQ(Played(FX_BOSS3_DEATH), 1);
    EXPECT_EQ(game()->GetRemoveTag(), REMOVE_NONE);  // the other still fights
    EXPECT_EQ(MusicStops(), 0);
    while (!m_pRight->GetBossDead()) m_pRight->HitObject(ball);
    EXPECT_EQ(game()->GetRemoveTag(), REMOVE_BOSS_DEFEATED);
    EXPECT_EQ(MusicStops(), 1);
    Step();
    EXPECT_EQ(Count(objects()->GetEnemy()), 0);
    // They hold still, then fly up and across; the stage clears once both are above 672.
    const int flyOff = StepUntil([&] { return m_pLeft->GetBossPattern() == 11; }, 600);
    EXPECT_GT(flyOff, 0);
    EXPECT_EQ(m_pLeft->GetDirectionState(), m_pLeft->GetPosition().x <= 336 ? DIRECTION_RIGHT : DIRECTION_LEFT);
    ASSERT_GT(StepUntil([&] { return m_pLeft->GetDead() && m_pRight->GetDead(); }, 60 * 30), 0);
    EXPECT_GE(m_pLeft->GetPosition().y, 672.0f);
    EXPECT_FALSE(game()->GetStateClear());
    Step();
    EXPECT_TRUE(game()->GetStateClear());
}

TEST_F(Boss30Test, BeatenItFliesAcrossAt300GainingItsHeightByTheFarSide) {
    // Facing the far side from where it was beaten; up by YDead over the width left.
    Fight();
    StepUntilCode(m_pLeft, 3);
    StepUntilCode(m_pRight, 3);
    for (CBoss30Object* boss : {m_pLeft, m_pRight}) {
        CBasicObject* ball = Ball();
        while (!boss->GetBossDead()) boss->HitObject(ball);
        const float x = boss->GetPosition().x;
        const bool toRight = x <= 336.0f;
        const float width = toRight ? 672.0f - x : x;
        const float ySpeed = boss->GetBossInfo().YDead / (width / 300.0f);
        ASSERT_GT(StepUntil([&] { return boss->GetBossPattern() == 11; }, 600), 0);
        EXPECT_EQ(boss->GetDirectionState(), toRight ? DIRECTION_RIGHT : DIRECTION_LEFT);
        const engine::Vec2 from = boss->GetPosition();
        Step(10);
        const engine::Vec2 to = boss->GetPosition();
        EXPECT_NEAR(to.x - from.x, (toRight ? 300.0f : -300.0f) * 10 * kFrame, 0.05f) << x;
        EXPECT_NEAR(to.y - from.y, ySpeed * 10 * kFrame, 0.05f) << x;
    }
}

TEST_F(Boss30Test, BeatenItHoldsBlueThenFliesOffPinkTurningAtTheEdgeAt450) {
    Fight();
    StepUntilCode(m_pLeft, 3);
    CBasicObject* ball = Ball();
    while (!m_pLeft->GetBossDead()) m_pLeft->HitObject(ball);
    ASSERT_EQ(m_pLeft->GetBossPattern(), 10);
    int held = 0;
    while (m_pLeft->GetBossPattern() == 10 && held < 600) {
        Step();
        ++held;
        if (m_pLeft->GetBossPattern() == 10) {
            EXPECT_EQ(Colours(m_pLeft), "--B-") << held;
        }
    }
    ASSERT_EQ(m_pLeft->GetBossPattern(), 11);
    const enDirectionState away = m_pLeft->GetDirectionState();
    int frames = 0;
    for (; m_pLeft->GetDirectionState() == away && frames < 60 * 10; ++frames) {
        EXPECT_EQ(Colours(m_pLeft), "-P--") << frames;
        Step();
    }
    ASSERT_NE(m_pLeft->GetDirectionState(), away) << "never reached the edge";
    EXPECT_EQ(Colours(m_pLeft), "-P--");
    const engine::Vec2 from = m_pLeft->GetPosition();
    Step(5);
    const engine::Vec2 to = m_pLeft->GetPosition();
    EXPECT_NEAR(to.x - from.x, (away == DIRECTION_RIGHT ? -450.0f : 450.0f) * 5 * kFrame, 0.05f);
    EXPECT_NEAR(to.y - from.y, 450.0f * 5 * kFrame, 0.05f);
    EXPECT_EQ(Colours(m_pLeft), "-P--");
}

// A wait turns it to the middle; beaten, it faces the far side, the way it flies off.
TEST_F(Boss30Test, AWaitAndItsDefeatFaceItAcrossTheMiddle) {
    const struct {
        float x;
        enDirectionState from, to;
    } cases[] = {
        {100, DIRECTION_LEFT, DIRECTION_RIGHT},
        {336, DIRECTION_LEFT, DIRECTION_RIGHT},
        {337, DIRECTION_RIGHT, DIRECTION_LEFT},
        {600, DIRECTION_RIGHT, DIRECTION_LEFT},
    };
    Fight();
    StepUntilCode(m_pLeft, 3);
    for (int pattern : {3, 10}) {
        for (const auto& c : cases) {
            m_pLeft->SetPosition(engine::Vec2(c.x, 136), false);
            m_pLeft->SetDirectionState(c.from);
            m_pLeft->PatternChange(pattern);
            EXPECT_EQ(m_pLeft->GetDirectionState(), c.to) << "pattern " << pattern << " at x " << c.x;
        }
    }
}

TEST_F(Boss30Test, AGlideIntoTheEdgeTurnsItAroundAndItGlidesBackAtTheSameSpeeds) {
    Fight();
    StepUntilCode(m_pLeft, 7);
    m_pLeft->SetDirectionState(DIRECTION_LEFT);  // toward the near edge
    const int moveSet = m_pLeft->GetMoveSet();
    StepUntilCode(m_pLeft, 9);
    EXPECT_EQ(m_pLeft->GetDirectionState(), DIRECTION_RIGHT);
    const engine::Vec2 turnedAt = m_pLeft->GetPosition();
    engine::Vec2 last = turnedAt;
    for (int frame = 0; frame < 600 && m_pLeft->GetBossPattern() == 9; ++frame) {
        last = m_pLeft->GetPosition();
        Step();
    }
    ASSERT_EQ(m_pLeft->GetBossPattern(), 7);
    EXPECT_EQ(last, turnedAt);  // it holds still while it turns
    EXPECT_EQ(m_pLeft->GetMoveSet(), moveSet);
    const sBoss30Info& info = m_pLeft->GetBossInfo();
    const float xs[] = {info.XMvSpd1, info.XMvSpd2, info.XMvSpd3, info.XMvSpd4};
    const float ys[] = {info.YMvSpd1, info.YMvSpd2, info.YMvSpd3, info.YMvSpd4};
    EXPECT_NEAR(m_pLeft->GetPosition().x - last.x, xs[moveSet] * kFrame, 1e-3f);
    EXPECT_NEAR(m_pLeft->GetPosition().y - last.y, -ys[moveSet] * kFrame, 1e-3f);
}

// Held poses last whole passes of their motions: the landing one of five steps, the throws
// eight of two, the pause in the air two, the turn two, the beaten pose three (within a
// frame a step).
TEST_F(Boss30Test, TheThrowsThePauseAndTheBeatenPoseLastTheirPasses) {
    Fight();
    const float step = m_pLeft->GetBossInfo().delay01 * 60;
    const struct {
        int code, steps;
        bool set;  // put into the code rather than waited for
    } cases[] = {{2, 5, false}, {5, 16, false}, {6, 4, false}, {9, 4, true}, {10, 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        if (c.code == 10) {
            CBasicObject* ball = Ball();
            while (!m_pLeft->GetBossDead()) m_pLeft->HitObject(ball);
        }
        if (c.set) m_pLeft->PatternChange(c.code);
        StepUntilCode(m_pLeft, c.code);
        const engine::Vec2 at = m_pLeft->GetPosition();
        int frames = 0;
        while (m_pLeft->GetBossPattern() == c.code && frames < 60 * 20) {
            EXPECT_EQ(m_pLeft->GetPosition(), at);  // held still
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames, c.steps * step, c.steps + 1);
    }
}

// The colours show the frames of the code's motion in turn (the first steps of each).
TEST_F(Boss30Test, EachCodeShowsItsMotionsFramesInTurn) {
    const struct {
        int code;
        bool inTheAir;
        std::vector<int> frames;
    } cases[] = {
        {1, false, {7}},       {2, false, {7, 8, 9, 10, 11}}, {3, false, {0}},        {4, false, {1, 2, 1}},
        {5, false, {3, 4, 3}}, {6, false, {3, 4, 3}},         {7, true, {3, 4, 3}},   {8, true, {5, 6, 5}},
        {9, false, {3, 4, 3}}, {10, false, {2, 7, 2}},        {11, false, {7, 8, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        Fight();
        StepUntilCode(m_pLeft, 3);
        if (c.inTheAir) {
            m_pLeft->SetPosition(engine::Vec2(200, 500), false);
            Step();  // off the floor
        }
        m_pLeft->PatternChange(c.code);
        std::vector<int> seen;
        for (int frame = 0; frame < 60 * 4 && m_pLeft->GetBossPattern() == c.code && seen.size() < c.frames.size();
             ++frame) {
            const int now = FrameShown(m_pLeft->GetPart(0));
            for (int n = 1; n < 4; ++n) EXPECT_EQ(FrameShown(m_pLeft->GetPart(n)), now) << n;
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            Step();
        }
        EXPECT_EQ(seen, c.frames);
        objects()->RemoveAllBoss();
    }
}

// The three guards of a throw land on floors 5, 3 and 1 in turn and walk on at that height.
TEST_F(Boss30Test, TheGuardsOfAThrowLandOnTheFifthThirdAndFirstFloors) {
    const struct {
        float x;
        enDirectionState facing;
    } cases[] = {{50, DIRECTION_RIGHT}, {582, DIRECTION_LEFT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing == DIRECTION_RIGHT ? "facing right" : "facing left");
        Arena(29);
        SafePlayer(engine::Vec2(336, 48));
        auto* boss = Boss<CBoss30Object>(BOSS_TYPE_30, engine::Vec2(c.x, 722), c.facing);
        StepUntilCode(boss, 5);
        Step(60 * 4);
        std::vector<float> heights;  // in throw order
        ForEachObject<CBasicEnemyObject>(objects()->GetEnemy(),
                                         [&](CBasicEnemyObject* guard) { heights.push_back(guard->GetPosition().y); });
        EXPECT_EQ(heights, (std::vector<float>{280, 184, 88}));
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

TEST_F(Boss30Test, OnlyTheFirstThrowOfAPatternSounds) {
    Arena(29);
    SafePlayer(engine::Vec2(336, 48));
    auto* boss = Boss<CBoss30Object>(BOSS_TYPE_30, engine::Vec2(50, 722), DIRECTION_RIGHT);
    StepUntilCode(boss, 5);
    std::vector<int> sounds;  // the sounds played so far, at each throw
    for (int frame = 0; frame < 60 * 20 && boss->GetBossPattern() == 5; ++frame) {
        const int left = boss->GetThrowsLeft();
        Step();
        if (boss->GetThrowsLeft() != left) sounds.push_back(Played(FX_BOSS3_ENEMY));
    }
    EXPECT_EQ(sounds, (std::vector<int>{1, 1, 1}));
}

}  // namespace
