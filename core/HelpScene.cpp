/*
 * Shows the help layers and waits for the back key, which starts a fade-out whose end calls
 * gotoMain and so asks for the title.
 */
#include "core/HelpScene.h"

#include "core/BasicInputLayer.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/SceneManager.h"
#include "menus/HelpUILayer.h"
#include "menus/HelpViewLayer.h"

void CHelpScene::onEnter() {
    engine::Node::onEnter();
    FitToWindow();
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetCurrentLevel(0);

    AddSceneLayers<CHelpViewLayer, CHelpUILayer, CBasicInputLayer>(1, 2, 3);
    FadeInFromCover();
    StartSceneProcess(SCENE_HELP);

    RestoreSavedDifficulty();
}

void CHelpScene::onLeave() { LeaveScene(); }

void CHelpScene::SceneProcess(float dt) {
    CBasicScene::SceneProcess(dt);
    // During a fade the request is left waiting, so a second press cannot restart the fade-out.
    if (m_eSceneFade != SCENE_FADE_NONE) return;
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    if (game->GetAppEndAlert()) {
        if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene()))
            scene->SetSceneFade(SCENE_FADE_OUT, &CHelpScene::gotoMain);
        game->SetAppEndAlert(false);
    }
}

// Static, so it relies on no scene instance when the fade calls it.
void CHelpScene::gotoMain() { CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_MENU); }
