/*
 * Defines the enums and the one record of state that scenes, layers and the game loop share
 * instead of passing values to each other. The inline setters only store a value, so a flag has no
 * effect until some code polls it: a raised game-over flag waits for CGameScene's next check.
 * Successive scenes use the same object, so values carry over, and scenes reset on entry what they
 * depend on, such as the level or the game-over flag.
 */
#pragma once

#include <cstdint>

#include "core/Singleton.h"
#include "engine/Geometry.h"

enum enSceneState : int32_t {
    SCENE_NONE = 0,
    SCENE_LOADING = 1,
    SCENE_MENU = 2,
    SCENE_HELP = 3,
    SCENE_STAGE = 4,
    SCENE_GAME = 5,
};

// Not ordered by hardness: easy is 2, normal 1.
enum enLevelDifficulty : int32_t {
    // The value is no index into the save slots: GetDifficultySlotOffset puts easy first, so level
    // 7 on hard keeps its best score in slot 2 * 50 + 7 = 107.
    DIFFICULTY_NORMAL = 1,
    DIFFICULTY_EASY = 2,
    DIFFICULTY_HARD = 3,
};

enum enGameMode : int32_t {
    GAME_MODE_STAGE = 0,
    GAME_MODE_ONE_COIN = 1,
};

enum enStageMode : int32_t {
    STAGE_MODE_NORMAL = 0,
    STAGE_MODE_BOSS = 1,
};

enum enAlphabet : int32_t {
    ALPHABET_S = 0,
    ALPHABET_N = 1,
    ALPHABET_O = 2,
    ALPHABET_W = 3,
};

// kItemCount must stay one above the last value here: ITEM_SNOW is 17, the count 18.
enum enItemType : int32_t {
    ITEM_RANDOM = 0,
    ITEM_POWER = 1,
    ITEM_RANGE = 2,
    ITEM_SPEED = 3,
    ITEM_SUPER = 4,
    ITEM_P100 = 5,
    ITEM_P200 = 6,
    ITEM_P300 = 7,
    ITEM_P400 = 8,
    ITEM_P600 = 9,
    ITEM_P800 = 10,
    ITEM_P1000 = 11,
    ITEM_P1200 = 12,
    ITEM_P1500 = 13,
    ITEM_P2000 = 14,
    ITEM_SUMO = 15,
    ITEM_P10000 = 16,
    ITEM_SNOW = 17,
};

// Zero is REMOVE_ALL, so a zeroed tag would not mean "nothing"; REMOVE_NONE is 4 and has to be set
// by name.
enum enRemoveTag : int32_t {
    REMOVE_ALL = 0,
    REMOVE_ALL_BUT_PLAYER = 1,
    REMOVE_BOSS_DEFEATED = 2,
    REMOVE_BOSS_STAGE_CLEAR = 3,
    REMOVE_NONE = 4,
};

// The Java activity counts from one: ORIENTATION_LANDSCAPE_LEFT, 2 here, is 3 for
// setScreenOrientation.
enum enScreenOrientation : int32_t {
    ORIENTATION_PORTRAIT = 0,
    ORIENTATION_PORTRAIT_UPSIDE_DOWN = 1,
    ORIENTATION_LANDSCAPE_LEFT = 2,
    ORIENTATION_LANDSCAPE_RIGHT = 3,
};

// The one record of global game state, and the answers about the screen.
class CGameManager : public CSingleton<CGameManager> {
public:
    static constexpr int kLetterCount = 4;
    static constexpr int kItemCount = 18;
    static constexpr int kPowerItemCount = 3;

    CGameManager() = default;
    ~CGameManager() = default;

    enSceneState GetSceneState() const { return m_eSceneState; }
    // Scenes ask for their successor here. CGameScene goes round it when the ending is over, which
    // leaves the recorded scene id as it was.
    void CreateScene(enSceneState scene);
    void NextScene();

    bool GetAppFirst() const { return m_bAppFirst; }
    void SetAppFirst(bool first) { m_bAppFirst = first; }
    // While set, CGameScene's loop returns before the stage time, objects, collisions and map
    // step, so the world stands still but the back key is still answered.
    bool GetPause() const { return m_bPause; }
    void SetPause(bool pause) { m_bPause = pause; }
    // Counted from zero, 0-49, and stored unchecked: 39 is world 39 / 10 + 1 = 4, stage 39 % 10 +
    // 1 = 10, a boss level.
    int GetCurrentLevel() const { return m_nCurrentLevel; }
    void SetCurrentLevel(int level) { m_nCurrentLevel = level; }
    enLevelDifficulty GetLeveLDifficulty() const { return m_eLevelDifficulty; }
    void SetLeveLDifficulty(enLevelDifficulty difficulty) { m_eLevelDifficulty = difficulty; }
    bool GetDebug() const { return m_bDebug; }
    // Nothing in play sets it; tests and developers switch the collision outlines on.
    void SetDebug(bool on) { m_bDebug = on; }
    bool GetStateClear() const { return m_bStateClear; }
    void SetStateClear(bool clear) { m_bStateClear = clear; }
    bool GetCheat() const { return m_bCheat; }
    void SetCheat(bool cheat) { m_bCheat = cheat; }
    enGameMode GetGameMode() const { return m_eGameMode; }
    void SetGameMode(enGameMode mode) { m_eGameMode = mode; }
    enStageMode GetStageMode() const { return m_eStageMode; }
    void SetStageMode(enStageMode mode) { m_eStageMode = mode; }
    // A request, not the teardown itself: CGameScene reads it after the frame's world steps,
    // empties the stage and clears it.
    bool GetGameOver() const { return m_bGameOver; }
    void SetGameOver(bool over) { m_bGameOver = over; }
    // True means the next game over starts the continue countdown. CGameScene clears it at that
    // point, so a game over that finds it false calls EndCount instead.
    bool GetGameCounter() const { return m_bGameCounter; }
    void SetGameCounter(bool counter) { m_bGameCounter = counter; }
    bool GetPumpkin() const { return m_bPumpkin; }
    void SetPumpkin(bool pumpkin) { m_bPumpkin = pumpkin; }
    bool GetSnowEvent() const { return m_bSnowEvent; }
    void SetSnowEvent(bool event);
    // Holds the game loop still just as the pause flag does.
    bool GetSnowBounsEvent() const { return m_bSnowBounsEvent; }
    void SetSnowBounsEvent(bool event) { m_bSnowBounsEvent = event; }
    // Letters, items and power items outside their ranges read false and store nothing.
    bool GetSnowAlphabet(enAlphabet letter) const;
    void SetSnowAlphabet(enAlphabet letter, bool collected);

