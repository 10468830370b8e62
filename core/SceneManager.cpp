/*
 * Turns a scene id into a constructed, oriented and initialised scene and hands it to the
 * director. What a game scene loaded is dropped first, recognised by the id that scene registered
 * when it was entered.
 */
#include "core/SceneManager.h"

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameScene.h"
#include "core/HelpScene.h"
#include "core/LoadingScene.h"
#include "core/MenuScene.h"
#include "core/StageScene.h"
#include "data/DBManager.h"
#include "data/ResourceManager.h"
#include "engine/Texture.h"

void CSceneManager::CreateScene(enSceneState scene) {
    if (scene < SCENE_LOADING || scene > SCENE_GAME) return;
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    // A back-key press the scene being left has not acted on is dropped.
    game->SetAppEndAlert(false);
    // The scene being left is still the registered one here, since its successor registers only on
    // entering. Resources are dropped before the next scene is constructed, so nothing it loads is
    // thrown away.
    if (m_ePreSceneState == SCENE_GAME) {
        CSingleton<CResourceManager>::GetSingleton()->RemoveResource();
        engine::TextureCache::shared().removeAllTextures();
        GetDirector()->purgeCachedData();
    }

    // Each scene is oriented after construction and before Init, so its enter step lays
    // its layers out for the new orientation.
    CBasicScene* next = nullptr;
    switch (scene) {
        case SCENE_LOADING:
            next = new CLoadingScene();
            game->SetGameDeviceOrientation(ORIENTATION_PORTRAIT);
            break;
        case SCENE_MENU:
            next = new CMenuScene();
            game->SetGameDeviceOrientation(ORIENTATION_PORTRAIT);
            break;
        // The help scene sets no orientation and so keeps that of the scene it was opened from.
        case SCENE_HELP: next = new CHelpScene(); break;
        case SCENE_STAGE:
            next = new CStageScene();
            game->SetGameDeviceOrientation(ORIENTATION_PORTRAIT);
            break;
        case SCENE_GAME: {
            GetDirector()->purgeCachedData();
            next = new CGameScene();
            const bool landscape = CSingleton<CDBManager>::GetSingleton()->GetSaveData(SAVE_SLOT_LANDSCAPE) != 0;
            game->SetGameDeviceOrientation(landscape ? ORIENTATION_LANDSCAPE_LEFT : ORIENTATION_PORTRAIT);
            break;
        }
        default: return;
    }

    next->Init();
    // The flag turns true with the first scene and routes later calls to replaceScene.
    if (!game->GetAppFirst()) {
        GetDirector()->runWithScene(next);
        game->SetAppFirst(true);
    } else {
        GetDirector()->replaceScene(next);
    }
    // Gives up the reference that new created; from here the director's hold keeps the scene
    // alive.
    next->release();
}
