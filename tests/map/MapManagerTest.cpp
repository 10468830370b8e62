#include <gtest/gtest.h>

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/GameManager.h"
#include "engine/Node.h"
#include "map/MapManager.h"
#include "tests/support/EngineFixture.h"

namespace {

class MapManagerTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        CMapManager::DestroySingleton();
        CGameManager::DestroySingleton();
        EngineTest::TearDown();
    }
};

TEST_F(MapManagerTest, AFreshManagerIsNotScrollingAndRemovesNothingSafely) {
    CMapManager* maps = CMapManager::GetSingleton();
    EXPECT_FALSE(maps->GetMoveMap());
    maps->MapProcess(1.0f / 60);
    maps->RemoveAllMap();
    maps->RemoveAllMapTexture();
    maps->SetVisibleColorMap(true);  // no running scene
    EXPECT_FALSE(maps->GetMoveMap());
    EXPECT_EQ(engine::errorCount(), 0);
}

TEST_F(MapManagerTest, ColourPictureOfTheCurrentLevelIsShownAndHidden) {
    CBasicScene* scene = new CBasicScene();
    CBasicLayer* view = new CBasicLayer();
    scene->addChild(view, 0, 1);
    view->release();
    engine::Node* colour17 = engine::Node::create();
    engine::Node* colour9 = engine::Node::create();
    engine::Node* picture17 = engine::Node::create();
    view->addChild(colour17, 0, CMapManager::TAG_COLOUR_PICTURE + 17);
    view->addChild(colour9, 0, CMapManager::TAG_COLOUR_PICTURE + 9);
    view->addChild(picture17, 0, CMapManager::TAG_STAGE_PICTURE + 17);
    colour17->setVisible(false);
    colour9->setVisible(false);
    runScene(scene);
    scene->release();

    CMapManager* maps = CMapManager::GetSingleton();
    CGameManager::GetSingleton()->SetCurrentLevel(17);
    maps->SetVisibleColorMap(true);
    EXPECT_TRUE(colour17->isVisible());
    EXPECT_FALSE(colour9->isVisible());
    EXPECT_TRUE(picture17->isVisible());
    maps->SetVisibleColorMap(false);
    EXPECT_FALSE(colour17->isVisible());
    EXPECT_TRUE(picture17->isVisible());

    CGameManager::GetSingleton()->SetCurrentLevel(2);  // no colour picture
    maps->SetVisibleColorMap(true);
    EXPECT_FALSE(colour17->isVisible());
    EXPECT_FALSE(colour9->isVisible());
}

}  // namespace
