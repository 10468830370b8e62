#pragma once

#include "core/BasicScene.h"

// The title screen: fades in from black, restores the last run's difficulty, plays the
// title music and hands the back key to the Java activity.
class CMenuScene : public CBasicScene {
public:
    CMenuScene() = default;
    ~CMenuScene() override = default;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}
    void SceneProcess(float dt) override;
};
