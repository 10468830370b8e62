/*
 * Builds the three game layers, resets the flags a former game may have left, and then lets the
 * frame callback drive play. Each frame runs the base step, answers the back key and, unless
 * something holds the game, steps the world in a fixed order. Game over and the end of the ending
 * are handled after those steps, so their teardown never cuts into one. What the steps share lives
 * in the game, object and map singletons, not in the scene.
 */
#include "core/GameScene.h"

#include "core/FontManager.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "data/ResourceManager.h"
#include "ingame/GameUILayer.h"
#include "ingame/GameViewLayer.h"
#include "ingame/PadInputLayer.h"
#include "map/MapManager.h"
#include "world/CollisionManager.h"
#include "world/ObjectManager.h"

void CGameScene::onEnter() {
    engine::Node::onEnter();
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    // Centred on the window but not scaled: each layer lays itself out for the orientation.
    const engine::Size win = game->GetGameWinSize();
    setPosition(win.width / 2, win.height / 2);

    AddSceneLayers<CGameViewLayer, CGameUILayer, CPadInputLayer>(0, 0, 0);

    game->SetGameOver(false);
    game->SetScoreBouns(false);
    // The first game over of this scene offers the continue countdown.
    game->SetGameCounter(true);
    StartSceneProcess(SCENE_GAME);
}

void CGameScene::onLeave() { LeaveScene(); }

void CGameScene::SceneStart() {
    if (m_pViewLayer != nullptr) m_pViewLayer->LayerStart();
}

void CGameScene::LoadResource() {
    CSingleton<CResourceManager>::GetSingleton()->LoadResourceCache();
    // The stage starts only after the cache is loaded.
    if (auto* view = dynamic_cast<CGameViewLayer*>(m_pViewLayer)) view->StageStart();
}

void CGameScene::SceneProcess(float dt) {
    CBasicScene::SceneProcess(dt);
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();

    // The back key's pause is asked for even while the game stands still.
    if (m_eSceneFade == SCENE_FADE_NONE && game->GetAppEndAlert()) {
        if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) {
            if (auto* ui = dynamic_cast<CGameUILayer*>(scene->GetUILayer())) ui->ShowPause();
        }
        // Cleared even when no game interface was found to show the pause; otherwise the request
        // would come back every frame.
        game->SetAppEndAlert(false);
    }

    // The base step above has already had the full time. From here a 0.2 s frame plays as 0.05 s,
    // which limits how far one step can carry the world.
    if (dt > kMaxFrameTime) dt = kMaxFrameTime;
    // This also puts off the game-over check below until the hold ends.
    if (game->GetPause() || GetPopUpLayer() != nullptr || game->GetSnowBounsEvent()) return;

    game->AddStageTime(dt);
    CObjectManager* objects = CSingleton<CObjectManager>::GetSingleton();
    CMapManager* maps = CSingleton<CMapManager>::GetSingleton();
    bool endingOver = false;
    // The level scripts wait until the map has stopped moving. Only the last level, 49, can report
    // that the ending is over.
    if (!maps->GetMoveMap()) {
        if (game->GetCurrentLevel() == kGuardWaveLevel) objects->Map40StageProcess(dt);
        else if (IsLastLevel(game->GetCurrentLevel())) endingOver = objects->Map50StageProcess(dt);
    }
    objects->ObjectProcess(dt);
    // Comes after the object step, so collisions are tested on this frame's state.
    CSingleton<CCollisionManager>::GetSingleton()->CollisionProcess();
    maps->MapProcess(dt);
    CSingleton<CFontManager>::GetSingleton()->updateFont(game->GetScore(), FONT_SCORE);

    if (game->GetGameOver()) {
        objects->RemoveAllObject(REMOVE_ALL);
        CSingleton<CResourceManager>::GetSingleton()->RemoveResource();
        maps->RemoveAllMap();
        maps->RemoveAllMapTexture();
        CSingleton<CSoundManager>::GetSingleton()->stopBackgroundMusic(true);
        // Left set, it would repeat the whole teardown on the next frame.
        game->SetGameOver(false);
        if (auto* view = dynamic_cast<CGameViewLayer*>(m_pViewLayer)) {
            if (game->GetGameCounter()) {
                game->SetGameCounter(false);
                view->StartGameOver();
            } else {
                view->EndCount();
            }
        }
    }

    if (endingOver) {
        objects->RemoveAllObject(REMOVE_ALL);
        // Stops the loop so that no further frame plays on the emptied world.
        unschedule(selector(&CGameScene::SceneProcess));
        // Straight to the scene manager: the recorded scene id stays SCENE_GAME.
        CSingleton<CSceneManager>::GetSingleton()->CreateScene(SCENE_MENU);
    }
}
