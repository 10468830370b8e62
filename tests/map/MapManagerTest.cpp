#include <gtest/gtest.h>

#include "map/MapManager.h"
#include "tests/support/EngineFixture.h"

namespace {

class MapManagerTest : public testsupport::EngineTest {};

TEST_F(MapManagerTest, AFreshManagerIsNotScrollingAndRemovesNothingSafely) {
    CMapManager* maps = CMapManager::GetSingleton();
    EXPECT_FALSE(maps->GetMoveMap());
    maps->MapProcess(1.0f / 60);
    maps->RemoveAllMap();
    maps->RemoveAllMapTexture();
    maps->SetVisibleColorMap(true);
    EXPECT_FALSE(maps->GetMoveMap());
    CMapManager::DestroySingleton();
    EXPECT_EQ(engine::errorCount(), 0);
}

}  // namespace
