/*
 * Runs the stage selection as a two-step screen, world map and level pages, with the select mode
 * deciding what the back key does. Entering picks the mode, builds the layers and starts the fade
 * and music; each frame then looks for a pending back press. Mode and difficulty changes are
 * stored first and then pushed to both layers.
 */
#include "core/StageScene.h"

#include "core/BasicInputLayer.h"
#include "core/GameHelper.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "menus/StageUILayer.h"
#include "menus/StageViewLayer.h"

void CStageScene::onEnter() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    // Back from a stage-mode run: straight to the level pages.
    const bool fromStageRun = CSingleton<CSceneManager>::GetSingleton()->GetPreSceneState() == SCENE_GAME &&
                              game->GetGameMode() == GAME_MODE_STAGE;
    // Must be settled before StartSceneProcess registers SCENE_STAGE, which would hide that a game
    // scene came before.
    m_eSelectMode = fromStageRun ? SELECT_MODE_LEVEL : SELECT_MODE_WORLD;

    engine::Node::onEnter();
    FitToWindow();
    // The layers read the previous scene as they are built, before this scene registers.
    AddSceneLayers<CStageViewLayer, CStageUILayer, CBasicInputLayer>(0, 0, 0);
    FadeInFromCover();
    StartSceneProcess(SCENE_STAGE);
    PlayMusicOfDifficulty(game->GetLeveLDifficulty());
}

void CStageScene::onLeave() { LeaveScene(); }

void CStageScene::SceneProcess(float dt) {
    CBasicScene::SceneProcess(dt);
    // A back press during a fade is not lost: the flag stays set and is handled once the fade is
    // over.
    if (m_eSceneFade != SCENE_FADE_NONE) return;
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    if (!game->GetAppEndAlert()) return;
    if (m_eSelectMode == SELECT_MODE_WORLD) {
        if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene()))
            scene->SetSceneFade(SCENE_FADE_OUT, &CStageScene::gotoMain);
    } else if (m_eSelectMode == SELECT_MODE_LEVEL) {
        // From the level pages the back key only returns to the world map; a second press is
        // needed to leave for the title.
        SetSelectMode(SELECT_MODE_WORLD);
    }
    game->SetAppEndAlert(false);
}

void CStageScene::gotoMain() { CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_MENU); }

void CStageScene::SetSelectMode(enSelectMode mode) {
    if (mode == m_eSelectMode) return;
    m_eSelectMode = mode;
    if (auto* view = dynamic_cast<CStageViewLayer*>(m_pViewLayer)) view->ChangeSelectMode();
    if (auto* ui = dynamic_cast<CStageUILayer*>(m_pUILayer)) ui->ChangeSelectMode();
}

void CStageScene::ChangeLevelDifficulty(enLevelDifficulty difficulty) {
    // Stored before the layers refresh, because their ChangeLevelDifficulty calls carry no
    // argument.
    CSingleton<CGameManager>::GetSingleton()->SetLeveLDifficulty(difficulty);
    PlayMusicOfDifficulty(difficulty);
    if (auto* view = dynamic_cast<CStageViewLayer*>(m_pViewLayer)) view->ChangeLevelDifficulty();
    if (auto* ui = dynamic_cast<CStageUILayer*>(m_pUILayer)) ui->ChangeLevelDifficulty();
}

void CStageScene::PlayMusicOfDifficulty(enLevelDifficulty difficulty) {
    // Easy and normal share BGM_MAIN, and playBGM ignores the id already playing, so switching
    // between those two does not interrupt the music.
    CSingleton<CSoundManager>::GetSingleton()->playBGM(difficulty == DIFFICULTY_HARD ? BGM_MAIN_HARD : BGM_MAIN, true,
                                                       true);
}
