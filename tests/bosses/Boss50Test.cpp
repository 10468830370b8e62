/*
 * Drives the pair of stage-50 bosses frame by frame in a real arena and checks what they show,
 * launch and score from the opening roar to the stage clear. Most tests start from the fixture's
 * pair, and those that need a chosen launch path or volley build a subclass that opens up
 * protected state. Timing checks rely on one Step being a sixtieth of a second, so a delay in
 * seconds is multiplied by 60 to get frames. A boss's progress is read from its pattern code: 1
 * and 2 are waits, 3 the rise, 4 the attack and 5 the sinking, after which it returns to 2.
 */
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "data/ResourceManager.h"

#include "bosses/Boss50Object.h"
#include "tests/bosses/BossFixture.h"
#include "world/BasicEffectObject.h"

namespace {

// Marks launch paths used, as a volley does.
class InspectedBoss50 : public CBoss50Object {
public:
    // The index runs from 0 to 5 and stands for the path TRANS_BOSS50_01 + kind.
    void Use(int kind) { m_bKindUsed[kind] = true; }
    // Clears the three shot flags along with setting the pattern, so that an attack already
    // entered starts with none of its shots counted as launched.
    void SetVolley(int pattern) {
        m_nVolleyPattern = pattern;
        m_bShotA = m_bShotB = m_bShotC = false;
    }
    using CBoss50Object::NewVolley;
};

class Boss50Test : public bosstest::BossTest {
protected:
    // Init moves the bosses from the points given here: y goes from 87 to 237 for both, and x from
    // 492 to 582 for the one facing left, while the other keeps its 92.
    void Fight() {
        Arena(49);
        SafePlayer(engine::Vec2(336, 48));
        m_pRight = Boss<CBoss50Object>(BOSS_TYPE_50, engine::Vec2(492, 87), DIRECTION_LEFT);
        m_pLeft = Boss<CBoss50Object>(BOSS_TYPE_50, engine::Vec2(92, 87), DIRECTION_RIGHT);
    }
    CBoss50Object* m_pRight = nullptr;  // in the right corner, facing left
    CBoss50Object* m_pLeft = nullptr;
};

TEST_F(Boss50Test, BothStandInTheCornersWithTheirFireWallsBurning) {
    Fight();
    EXPECT_EQ(m_pRight->GetPosition(), engine::Vec2(582, 237));
    EXPECT_EQ(m_pLeft->GetPosition(), engine::Vec2(92, 237));
    // The 90 wide body extends from the position toward the boss's back: from 582 to 672 when
    // facing left, from 2 to 92 when facing right.
    EXPECT_EQ(m_pRight->GetRect(false), engine::Rect(582, 87, 90, 250));
    EXPECT_EQ(m_pLeft->GetRect(false), engine::Rect(2, 87, 90, 250));
    // Each fire wall is placed from its boss by the way the boss faces.
    EXPECT_EQ(m_pRight->GetFireWall()->GetPosition(), engine::Vec2(335, 21));
    // The wall lies 645 to the left of this boss but only 247 to the left of the other (582 -
    // 335); both are 216 below.
    EXPECT_EQ(m_pLeft->GetFireWall()->GetPosition(), engine::Vec2(-553, 21));
    for (CBoss50Object* boss : {m_pRight, m_pLeft}) {
        EXPECT_TRUE(Shown(boss->GetFireWall()));
        // The boss's own sprite stays transparent; what is seen of it are its separate parts.
        EXPECT_EQ(boss->GetDefaultSprite()->opacity(), 0);
        for (int n = 0; n < 3; ++n) EXPECT_FALSE(Shown(boss->GetFlame(n)));
    }
}

// The fire walls burn on: their pictures keep stepping through their frames.
TEST_F(Boss50Test, TheFireWallsBurnOnThroughTheFight) {
    Fight();
    for (CBoss50Object* boss : {m_pRight, m_pLeft}) {
        // Distinct frames seen in the first and in the twelfth second. More than one in the late
        // set proves that the animation did not stop after a single run.
        std::set<int> early, late;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            Step();
            const int shown = FrameShown(boss->GetFireWall());
            if (frame < 60) early.insert(shown);
            if (frame >= 60 * 11) late.insert(shown);
        }
        EXPECT_GT(early.size(), 1u);
        EXPECT_GT(late.size(), 1u);
        EXPECT_EQ(early.count(-1) + late.count(-1), 0u);
    }
}

