// The fifty generated stage maps as the game loads them: map node, pictures, collision
// shapes the player and the enemies can use, and spawn records of each world's enemies.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "map/MapManager.h"
#include "map/TMXLayer.h"
#include "map/TMXTiledMap.h"
#include "tests/map/StageFixture.h"

using namespace stagetest;

namespace {

class GeneratedStageMapsTest : public StageTest {};

// Map enemies (monster types) each world may place.
std::set<int> WorldEnemies(int world) {
    // World numbers start at 1 and come from level / 10 + 1, so levels 0 to 49 give 1 to 5 and the
    // default case serves world 5. World 4 leaves out types 2 and 4, so the sets do not simply
    // grow from world to world.
    switch (world) {
        case 1: return {0, 1, 2};
        case 2: return {0, 1, 2, 3};
        case 3: return {0, 1, 2, 3, 4};
        case 4: return {0, 1, 3, 5};
        default: return {6, 7};
    }
}

// A missing key reads as -1, not 0. Type 0 and direction 0 are both valid, so a 0 here would let
// an incomplete record pass, while -1 is in none of the sets above and is no accepted direction.
int IntOf(const engine::Dictionary* d, const char* key) {
    const engine::String* s = engine::stringForKey(d, key);
    return s ? s->intValue() : -1;
}

TEST_F(GeneratedStageMapsTest, EveryLevelLoadsWithShapesPicturesAndSpawnRecords) {
    std::set<int> slopeKinds;
    int walls = 0, layered = 0;
    for (int level = 0; level < 50; ++level) {
        SCOPED_TRACE(level);
        // The maps and textures of the previous level go first, so everything found below was put
        // there by this AddMap call.
        maps()->RemoveAllMap();
        maps()->RemoveAllMapTexture();
        game()->SetCurrentLevel(level);
        maps()->AddMap(level);
        // The cast yields null both for a missing node and for a node of another type. The ASSERT
        // then ends the whole test, because the lines below dereference the map.
        auto* map = dynamic_cast<CTMXTiledMap*>(child(CMapManager::TAG_MAP_NODE + level));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getMapSize(), engine::Size(14, 14));
        EXPECT_EQ(map->getTileSize(), engine::Size(48, 48));
        ASSERT_NE(child(CMapManager::TAG_STAGE_PICTURE + level), nullptr);
        // The field and the sky above it, up to where the next map scrolls in.
        EXPECT_EQ(child(CMapManager::TAG_STAGE_PICTURE + level)->contentSize(), engine::Size(672, 720));
        const bool colour = std::set<int>{1, 9, 17, 19, 29, 30, 38, 39, 49}.count(level) > 0;
        EXPECT_EQ(child(CMapManager::TAG_COLOUR_PICTURE + level) != nullptr, colour);
        if (map->childrenCount() > 0) {
            ++layered;
            // Tile rows count from the top, so row 13 of 14 is the bottom row, the one that holds
            // the floor.
            auto* layer = dynamic_cast<CTMXLayer*>(map->getChildByTag(0));
            ASSERT_NE(layer, nullptr);
            EXPECT_NE(layer->tileGIDAt(engine::Vec2(0, 13)), 0u);  // the floor's first cell
        }

        // A floor under the start point, platforms within one jump of a surface below.
        const std::vector<sTileObjectInfo*> shapes = maps()->GetTileObjectInfo();
        ASSERT_FALSE(shapes.empty());
        std::vector<const sTileObjectInfo*> surfaces;
        for (const sTileObjectInfo* s : shapes) {
            // A shape with a top and a side flag counts both as a surface and as a wall. Slopes
            // never become surfaces, so a platform or spawn record cannot rely on one here.
            if (s->type == TILE_STATE_NONE && s->top) surfaces.push_back(s);
            if (s->type == TILE_STATE_NONE && (s->left || s->right)) ++walls;
            if (s->type != TILE_STATE_NONE) slopeKinds.insert(s->type);
        }
        // One single shape must have its top at 48 and span x from 192 or less to 324 or more. Two
        // shorter floors that meet inside that range would fail.
        EXPECT_TRUE(std::any_of(surfaces.begin(), surfaces.end(), [](const sTileObjectInfo* s) {
            return s->rect.origin.y + s->rect.size.height == 48 && s->rect.origin.x <= 192 &&
                   s->rect.origin.x + s->rect.size.width >= 324;
        }));
        for (const sTileObjectInfo* p : surfaces) {
            const float top = p->rect.origin.y + p->rect.size.height;
            // Surfaces at floor height or lower need no support, so the search below is for raised
            // platforms.
            if (top <= 48) continue;
            const bool reachable = std::any_of(surfaces.begin(), surfaces.end(), [&](const sTileObjectInfo* q) {
                const float below = q->rect.origin.y + q->rect.size.height;
                // The supporting surface must be strictly lower, by 96 at most, and the two must
                // overlap in x. Above a floor at 48, a platform top at 144 passes and one at 145
                // needs another platform between. Surfaces that merely touch at their ends do not
                // overlap.
                return below < top && top - below <= 96 && q->rect.origin.x < p->rect.origin.x + p->rect.size.width &&
                       p->rect.origin.x < q->rect.origin.x + q->rect.size.width;
            });
            EXPECT_TRUE(reachable) << "platform at " << p->rect.origin.x << "," << top;
        }

        // Spawn records stand on a surface; boss arenas have none.
        engine::Array* positions = maps()->GetTilePostions();
        ASSERT_NE(positions, nullptr);
        // Levels 9, 19, 29, 39 and 49 close their worlds as arenas, and the continue skips the
        // record checks for them.
        if (level % 10 == 9) {
            EXPECT_EQ(positions->count(), 0u);
            continue;
        }
        EXPECT_GE(positions->count(), 3u);
        const std::set<int> kinds = WorldEnemies(level / 10 + 1);
        for (engine::Ref* item : *positions) {
            auto* position = static_cast<engine::Dictionary*>(item);
            EXPECT_EQ(kinds.count(IntOf(position, "monsterType")), 1u) << IntOf(position, "monsterType");
            // Adding 24, half a tile, tests the middle of a tile that starts at x: a record at 96
            // is checked at 120. The y must equal a surface top exactly, so a record floating one
            // unit above it fails.
            const int x = IntOf(position, "x") + 24, y = IntOf(position, "y");
            EXPECT_TRUE(std::any_of(surfaces.begin(), surfaces.end(),
                                    [&](const sTileObjectInfo* s) {
                                        return s->rect.origin.y + s->rect.size.height == y && s->rect.origin.x < x &&
                                               x < s->rect.origin.x + s->rect.size.width;
                                    }))
                << x << "," << y;
            EXPECT_TRUE(IntOf(position, "directionType") == 0 || IntOf(position, "directionType") == 1);
        }
    }
    // Judged over all fifty levels together: both slope kinds occur somewhere and no third kind
    // does. A single level may have none.
    EXPECT_EQ(slopeKinds, (std::set<int>{1, 2}));
    EXPECT_GT(walls, 0);
    EXPECT_GT(layered, 0);
    EXPECT_LT(layered, 50);
}

}  // namespace
