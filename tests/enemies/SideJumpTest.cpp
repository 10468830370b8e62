// The side jumps an enemy plans when its tile test finds a block's side in its way: a low
// jump onto a ledge within 97, else the high one of the Beast (moving left only from the
// fourth world) and, one time in five, of the FireBall; half the low jumps are dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyBeastObject.h"
#include "enemies/EnemyBignoObject.h"
#include "enemies/EnemyFireBallObject.h"
#include "engine/FileSystem.h"
#include "tests/enemies/KindProbe.h"
#include "tests/engine/TempDir.h"
#include "tests/map/MapFixture.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

constexpr float kFloor = 48.0f;
constexpr float kWall = 300.0f;  // the block's side that faces the enemy
constexpr int kSeeds = 40;

class SideJumpTest : public EnemyStageTest {
protected:
    // The stage map is the floor and one block beside the enemy, of the given top, with its
    // left side at kWall (the enemy walks right into it) or its right side there.
    void LoadBlock(float top, bool leftSide) {
        const float x = leftSide ? kWall : kWall - 100.0f;
        LoadShapes(Shape(x, top, 100, top - kFloor, R"(top="1" left="1" right="1")"));
    }
    // The floor and the given shapes as the current stage map.
    void LoadShapes(const std::string& shapes) {
        const std::string body =
            "<objectgroup name=\"g\">" + Shape(0, kFloor, 672, 48, R"(top="1")") + shapes + "</objectgroup>";
        m_dir.write("maps/small.tmx", maptest::mapXml(body));
        engine::FileSystem& files = engine::FileSystem::shared();
        const std::string content = files.dataRoot();
        files.setDataRoot(m_dir.path());
        maps()->RemoveAllMap();
        maps()->AddMap("maps/small.tmx", game()->GetCurrentLevel());
        files.setDataRoot(content);
    }
    static std::string Shape(float x, float top, float width, float height, const char* flags) {
        return "<object x=\"" + std::to_string(static_cast<int>(x)) + "\" y=\"" +
               std::to_string(672 - static_cast<int>(top)) + "\" width=\"" + std::to_string(static_cast<int>(width)) +
               "\" height=\"" + std::to_string(static_cast<int>(height)) + "\" " + flags + "/>";
    }
    struct Outcome {
        enJumpDirection jump;
        float landingY, sideDistance;
        bool mayMove, blocked;
    };
    // One tile test of a walking enemy whose body touches the block's side.
    template <class Kind>
    static Outcome TileTest(const engine::Vec2& corner, enPatternType pattern, enDirectionState facing,
                            int patrolTurns) {
        auto* enemy = new KindProbe<Kind>(corner, pattern, facing);
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->m_nPatrolTurns = patrolTurns;
        enemy->SetPrevRect(enemy->GetRect(false));
        for (const sTileObjectInfo* shape : maps()->GetTileObjectInfo()) enemy->CollisionObjectAndTile(shape);
        const bool right = facing == DIRECTION_RIGHT;
        const Outcome out{enemy->GetJumpDirection(), enemy->m_ptJumpEndPosition.y, enemy->m_fSideDistance,
                          right ? enemy->GetMoveRight() : enemy->GetMoveLeft(),
                          right ? enemy->GetCollRight() : enemy->GetCollLeft()};
        enemy->release();
        return out;
    }

    TempDir m_dir;
};

enum class How { Never, Sometimes, Always };

struct Case {
    const char* name;
    int kind;  // 0 Bigno, 1 Beast, 5 FireBall
    int level;
    enDirectionState facing;
    float top;
    int patrolTurns;
    enJumpDirection jump;  // the jump planned when one is
    How how;
};

