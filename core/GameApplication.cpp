/*
 * Brings the game up, suspends and resumes it with the app, and tears it down. Launch prepares the
 * director, then sets the orientation, opens the databases, requests the loading scene and lastly
 * applies the saved mute setting. The background and foreground hooks form a pair around animation
 * and music. Destruction releases the managers before the audio engine ends.
 */
#include "core/GameApplication.h"

#include <cstdlib>
#include <ctime>

#include "core/FontManager.h"
#include "core/GameManager.h"
#include "core/LoadingScene.h"
#include "core/Log.h"
#include "core/OFManager.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "data/ResourceManager.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/View.h"
#include "map/MapManager.h"
#include "world/CollisionManager.h"
#include "world/ObjectManager.h"

CGameApplication::~CGameApplication() {
    DestroyManagers();
    engine::Audio::shared().end();
}

void CGameApplication::DestroyManagers() {
    CSingleton<CGameManager>::DestroySingleton();
    CSingleton<CSceneManager>::DestroySingleton();
    CSingleton<CMapManager>::DestroySingleton();
    CSingleton<CObjectManager>::DestroySingleton();
    CSingleton<CCollisionManager>::DestroySingleton();
    CSingleton<CResourceManager>::DestroySingleton();
    CSingleton<CDBManager>::DestroySingleton();
    CSingleton<CSoundManager>::DestroySingleton();
    CSingleton<CFontManager>::DestroySingleton();
    CSingleton<CLog>::DestroySingleton();
    CSingleton<COFManager>::DestroySingleton();
}

bool CGameApplication::launch() {
    engine::Director& director = engine::Director::shared();
    // The view must be set before SetGameDeviceOrientation below, which reads the window size and
    // resizes the view through the director.
    director.setView(&engine::View::shared());
    director.setDisplayStats(false);
    // Seconds per frame, about 0.0167; the floating literal matters, as integer 1 / 60 would give
    // 0.
    director.setAnimationInterval(1.0 / 60);

    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetGameDeviceOrientation(ORIENTATION_PORTRAIT);
    game->SetAppStart(false);
    game->SetAppEnd(false);
    game->SetAppEndAlert(false);

    CDBManager* db = CSingleton<CDBManager>::GetSingleton();
    db->LoadGameDatabases();

    // The director enters the loading scene on its next frame, after every step below; a
    // launch after an earlier run in this process leads from it to the title all the same.
    CLoadingScene::ForgetStart();
    game->CreateScene(SCENE_LOADING);
    CSingleton<CLog>::GetSingleton()->SetShowDlg(true);
    srand48(static_cast<long>(std::time(nullptr)));

    db->LoadData(DATA_KEY_ALL);
    // Must follow LoadData, because SetSoundMute writes the value it is given back to the same
    // save slot.
    game->SetSoundMute(db->GetSaveData(SAVE_SLOT_SOUND_MUTE));
    return true;
}

// The pause flag is left alone, so enterForeground can still tell a player's pause from a mere app
// switch.
void CGameApplication::enterBackground() {
    engine::Director::shared().stopAnimation();
    engine::Audio::shared().pauseMusic();
}

void CGameApplication::enterForeground() {
    engine::Director::shared().startAnimation();
    // The pause menu keeps its silence until the player resumes.
    if (!CSingleton<CGameManager>::GetSingleton()->GetPause()) engine::Audio::shared().resumeMusic();
}