TEST_F(Boss50Test, TheRoarFlashesFiveTimesWithTheJawOpenThenTheWaitsFollow) {
    Fight();
    // Taken before the roar as the reference for a shut jaw; any other frame counts as open.
    engine::SpriteFrame* closed = m_pLeft->GetJaw()->GetDefaultSprite()->displayFrame();
    // The roar has to come on exactly the 120th frame, two seconds in.
    Step(119);
    EXPECT_FALSE(m_pLeft->GetRoared());
    Step();
    EXPECT_TRUE(m_pLeft->GetRoared() && m_pRight->GetRoared());
    EXPECT_TRUE(audio().isMusicPlaying());
    int flashes = 0, open = 0;
    bool last = false;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const bool hit = Shown(m_pLeft->GetFaceHit());
        // Counts only the change from hidden to shown, so a flash lasting several frames counts
        // once.
        flashes += hit && !last;
        last = hit;
        open += m_pLeft->GetJaw()->GetDefaultSprite()->displayFrame() != closed;
    }
    EXPECT_EQ(flashes, 5);
    EXPECT_GE(open, 20);
    // The boss facing left waits 1 s after the roar, the other 2 s; the first wait is delay02.
    Step(2);
    // 62 frames after the roar the one second wait is over and the two second wait is not, so the
    // two codes differ here.
    EXPECT_EQ(m_pRight->GetBossPattern(), 2);
    EXPECT_EQ(m_pLeft->GetBossPattern(), 1);
    const int wait = StepUntil([&] { return m_pRight->GetBossPattern() == 3; }, 600);
    EXPECT_NEAR(wait, 60 * m_pRight->GetBossInfo().delay02, 3);
    // Later hit flashes do not open the jaw.
    m_pLeft->HitObject(nullptr);
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        EXPECT_EQ(m_pLeft->GetJaw()->GetDefaultSprite()->displayFrame(), closed);
    }
}

TEST_F(Boss50Test, TheFirstAttackLaunchesThreeBubblesAtItsStartHalfAndEnd) {
    Fight();
    // Only one boss may launch here, or the other's bubbles would be mixed into the count.
    objects()->RemoveAllBoss();
    m_pRight = Boss<CBoss50Object>(BOSS_TYPE_50, engine::Vec2(492, 87), DIRECTION_LEFT);
    StepUntilCode(m_pRight, 4);
    std::vector<int> at;
    int bubbles = Count(objects()->GetBubbleBall());
    const int frames = static_cast<int>(m_pRight->GetBossInfo().delay03 * 60) + 2;
    for (int frame = 0; frame <= frames; ++frame) {
        // A launch shows as a rise in the number of bubbles, and the index equals the steps taken
        // since code 4 was first seen. The check stands before the break so that a bubble launched
        // in the very step that leaves code 4 is still recorded.
        if (Count(objects()->GetBubbleBall()) > bubbles) at.push_back(frame);
        bubbles = Count(objects()->GetBubbleBall());
        if (m_pRight->GetBossPattern() != 4) break;
        Step();
    }
    ASSERT_EQ(at.size(), 3u);
    // The first in the first frame after the attack began, the last in its last frame.
    const float length = m_pRight->GetBossInfo().delay03 * 60;
    EXPECT_EQ(at[0], 1);
    EXPECT_NEAR(at[1] - at[0], length / 2, 1.5);
    EXPECT_NEAR(at[2] - at[0], length, 1.5);
    EXPECT_EQ(Played(FX_BOSS5_ENEMY), 3);
}

TEST_F(Boss50Test, AVolleyNeverRepeatsALaunchPath) {
    Arena(49);
    // Built by hand in the order the boss needs: the sprite sheet first, then the array, then
    // Init. The array holds a reference of its own, so the release leaves it as the owner and the
    // pointer stays usable.
    CResourceManager::GetSingleton()->GetBatchNode("zwoptex/bos_50.plist");
    auto* boss = new InspectedBoss50();
    objects()->GetBoss()->add(boss);
    boss->release();
    boss->Init(engine::Vec2(492, 87), DIRECTION_LEFT, BOSS_TYPE_50);
    std::set<int> kinds;
    // Six draws giving six different values means that each path came exactly once.
    for (int i = 0; i < 6; ++i) kinds.insert(boss->SpawnGudTransType());
    EXPECT_EQ(kinds, (std::set<int>{33, 34, 35, 36, 37, 38}));
    // With every path but one used, that one comes, whatever is drawn.
    for (int free = 0; free < 6; ++free) {
        // A new boss for each round, since the used marks stay with the object. With free = 2,
        // paths 0, 1, 3, 4 and 5 are marked and only TRANS_BOSS50_01 + 2 is left.
        auto* fresh = new InspectedBoss50();
        objects()->GetBoss()->add(fresh);
        fresh->release();
        fresh->Init(engine::Vec2(492, 87), DIRECTION_LEFT, BOSS_TYPE_50);
        for (int k = 0; k < 6; ++k)
            if (k != free) fresh->Use(k);
        EXPECT_EQ(fresh->SpawnGudTransType(), TRANS_BOSS50_01 + free);
    }
}

