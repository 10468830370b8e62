/*
 * Keeps the game's running state and passes changes on to the managers that show, play or save
 * them. Lives reach the sound and font managers; the mute setting reaches the sound manager and
 * the save data. Orientation lives in the global that the helper functions also read, and the
 * size, ratio and scale queries are worked out afresh on each call.
 */
#include "core/GameManager.h"

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/FontManager.h"
#include "core/GameHelper.h"
#include "core/Log.h"
#include "core/OFManager.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "engine/Log.h"
#include "map/MapManager.h"

namespace {

bool IsSceneId(int scene) { return scene >= SCENE_LOADING && scene <= SCENE_GAME; }

}  // namespace

void CGameManager::CreateScene(enSceneState scene) {
    if (!IsSceneId(scene)) return;
    CSingleton<CLog>::GetSingleton()->Log("## %s -- CurScene [ %d ] NewScene [ %d ]", "CreateScene", m_eSceneState,
                                          scene);
    // Stored before the scene manager runs, so code reached from there already sees the new state.
    m_eSceneState = scene;
    CSingleton<CSceneManager>::GetSingleton()->CreateScene(scene);
}

void CGameManager::NextScene() {
    // State 6 wraps to 1; otherwise 2 leads to 3, and so on. A number IsSceneId rejects leaves the
    // state unchanged.
    const int next = m_eSceneState == 6 ? 1 : m_eSceneState + 1;
    engine::engineLog("## NextScene -- CurScene [ %d ] NewScene [ %d ]", m_eSceneState, next);
    if (!IsSceneId(next)) return;
    m_eSceneState = static_cast<enSceneState>(next);
    CSingleton<CSceneManager>::GetSingleton()->CreateScene(m_eSceneState);
}

void CGameManager::SetSnowEvent(bool event) {
    m_bSnowEvent = event;
    CSingleton<CMapManager>::GetSingleton()->SetVisibleColorMap(event);
}

// The range test guards the array: a letter outside it reads as not collected, and the setter
// ignores it.
bool CGameManager::GetSnowAlphabet(enAlphabet letter) const {
    return letter >= 0 && letter < kLetterCount && m_bSnowAlphabet[letter];
}

void CGameManager::SetSnowAlphabet(enAlphabet letter, bool collected) {
    if (letter >= 0 && letter < kLetterCount) m_bSnowAlphabet[letter] = collected;
}

bool CGameManager::GetItem(enItemType item) const { return item >= 0 && item < kItemCount && m_bItem[item]; }

void CGameManager::SetItem(enItemType item, bool picked) {
    if (item >= 0 && item < kItemCount) m_bItem[item] = picked;
}

bool CGameManager::GetPowerItem(int index) const {
    return index >= 0 && index < kPowerItemCount && m_bPowerItem[index];
}

void CGameManager::SetPowerItem(int index, bool picked) {
    if (index >= 0 && index < kPowerItemCount) m_bPowerItem[index] = picked;
}

// The sum stops at the int limit. From 99,990 points, adding 9 gives 99,999 and no life; adding 10
// gives 100,000 and one.
void CGameManager::AddScore(int points) {
    m_nScore = SaturatingAdd(m_nScore, points);
    // One extra life per game scene, for passing 99,999 points.
    if (!m_bScoreBouns && m_nScore > 99999) {
        AddPlayerLife(1);
        m_bScoreBouns = true;
    }
    AddStageScore(points);
}

void CGameManager::AddStageScore(int points) { m_nStageScore = SaturatingAdd(m_nStageScore, points); }

// From 8 lives, adding 1 gives 9 with the sound; from 9, the sum 10 is cut back to 9 silently.
void CGameManager::AddPlayerLife(int lives) {
    int total = m_nPlayerLife + lives;
    if (total > 9) total = 9;
    else CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_LIFE_UP);
    m_nPlayerLife = total;
    CSingleton<CFontManager>::GetSingleton()->updateFont(m_nPlayerLife, FONT_LIFE);
}

void CGameManager::SetSoundMute(int mute) {
    CSoundManager* sound = CSingleton<CSoundManager>::GetSingleton();
    if (mute == 0 || mute == 1) {
        const float volume = mute == 0 ? 1.0f : 0.0f;
        sound->setBackgroundMusicVolume(volume);
        sound->setEffectsVolume(volume);
    }
    m_nSoundMute = mute;
    CSingleton<CDBManager>::GetSingleton()->SetSaveData(SAVE_SLOT_SOUND_MUTE, mute);
}

enScreenOrientation CGameManager::GetGameDeviceOrientation() const {
    return static_cast<enScreenOrientation>(g_nScreenOrientation);
}

void CGameManager::SetGameDeviceOrientation(enScreenOrientation orientation) {
    // Set before the resize, so a size or scale query made during it uses the new orientation.
    g_nScreenOrientation = orientation;
    ApplyDeviceOrientation(orientation);
    CSingleton<COFManager>::GetSingleton()->CallUpdateDashboardOrientation(orientation);
}

engine::Size CGameManager::GetGameWinSize() const { return GetDirector()->winSize(); }

engine::Size CGameManager::GetGameViewSize() const { return ViewSizeOf(GetGameDeviceOrientation()); }

float CGameManager::GetGameDeviceViewRatio() const { return ViewRatioOf(GetGameWinSize()); }

// Unlike the helper's query, an unknown orientation leaves the scale alone.
engine::Vec2 CGameManager::GetGameViewScale() const {
    // In a portrait window of 720 x 1280 the ratio 1.78 exceeds 1.5, so both factors are 720 / 640
    // = 1.125.
    return ViewScaleOf(GetGameDeviceOrientation(), GetGameWinSize(), engine::Vec2(1.0f, 1.0f));
}

void CGameManager::rotionView() {
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    // The cast gives null both when no scene runs and when the scene is of another type.
    if (scene == nullptr) return;
    if (CBasicLayer* view = scene->GetViewLayer()) view->rotionView();
    if (CBasicLayer* ui = scene->GetUILayer()) ui->rotionView();
    if (CBasicLayer* input = scene->GetInputLayer()) input->rotionView();
}
