/*
 * Puts up the logo layers, then loads the resource cache and picks the next scene by whether a
 * loading scene has already started in this launch.
 */
#include "core/LoadingScene.h"

#include "core/BasicInputLayer.h"
#include "core/BasicUILayer.h"
#include "core/GameManager.h"
#include "core/SceneManager.h"
#include "data/ResourceManager.h"
#include "menus/LodingViewLayer.h"

namespace {

// Set once a loading scene has started; cleared by each launch.
bool s_bStartedOnce = false;

}  // namespace

void CLoadingScene::onEnter() {
    engine::Node::onEnter();
    FitToWindow();
    CSingleton<CGameManager>::GetSingleton()->SetCurrentLevel(0);

    AddSceneLayers<CLodingViewLayer, CBasicUILayer, CBasicInputLayer>(0, 0, 0);
    StartSceneProcess(SCENE_LOADING);
}

void CLoadingScene::onLeave() { LeaveScene(); }

void CLoadingScene::SceneStart() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    if (!s_bStartedOnce) game->SetAppStart(false);
    CSingleton<CResourceManager>::GetSingleton()->LoadResourceCache();
    // The flag is read before it is set below: the first pass gives SCENE_MENU, later ones
    // SCENE_GAME until ForgetStart clears it.
    game->CreateScene(s_bStartedOnce ? SCENE_GAME : SCENE_MENU);
    s_bStartedOnce = true;
}

void CLoadingScene::SceneProcess(float dt) { CBasicScene::SceneProcess(dt); }

void CLoadingScene::ForgetStart() { s_bStartedOnce = false; }
