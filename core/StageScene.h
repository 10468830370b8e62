#pragma once

#include <cstdint>

#include "core/BasicScene.h"
#include "core/GameManager.h"

enum enSelectMode : int32_t {
    SELECT_MODE_NONE = 0,   // before the scene is entered
    SELECT_MODE_WORLD = 1,  // the world map
    SELECT_MODE_LEVEL = 2,  // the level pages
};

// The stage selection: the scene holds the select mode, picks the music by difficulty and
// handles the back key; its view and menu layers draw and take the touches.
class CStageScene : public CBasicScene {
public:
    CStageScene() = default;
    ~CStageScene() override = default;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}
    void SceneProcess(float dt) override;
    static void gotoMain();

    enSelectMode GetSelectmode() const { return m_eSelectMode; }
    // Refreshes both layers, view layer first; the mode already current refreshes nothing.
    void SetSelectMode(enSelectMode mode);
    // Always refreshes both layers, also with the difficulty already current.
    void ChangeLevelDifficulty(enLevelDifficulty difficulty);

private:
    static void PlayMusicOfDifficulty(enLevelDifficulty difficulty);

    enSelectMode m_eSelectMode = SELECT_MODE_NONE;
};
