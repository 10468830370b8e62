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

    AddLayer<CMainViewLayer>(m_pViewLayer, 1, TAG_VIEW_LAYER);
    AddLayer<CMainUILayer>(m_pUILayer, 2, TAG_UI_LAYER);
    AddLayer<CBasicInputLayer>(m_pInputLayer, 3, TAG_INPUT_LAYER);
    AddFadeCover();
    SetSceneFade(SCENE_FADE_IN);
    schedule(selector(&CMenuScene::SceneProcess));
    CSingleton<CSceneManager>::GetSingleton()->SetPreSceneState(SCENE_MENU);

    RestoreSavedDifficulty();

    CSingleton<CSoundManager>::GetSingleton()->playBGM(BGM_MAIN, true, true);
    CSingleton<COFManager>::GetSingleton()->CallAddOpenFeint();
}

void CMenuScene::onLeave() {
    unschedule(selector(&CMenuScene::SceneProcess));
    engine::Node::onLeave();
}

void CMenuScene::SceneProcess(float dt) {
    CBasicScene::SceneProcess(dt);
    if (m_eSceneFade != SCENE_FADE_NONE) return;
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    if (game->GetAppEndAlert()) {
        AppEnd();
        game->SetAppEndAlert(false);
    }
}
