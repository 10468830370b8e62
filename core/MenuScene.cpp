/*
 * Sets up the title with its layers, fade-in, music and saved difficulty, then each frame watches
 * for the back key, which here leaves the app.
 */
#include "core/MenuScene.h"

#include "core/BasicInputLayer.h"
#include "core/GameManager.h"
#include "core/JavaBridge.h"
#include "core/OFManager.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "menus/MainUILayer.h"
#include "menus/MainViewLayer.h"

void CMenuScene::onEnter() {
    engine::Node::onEnter();
    FitToWindow();
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetCurrentLevel(0);

    AddSceneLayers<CMainViewLayer, CMainUILayer, CBasicInputLayer>(1, 2, 3);
    FadeInFromCover();
    StartSceneProcess(SCENE_MENU);

    RestoreSavedDifficulty();

    CSingleton<CSoundManager>::GetSingleton()->playBGM(BGM_MAIN, true, true);
    CSingleton<COFManager>::GetSingleton()->CallAddOpenFeint();
}

void CMenuScene::onLeave() { LeaveScene(); }

void CMenuScene::SceneProcess(float dt) {
    CBasicScene::SceneProcess(dt);
    // A back key pressed during the fade-in is answered once the fade has ended.
    if (m_eSceneFade != SCENE_FADE_NONE) return;
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    if (game->GetAppEndAlert()) {
        AppEnd();
        // Cleared at once, so one press asks the activity only once.
        game->SetAppEndAlert(false);
    }
}