    int GetScore() const { return m_nScore; }
    void ScoreReset() { m_nScore = 0; }
    void AddScore(int points);
    int GetStageScore() const { return m_nStageScore; }
    void StageScoreReset() { m_nStageScore = 0; }
    void AddStageScore(int points);
    void SetScoreBouns(bool given) { m_bScoreBouns = given; }
    int GetPushCount() const { return m_nPushCount; }
    void AddPushCount() { ++m_nPushCount; }
    void PushCountReset() { m_nPushCount = 0; }
    int GetPlayerLife() const { return m_nPlayerLife; }
    void SetPlayerLife(int lives) { m_nPlayerLife = lives; }
    void AddPlayerLife(int lives);
    int GetStageDead() const { return m_nStageDead; }
    void AddStageDead(int count) { m_nStageDead += count; }
    void StageDeadReset() { m_nStageDead = 0; }
    // Played seconds, not clock time: halted frames add nothing, and CGameScene adds at most 0.05
    // for a long frame.
    float GetStageTime() const { return m_fStageTime; }
    void AddStageTime(float seconds) { m_fStageTime += seconds; }
    void StageTimeReset() { m_fStageTime = 0.0f; }
    enRemoveTag GetRemoveTag() const { return m_eRemoveTag; }
    void SetRemoveTag(enRemoveTag tag) { m_eRemoveTag = tag; }
    int GetSoundMute() const { return m_nSoundMute; }
    void SetSoundMute(int mute);
    bool GetItem(enItemType item) const;
    void SetItem(enItemType item, bool picked);
    // A plain index 0-2, not an enItemType: ITEM_SPEED, which is 3, would already be out of range.
    bool GetPowerItem(int index) const;
    void SetPowerItem(int index, bool picked);
    bool GetAppStart() const { return m_bAppStart; }
    void SetAppStart(bool start) { m_bAppStart = start; }
    void SetAppEnd(bool end) { m_bAppEnd = end; }
    // The back key's request, answered by the scene that is running: the game shows its pause,
    // help fades to the title, the menu asks the activity to end the app. Each clears it after
    // answering, and leaves it raised during a fade so that it is answered once the fade is over.
    bool GetAppEndAlert() const { return m_bAppEndAlert; }
    void SetAppEndAlert(bool alert) { m_bAppEndAlert = alert; }
    void SetBtnAppEnd(int /*value*/) {}

    enScreenOrientation GetGameDeviceOrientation() const;
    void SetGameDeviceOrientation(enScreenOrientation orientation);
    engine::Size GetGameWinSize() const;
    engine::Size GetGameViewSize() const;
    float GetGameDeviceViewRatio() const;
    engine::Vec2 GetGameViewScale() const;
    // Lays the running scene's view, interface and input layers out again.
    void rotionView();

private:
    enSceneState m_eSceneState = SCENE_LOADING;
    bool m_bAppFirst = false;
    bool m_bPause = false;
    int m_nCurrentLevel = 0;
    enLevelDifficulty m_eLevelDifficulty = DIFFICULTY_EASY;
    bool m_bDebug = false;
    bool m_bStateClear = false;
    bool m_bCheat = false;
    enGameMode m_eGameMode = GAME_MODE_STAGE;
    enStageMode m_eStageMode = STAGE_MODE_NORMAL;
    bool m_bGameOver = false;
    bool m_bGameCounter = true;
    bool m_bPumpkin = false;
    bool m_bSnowEvent = false;
    bool m_bSnowBounsEvent = false;
    bool m_bSnowAlphabet[kLetterCount] = {};
    int m_nScore = 0;
    int m_nStageScore = 0;
    bool m_bScoreBouns = false;
    int m_nPushCount = 0;
    int m_nPlayerLife = 0;
    int m_nStageDead = 0;
    float m_fStageTime = 0.0f;
    enRemoveTag m_eRemoveTag = REMOVE_NONE;
    int m_nSoundMute = 1;
    bool m_bItem[kItemCount] = {};
    bool m_bPowerItem[kPowerItemCount] = {};
    bool m_bAppStart = false;
    bool m_bAppEnd = false;
    bool m_bAppEndAlert = false;
};