TEST_F(Boss50Test, FlamesLightByHitPointsAndTheDefeatRisesAndSinksTheFace) {
    Fight();
    StepUntilCode(m_pLeft, 2);
    CBasicObject* ball = Ball();
    while (m_pLeft->GetHP() > 5) m_pLeft->HitObject(ball);
    // One row for each hit from 5 hit points down: the first flame at 4, the second at 3, the
    // third at 2.
    const bool lit[3][3] = {{true, false, false}, {true, true, false}, {true, true, true}};
    for (const bool(&shown)[3] : lit) {
        m_pLeft->HitObject(ball);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(Shown(m_pLeft->GetFlame(n)), shown[n]) << m_pLeft->GetHP() << n;
    }
    m_pLeft->HitObject(ball);
    // Read just before the final hit, so the difference is the award for the defeat alone.
    const int score = game()->GetScore();
    m_pLeft->HitObject(ball);
    // Defeat goes through three states: GetBossDead at the last hit, GetDead once the face has
    // risen, and GetRealDead once it has sunk.
    EXPECT_TRUE(m_pLeft->GetBossDead());
    EXPECT_FALSE(m_pLeft->GetDead());
    EXPECT_EQ(game()->GetScore(), score + 100000);
    EXPECT_TRUE(Shown(m_pLeft->GetFaceOut()));
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(Shown(m_pLeft->GetFlame(n)));
    // Nothing is cleared away while the other boss is still fighting.
    EXPECT_EQ(game()->GetRemoveTag(), REMOVE_NONE);

    const float centre = m_pLeft->GetCenterPoint().y;
    float top = centre;
    ASSERT_GT(StepUntil(
                  [&] {
                      // The height is sampled before the end condition is tested, so the frame in
                      // which GetDead turns true is included in the peak.
                      top = std::max(top, m_pLeft->GetFace()->GetPosition().y);
                      return m_pLeft->GetDead();
                  },
                  60 * 10),
              0);
    EXPECT_FLOAT_EQ(top, centre + m_pLeft->GetBossInfo().UpY2);
    // The other still fights: its fire wall and the left one's burn on.
    EXPECT_TRUE(Shown(m_pLeft->GetFireWall()));
    ASSERT_GT(StepUntil([&] { return m_pLeft->GetRealDead(); }, 60 * 10), 0);
    // DownY, like UpY2, is an offset from the centre and not from the height the face had risen
    // to.
    EXPECT_FLOAT_EQ(m_pLeft->GetFace()->GetPosition().y, centre + m_pLeft->GetBossInfo().DownY);
    EXPECT_FALSE(game()->GetStateClear());

    // The second defeat clears the arena and puts both fire walls out; the stage clears.
    while (!m_pRight->GetBossDead()) m_pRight->HitObject(ball);
    // The last hit only sets the tag; the Step that follows carries out the removal.
    EXPECT_EQ(game()->GetRemoveTag(), REMOVE_BOSS_DEFEATED);
    Step();
    EXPECT_EQ(Count(objects()->GetBubbleBall()), 0);
    ASSERT_NE(m_pLeft->GetFireWall(), nullptr);  // spared by the removal
    ASSERT_GT(StepUntil([&] { return m_pRight->GetDead(); }, 60 * 10), 0);
    EXPECT_FALSE(Shown(m_pLeft->GetFireWall()));
    EXPECT_FALSE(Shown(m_pRight->GetFireWall()));
    Step();
    EXPECT_TRUE(game()->GetStateClear());
}

