#pragma once

#include "core/BasicScene.h"

// The first scene of the process: shows the maker's logo, preloads the music, effects and
// stage-selection pictures in its first frame, then asks for the title. Asked for again in
// the same process, it leads to the game scene instead.
class CLoadingScene : public CBasicScene {
public:
    CLoadingScene() = default;
    ~CLoadingScene() override = default;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}
    void SceneStart() override;
    void SceneProcess(float dt) override;
};
