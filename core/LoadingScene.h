#pragma once

#include "core/BasicScene.h"

// The first scene of each launch: shows the maker's logo, preloads the music, effects and
// stage-selection pictures in its first frame, then asks for the title. Asked for again after
// that in the same launch, it leads to the game scene instead.
class CLoadingScene : public CBasicScene {
public:
    CLoadingScene() = default;
    ~CLoadingScene() override = default;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}
    void SceneStart() override;
    void SceneProcess(float dt) override;

    // A new launch: its loading scene leads to the title again.
    static void ForgetStart();
};
