#pragma once

#include "core/BasicScene.h"

// The help pictures with a back button; the back key fades back to the title. The title's
// music plays on.
class CHelpScene : public CBasicScene {
public:
    CHelpScene() = default;
    ~CHelpScene() override = default;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}
    void SceneProcess(float dt) override;
    // The end of the back key's fade-out.
    static void gotoMain();
};
