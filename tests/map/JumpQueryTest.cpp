// The platform queries enemies and bosses use to plan their jumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/GameManager.h"
#include "map/MapManager.h"
#include "tests/map/MapFixture.h"
#include "tests/map/StageFixture.h"

using namespace maptest;
using stagetest::TestCharacter;

namespace {

// A platform in game units: left edge, top edge, width; 48 high.
struct Platform {
    // Load cuts these values to whole numbers when it writes the file, so fractions would be lost.
    // The flags can be replaced by a fourth initializer to make walls, slopes or shapes with a
    // bottom.
    float x, top, width;
    const char* flags = R"(top="1" bottom="0" left="0" right="0")";
};

// The current map of a play field holds exactly the given shapes.
class JumpQueryTest : public PlayFieldMapTest {
protected:
    // Level 0 matches the index that Load passes to AddMap, so the current level and the loaded
    // map agree.
    void SetUp() override {
        PlayFieldMapTest::SetUp();
        CGameManager::GetSingleton()->SetCurrentLevel(0);
    }
    // Replaces the current map with one object per platform, in the order given, which the tests
    // on list order rely on. A top of 150 becomes file y 522, and with 48 of height the shape
    // reaches down to 102 in game units. The extra text goes into the same object group, after the
    // platforms.
    void Load(const std::vector<Platform>& platforms, const std::string& extra = "") {
        std::string body = "<objectgroup name=\"g\">";
        for (const Platform& p : platforms) {
            // File y runs down from the top: the top edge t lies at 672 - t.
            body += "<object x=\"" + std::to_string(static_cast<int>(p.x)) + "\" y=\"" +
                    std::to_string(672 - static_cast<int>(p.top)) + "\" width=\"" +
                    std::to_string(static_cast<int>(p.width)) + "\" height=\"48\" " + p.flags + "/>";
        }
        body += extra + "</objectgroup>";
        // The counter is static and so keeps rising across cases and tests, which gives each
        // loaded map a path of its own.
        static int serial = 0;
        const std::string name = "j" + std::to_string(++serial) + ".tmx";
        CMapManager* maps = CMapManager::GetSingleton();
        // Without this, shapes of the previous case could still answer the query of the next one.
        maps->RemoveAllMap();
        maps->AddMap(write(name, mapXml(body)).c_str(), 0);
    }
    static CMapManager* maps() { return CMapManager::GetSingleton(); }
};

// Both parts are negative, unlike any landing the tests expect to be written in full. A query that
// writes just the height leaves x at -1, which is why many expected landings read {-1, height}.
const engine::Vec2 kUnset(-1, -1);

// Each row puts one platform near one body and asks for one kind of jump. With the feet at 100 and
// a jump of 96, an upward jump accepts tops above 100 and up to 196; the high jump starts above
// 196 and ends at 300. Rows come in pairs on either side of such a limit, so a change from < to <=
// shows up.
TEST_F(JumpQueryTest, EachKindAgainstOnePlatform) {
    struct Case {
        const char* what;
        Platform platform;
        engine::Rect body;  // left, bottom, width, height
        enDirectionState facing;
        // Held as a plain int so that a row can also ask for a number outside the known kinds,
        // such as 10.
        int kind;
        bool found;
        // The sideways kinds 3, 4, 6 and 7 write both parts: one body width to the left of the
        // left edge, 120 - 36 = 84, or two widths to the right of it, 120 + 72 = 192. Kinds 2, 5
        // and 9 write the height alone, and kind 8 reports success without writing anything.
        engine::Vec2 landing;  // kUnset where it must stay untouched
    };
    // Jump height 96, high reach 200 throughout.
    const Case cases[] = {
        {"up: top within the jump, body under it",
         {100, 150, 200},
         {120, 100, 36, 45},
         DIRECTION_LEFT,
         2,
         true,
         {-1, 150}},
        {"up: top exactly one jump above", {100, 196, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 2, true, {-1, 196}},
        {"up: top one unit beyond the jump", {100, 197, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 2, false, kUnset},
        {"up: top level with the feet", {100, 100, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 2, false, kUnset},
        {"up: left edge on the platform's edge", {120, 150, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 2, false, kUnset},
        {"up: right edge on the platform's edge", {100, 150, 56}, {120, 100, 36, 45}, DIRECTION_LEFT, 2, false, kUnset},
        {"up-left: left edge over the platform", {60, 150, 80}, {120, 100, 36, 45}, DIRECTION_LEFT, 3, true, {84, 150}},
        {"up-left: fixed reach of 97", {60, 197, 80}, {120, 100, 36, 45}, DIRECTION_LEFT, 3, true, {84, 197}},
        {"up-left: beyond 97", {60, 198, 80}, {120, 100, 36, 45}, DIRECTION_LEFT, 3, false, kUnset},
        {"up-left: left edge past the platform", {130, 150, 80}, {120, 100, 36, 45}, DIRECTION_LEFT, 3, false, kUnset},
        {"up-right: two widths on", {220, 150, 80}, {200, 96, 36, 55}, DIRECTION_LEFT, 4, true, {272, 150}},
        {"up-right: right edge short of it", {240, 150, 80}, {200, 96, 36, 55}, DIRECTION_LEFT, 4, false, kUnset},
        {"high up: above the jump, within reach",
         {100, 250, 200},
         {120, 100, 36, 45},
         DIRECTION_LEFT,
         5,
         true,
         {-1, 250}},
        {"high up: exactly one jump above", {100, 196, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 5, false, kUnset},
        {"high up: exactly at the reach", {100, 300, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 5, true, {-1, 300}},
        {"high up: past the reach", {100, 301, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 5, false, kUnset},
        {"high up: edge on edge", {120, 250, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 5, false, kUnset},
        {"high left: within reach", {60, 290, 80}, {120, 100, 36, 45}, DIRECTION_LEFT, 6, true, {84, 290}},
        {"high left: also a low top", {60, 110, 80}, {120, 100, 36, 45}, DIRECTION_LEFT, 6, true, {84, 110}},
        {"high right: within reach", {150, 290, 80}, {120, 100, 36, 45}, DIRECTION_LEFT, 7, true, {192, 290}},
        {"high right: past the reach", {150, 301, 80}, {120, 100, 36, 45}, DIRECTION_LEFT, 7, false, kUnset},
        {"down: a top below, body over it", {100, 50, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 8, true, kUnset},
        {"down: exactly the reach below", {100, 50, 200}, {120, 250, 36, 45}, DIRECTION_LEFT, 8, true, kUnset},
        {"down: past the reach", {100, 50, 200}, {120, 251, 36, 45}, DIRECTION_LEFT, 8, false, kUnset},
        {"down: level with the feet", {100, 100, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 8, false, kUnset},
        {"down: edge on edge", {120, 50, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 8, false, kUnset},
        {"front left: platform starts at the left edge",
         {120, 150, 200},
         {120, 100, 36, 45},
         DIRECTION_LEFT,
         9,
         true,
         {-1, 150}},
        {"front left: platform starts behind", {119, 150, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 9, false, kUnset},
        {"front right: platform ends at the right edge",
         {0, 150, 156},
         {120, 100, 36, 45},
         DIRECTION_RIGHT,
         9,
         true,
         {-1, 150}},
        {"front right: platform ends beyond", {0, 150, 157}, {120, 100, 36, 45}, DIRECTION_RIGHT, 9, false, kUnset},
        {"front: no facing", {120, 150, 200}, {120, 100, 36, 45}, DIRECTION_NONE, 9, false, kUnset},
        {"front: beyond the jump", {120, 197, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 9, false, kUnset},
        {"spawn drop never finds one", {100, 150, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 1, false, kUnset},
        {"no jump", {100, 150, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 0, false, kUnset},
        {"unknown kind", {100, 150, 200}, {120, 100, 36, 45}, DIRECTION_LEFT, 10, false, kUnset},
        {"a wall with a top is a platform",
         {100, 150, 200, R"(top="1" left="1" right="1")"},
         {120, 100, 36, 45},
         DIRECTION_LEFT,
         2,
         true,
         {-1, 150}},
        {"a wall without a top is not",
         {100, 150, 200, R"(top="0" left="1")"},
         {120, 100, 36, 45},
         DIRECTION_LEFT,
         2,
         false,
         kUnset},
        {"a slope is never a platform",
         {100, 150, 200, R"(top="1" rectType="1")"},
         {120, 100, 36, 45},
         DIRECTION_LEFT,
         2,
         false,
         kUnset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load({c.platform});
        // The 96 is the normal jump height and the 200 the high reach that the rows are worked out
        // against.
        TestCharacter character(c.body, 96, 200, c.facing);
        engine::Vec2 landing = kUnset;
        // With the last argument false, the starting landing has no influence on the answer, so
        // kUnset can serve as a marker.
        EXPECT_EQ(maps()->GetJumpDirection(&character, static_cast<enJumpDirection>(c.kind), landing, false), c.found);
        EXPECT_EQ(landing, c.landing);
    }
}

// The 150 platform is listed before the lower 120 one, so list order and height order give
// different answers. The third, at 400, lies beyond 100 + 96 = 196 and must never be picked.
TEST_F(JumpQueryTest, TheFirstPlatformAnswersUnlessTheLowestIsAskedFor) {
    Load({{100, 150, 200}, {100, 120, 200}, {100, 400, 200}});
    TestCharacter character({120, 100, 36, 45}, 96, 200);
    // The 7 is a marker for x: an upward jump has to leave it as it is.
    engine::Vec2 landing(7, 0);
    EXPECT_TRUE(maps()->GetJumpDirection(&character, JUMP_DIR_UP, landing, false));
    EXPECT_EQ(landing, engine::Vec2(7, 150));

    // A height of 0 counts as no landing yet. Were it compared like the others, no top could be
    // lower than it and nothing would be found.
    landing = engine::Vec2(7, 0);
    EXPECT_TRUE(maps()->GetJumpDirection(&character, JUMP_DIR_UP, landing, true));
    EXPECT_EQ(landing, engine::Vec2(7, 120));

    // A landing already below every reachable top is kept, and nothing is found.
    landing = engine::Vec2(0, 100);
    EXPECT_FALSE(maps()->GetJumpDirection(&character, JUMP_DIR_UP, landing, true));
    EXPECT_EQ(landing, engine::Vec2(0, 100));

    // Between the two: only the lower one is written.
    landing = engine::Vec2(0, 130);
    // The starting height of 130 rules out the 150 platform, although it comes first in the list,
    // and lets 120 replace it.
    EXPECT_TRUE(maps()->GetJumpDirection(&character, JUMP_DIR_UP, landing, true));
    EXPECT_EQ(landing, engine::Vec2(0, 120));

    // The flag only changes the upward jump.
    landing = engine::Vec2(0, 0);
    // The high jump to the left still takes the first match, 150, and not the lower 120, even with
    // the flag set. The x is again 120 - 36 = 84.
    EXPECT_TRUE(maps()->GetJumpDirection(&character, JUMP_DIR_HIGH_LEFT, landing, true));
    EXPECT_EQ(landing, engine::Vec2(84, 150));
}

// Load is not called here, so the manager exists but holds no map. Each query must then return
// false and leave the landing alone, just as it does for a null character.
TEST_F(JumpQueryTest, NothingWithoutACharacterOrAMap) {
    engine::Vec2 landing = kUnset;
    EXPECT_FALSE(maps()->GetJumpDirection(nullptr, JUMP_DIR_UP, landing, false));
    TestCharacter character({120, 100, 36, 45}, 96, 200);
    EXPECT_FALSE(maps()->GetJumpDirection(&character, JUMP_DIR_UP, landing, true));
    EXPECT_FALSE(maps()->GetJumpToTile(engine::Rect(120, 100, 36, 45), 96, false));
    EXPECT_EQ(landing, kUnset);
}

// The feet are 50 below the top in the first three rows, so a height of 50 just reaches it and 49
// does not. The body must lie strictly inside the platform's 100 to 300: a left edge at 100 or a
// right edge at 264 + 36 = 300 fails, while 263 + 36 = 299 passes.
TEST_F(JumpQueryTest, JumpToTile) {
    Load({{100, 150, 200}});
    struct Case {
        engine::Rect body;
        float height;
        bool found;
    } cases[] = {
        {{120, 100, 36, 45}, 96, true},  {{120, 100, 36, 45}, 50, true},  {{120, 100, 36, 45}, 49, false},
        {{120, 150, 36, 45}, 96, false}, {{100, 100, 36, 45}, 96, false}, {{264, 100, 36, 45}, 96, false},
        {{263, 100, 36, 45}, 96, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.body.origin.x << "," << c.body.origin.y << " +" << c.height);
        EXPECT_EQ(maps()->GetJumpToTile(c.body, c.height, true), c.found);
    }
}

TEST_F(JumpQueryTest, JumpToTileByFacing) {
    // Both platforms cover the same x range and are within reach, so the bottom flag alone decides
    // between them. A landing at 150 would mean that the flagged one was used.
    Load({{100, 150, 200, R"(top="1" bottom="1")"}, {100, 160, 200}});
    const engine::Rect body(120, 100, 36, 45);
    engine::Vec2 landing = kUnset;
    // The first platform has its bottom flag: only the second counts.
    EXPECT_TRUE(maps()->GetJumpToTileDirection(body, 96, DIRECTION_LEFT, landing));
    // The landing is one body width away from the leading edge, less 15. Facing left that is 120 -
    // 36 + 15 = 99; facing right it is measured from the right edge, 156 + 36 - 15 = 177.
    EXPECT_EQ(landing, engine::Vec2(120 - 36 + 15, 160));
    EXPECT_TRUE(maps()->GetJumpToTileDirection(body, 96, DIRECTION_RIGHT, landing));
    EXPECT_EQ(landing, engine::Vec2(156 + 36 - 15, 160));
    landing = kUnset;
    EXPECT_FALSE(maps()->GetJumpToTileDirection(body, 96, DIRECTION_NONE, landing));
    // The top at 160 is 60 above the feet, one more than the 59 allowed.
    EXPECT_FALSE(maps()->GetJumpToTileDirection(body, 59, DIRECTION_LEFT, landing));
    // The left edge sits at 300, exactly where the platform ends, which no longer counts as under
    // it.
    EXPECT_FALSE(maps()->GetJumpToTileDirection(engine::Rect(300, 100, 36, 45), 96, DIRECTION_LEFT, landing));
    // Facing right the right edge must lie strictly inside.
    EXPECT_FALSE(maps()->GetJumpToTileDirection(engine::Rect(64, 100, 36, 45), 96, DIRECTION_RIGHT, landing));
    // Here the right edge is 65 + 36 = 101, one unit past the platform's start at 100, whereas 64
    // gives exactly 100 and fails. The left edge is still outside the platform, so facing right
    // the right edge alone matters.
    EXPECT_TRUE(maps()->GetJumpToTileDirection(engine::Rect(65, 100, 36, 45), 96, DIRECTION_RIGHT, landing));
    EXPECT_EQ(landing, engine::Vec2(101 + 36 - 15, 160));
}

}  // namespace