// A game scene that comes to the last stage with fewer than 100,000 points gets its extra
// life from the first boss beaten, so a third death after that still plays on.
TEST_F(Boss50Test, TheFirstBossBeatenFromAFreshScoreGivesTheLifeThatOutlastsAThirdDeath) {
    Fight();
    CBasicCharObject* player = objects()->GetPlayer();
    ASSERT_NE(player, nullptr);
    game()->ScoreReset();
    // Together with the score reset this makes the bonus life due again, so the 100,000 points of
    // the defeat bring it: 2 lives become 3.
    game()->SetScoreBouns(false);
    game()->SetPlayerLife(2);
    StepUntilCode(m_pLeft, 2);
    while (!m_pLeft->GetBossDead()) m_pLeft->HitObject(Ball());
    EXPECT_EQ(game()->GetPlayerLife(), 3);
    for (int death = 1; death <= 3; ++death) {
        // Back to idle each time, so that every death starts from the same state and not from what
        // the previous one left.
        player->SetCharacterState(CHAR_STATE_IDLE);
        player->Act_Dying();
        EXPECT_FALSE(player->GetRealDead()) << "death " << death;
    }
    // Deaths one to three use up the three lives; the next one, at zero, is final. With the
    // starting 2 lives the third death would already have been.
    EXPECT_EQ(game()->GetPlayerLife(), 0);
    player->SetCharacterState(CHAR_STATE_IDLE);
    player->Act_Dying();
    EXPECT_TRUE(player->GetRealDead());
}

TEST_F(Boss50Test, TheEndingFadeLeavesTheClearDisplaySpriteClear) {
    Fight();
    // The fade has to reach the visible parts while the boss's own sprite keeps its opacity of 0.
    m_pLeft->SetOpacity(128);
    EXPECT_EQ(m_pLeft->GetDefaultSprite()->opacity(), 0);
    for (CAnimationObject* part : {m_pLeft->GetFace(), m_pLeft->GetFaceHit(), m_pLeft->GetFaceOut(), m_pLeft->GetJaw()})
        EXPECT_EQ(part->GetDefaultSprite()->opacity(), 128);
}