const Case kCases[] = {
    {"a ledge within 97: the low jump, half the time", 0, 0, DIRECTION_RIGHT, 96, 0, JUMP_DIR_UP_RIGHT, How::Sometimes},
    {"the same to the left", 0, 0, DIRECTION_LEFT, 96, 0, JUMP_DIR_UP_LEFT, How::Sometimes},
    {"a ledge beyond 97 is a wall", 0, 0, DIRECTION_RIGHT, 198, 0, JUMP_DIR_NONE, How::Never},
    {"the Beast climbs a high ledge on its right", 1, 0, DIRECTION_RIGHT, 198, 0, JUMP_DIR_HIGH_RIGHT, How::Always},
    {"the Beast tries a low ledge first", 1, 0, DIRECTION_RIGHT, 96, 0, JUMP_DIR_UP_RIGHT, How::Sometimes},
    {"on its left only from the fourth world", 1, 0, DIRECTION_LEFT, 198, 0, JUMP_DIR_NONE, How::Never},
    {"level 30 on its left", 1, 30, DIRECTION_LEFT, 198, 0, JUMP_DIR_HIGH_LEFT, How::Always},
    {"out of reach above 192 for the Beast too", 1, 0, DIRECTION_RIGHT, 48 + 193, 0, JUMP_DIR_NONE, How::Never},
    // The patrol refuses the jump, and leaves no sideways step behind for a later climb.
    {"none on patrol", 1, 0, DIRECTION_RIGHT, 198, 2, JUMP_DIR_NONE, How::Never},
    {"the FireBall a high ledge one time in five", 5, 0, DIRECTION_RIGHT, 198, 0, JUMP_DIR_HIGH_RIGHT, How::Sometimes},
};

TEST_F(SideJumpTest, PlannedAgainstABlocksSide) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        game()->SetCurrentLevel(c.level);
        const bool right = c.facing == DIRECTION_RIGHT;
        LoadBlock(c.top, right);
        // The body's side crosses the block's side by 8.
        const engine::Vec2 corner(right ? kWall - 28 : kWall - 8, kFloor);
        int planned = 0;
        for (int seed = 0; seed < kSeeds; ++seed) {
            std::srand(seed);
            const Outcome out = c.kind == 0 ? TileTest<CEnemyBignoObject>(corner, PATTERN_1, c.facing, c.patrolTurns)
                                : c.kind == 1
                                    ? TileTest<CEnemyBeastObject>(corner, PATTERN_5, c.facing, c.patrolTurns)
                                    : TileTest<CEnemyFireBallObject>(corner, PATTERN_1, c.facing, c.patrolTurns);
            EXPECT_FALSE(out.mayMove) << seed;
            if (out.jump != JUMP_DIR_NONE) {
                ++planned;
                EXPECT_EQ(out.jump, c.jump) << seed;
                const bool high = out.jump == JUMP_DIR_HIGH_LEFT || out.jump == JUMP_DIR_HIGH_RIGHT;
                EXPECT_FLOAT_EQ(out.landingY, high ? c.top : c.top + 7) << seed;
                EXPECT_FLOAT_EQ(out.sideDistance, high ? 20.0f : 0.0f) << seed;
            } else {
                // A jump the patrol refuses sets no contact either: the patrol turns at its bounds.
                if (c.patrolTurns == 0) {
                    EXPECT_TRUE(out.blocked) << seed;
                }
                EXPECT_FLOAT_EQ(out.sideDistance, 0.0f) << seed;
            }
        }
        if (c.how == How::Never) {
            EXPECT_EQ(planned, 0);
        }
        if (c.how == How::Always) {
            EXPECT_EQ(planned, kSeeds);
        }
        if (c.how == How::Sometimes) {
            EXPECT_GT(planned, 0);
            EXPECT_LT(planned, kSeeds);
        }
    }
}

// Patterns 7 and 8 open the chase with a high climb straight up; a side distance left over
// from a high side jump the patrol refused does not hold it in its climbing picture.
TEST_F(SideJumpTest, TheOpeningHighClimbEndsWalking) {
    LoadShapes(Shape(100, kFloor + 150, 400, 48, R"(top="1")"));
    auto* beast = new KindProbe<CEnemyBeastObject>(engine::Vec2(282, kFloor), PATTERN_7, DIRECTION_RIGHT);
    beast->Enter(CHAR_STATE_MOVE);
    beast->m_nPatrolTurns = 0;
    beast->m_fSideDistance = 20.0f;
    bool climbed = false;
    for (int frame = 0; frame < 600 && !(climbed && beast->GetCharacterState() == CHAR_STATE_MOVE); ++frame) {
        beast->Frames(1);
        climbed = climbed || beast->GetCharacterState() == CHAR_STATE_CLIMB;
    }
    EXPECT_TRUE(climbed);
    EXPECT_EQ(beast->GetCharacterState(), CHAR_STATE_MOVE);
    beast->release();
}

}  // namespace
