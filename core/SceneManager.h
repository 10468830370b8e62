#pragma once

#include "core/GameManager.h"
#include "core/Singleton.h"

// Builds the scene for a scene id and hands it to the director: the first scene of the
// process is run, every later one replaces the running scene at the next frame.
class CSceneManager : public CSingleton<CSceneManager> {
public:
    CSceneManager() = default;
    ~CSceneManager() = default;

    // An id outside SCENE_LOADING..SCENE_GAME does nothing.
    void CreateScene(enSceneState scene);
    // The id the scene entered last registered; while a scene runs, that scene's id.
    void SetPreSceneState(enSceneState scene) { m_ePreSceneState = scene; }
    enSceneState GetPreSceneState() const { return m_ePreSceneState; }

private:
    enSceneState m_ePreSceneState = SCENE_NONE;
};