TEST_F(Boss50Test, EachVolleyPatternLaunchesAtItsOwnShotTimes) {
    // Shots A, B and C: the attack's first frame, its half and its end.
    const struct {
        int pattern;
        std::vector<char> shots;
    } cases[] = {
        {1, {'A', 'B', 'C'}}, {2, {'A'}}, {3, {'B'}}, {4, {'C'}}, {5, {'A', 'B'}}, {6, {'B', 'C'}}, {7, {'A', 'C'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("pattern " + std::to_string(c.pattern));
        Arena(49);
        SafePlayer(engine::Vec2(336, 48));
        CResourceManager::GetSingleton()->GetBatchNode("zwoptex/bos_50.plist");
        auto* boss = new InspectedBoss50();
        objects()->GetBoss()->add(boss);
        boss->release();
        boss->Init(engine::Vec2(492, 87), DIRECTION_LEFT, BOSS_TYPE_50);
        StepUntilCode(boss, 4);
        // Set after code 4 is reached but before the next Step, in which shot A is launched, so
        // the chosen pattern governs the whole attack.
        boss->SetVolley(c.pattern);
        const float length = boss->GetBossInfo().delay03 * 60;
        std::vector<char> shots;
        int bubbles = Count(objects()->GetBubbleBall());
        // The code is tested before stepping, so the step that ends the attack is still examined
        // for shot C.
        for (int frame = 0; frame <= static_cast<int>(length) + 2 && boss->GetBossPattern() == 4; ++frame) {
            Step();
            if (Count(objects()->GetBubbleBall()) > bubbles) {
                const float at = static_cast<float>(frame + 1);
                // Names a launch by its time: step 1 is A, about half the length later is B,
                // anything else is C. Were the length 120 frames, B would fall near step 61 and C
                // near 121.
                shots.push_back(at <= 1.5f ? 'A' : std::fabs(at - 1 - length / 2) <= 1.5f ? 'B' : 'C');
            }
            bubbles = Count(objects()->GetBubbleBall());
        }
        EXPECT_EQ(shots, c.shots);
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

TEST_F(Boss50Test, ANewVolleyBringsOneBubbleInFiveTwoInThreeOfTheRestAndCountsThreeWaits) {
    // r = rand() % 100 + 1: up to 20 one bubble (pattern 2 + rand() % 3), up to 55 two
    // (5 + rand() % 3), else all three (pattern 1).
    const struct {
        // The values sit on the edges of the bands, 1 and 20, 21 and 55, 56 and 100, with 40
        // inside the middle one. For r = 20 and a second draw of 2 the pattern is 2 + 2 = 4.
        int r;
        int second;
        int pattern;
    } cases[] = {{1, 0, 2}, {20, 2, 4}, {21, 0, 5}, {40, 1, 6}, {55, 2, 7}, {56, 0, 1}, {100, 1, 1}};
    Arena(49);
    CResourceManager::GetSingleton()->GetBatchNode("zwoptex/bos_50.plist");
    auto* boss = new InspectedBoss50();
    objects()->GetBoss()->add(boss);
    boss->release();
    boss->Init(engine::Vec2(492, 87), DIRECTION_LEFT, BOSS_TYPE_50);
    EXPECT_EQ(boss->GetVolleyPattern(), 1);
    // Starting at 2 makes the first new volley wrap the counter to 0; the seven cases then run 0,
    // 1, 2, 0, 1, 2, 0.
    EXPECT_EQ(boss->GetVolleyCounter(), 2);
    int counter = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE("r " + std::to_string(c.r));
        bool found = false;
        // Searches for a seed whose first draws give the wanted case, which avoids fixed seeds
        // that would depend on the library's rand. Above 55 the second draw does not matter.
        for (unsigned seed = 1; seed < 100000 && !found; ++seed) {
            std::srand(seed);
            const int r = std::rand() % 100 + 1;
            found = r == c.r && (r > 55 || std::rand() % 3 == c.second);
            // Seeds again because the probe has used up the draws; NewVolley must get the same
            // numbers from the start.
            if (found) std::srand(seed);
        }
        ASSERT_TRUE(found);
        boss->NewVolley();
        counter = counter == 2 ? 0 : counter + 1;
        EXPECT_EQ(boss->GetVolleyPattern(), c.pattern);
        EXPECT_EQ(boss->GetVolleyCounter(), counter);
    }
}

TEST_F(Boss50Test, EachAttackRaisesTheFaceByUpYAndSinksItBackToTheCentreTwiceAsFast) {
    Fight();
    const sBoss50Info& info = m_pRight->GetBossInfo();
    const engine::Vec2 centre = m_pRight->GetCenterPoint();
    const float top = centre.y + info.UpY;
    const float side = m_pRight->GetPosition().x + 40.0f;  // facing left: the flames on the right of it
    const float flameY[] = {20, 90, 60};
    float y = m_pRight->GetFace()->GetPosition().y;
    // Counts finished cycles, seen as a change from code 5 to 2. The first entry into code 2 comes
    // from the opening and does not count.
    int sinks = 0;
    bool moved = false;
    for (int frame = 0; frame < 60 * 40 && sinks < 2; ++frame) {
        const int before = m_pRight->GetBossPattern();
        Step();
        const int code = m_pRight->GetBossPattern();
        sinks += before == 5 && code == 2;
        const float now = m_pRight->GetFace()->GetPosition().y;
        SCOPED_TRACE("frame " + std::to_string(frame) + " code " + std::to_string(code));
        // Waiting at the centre, attacking at the top, and between them at the speed.
        const float held = code == 2 ? centre.y : code == 4 ? top : now;
        EXPECT_FLOAT_EQ(now, held);
        // The frame that arrives at the top or the centre is left out, since it may be cut short
        // to land exactly. The code is read after the Step, so the frame that enters 3 or 5 must
        // already move the face by a full step.
        const float step = code == 3 && now != top        ? info.MvSpd * kFrame
                           : code == 5 && now != centre.y ? -2 * info.MvSpd * kFrame
                                                          : now - y;
        EXPECT_NEAR(now - y, step, 1e-3f);
        EXPECT_GE(now, centre.y);
        EXPECT_LE(now, top);
        EXPECT_FLOAT_EQ(m_pRight->GetFace()->GetPosition().x, centre.x);
        EXPECT_FLOAT_EQ(m_pRight->GetFaceHit()->GetPosition().y, now);
        EXPECT_FLOAT_EQ(m_pRight->GetFaceOut()->GetPosition().y, now);
        // The flames beside the body, from the face's first move on at the face's height.
        moved = moved || code == 3;
        // Until the first rise the flames are placed from the body's position; afterwards they
        // keep following the face, even while it waits.
        const float base = moved ? now : m_pRight->GetPosition().y;
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(m_pRight->GetFlame(n)->GetPosition(), engine::Vec2(side, base + flameY[n])) << n;
        // Kept for the next frame's step, so it must come after the checks that use the old
        // height.
        y = now;
    }
    EXPECT_EQ(sinks, 2);
    EXPECT_EQ(m_pRight->GetPosition(), engine::Vec2(582, 237));  // the body stays
    EXPECT_FALSE(m_pRight->GetRealDead());
    EXPECT_FALSE(m_pRight->GetDead());
}

}  // namespace
