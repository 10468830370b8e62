#pragma once

#include "core/BasicScene.h"

// The scene in which the stages are played, and the game loop: once a frame it runs the
// stage scripts, the world objects, the collision pass and the stage-map step, keeps the
// score label current and turns a game over or the end of the ending into what follows.
class CGameScene : public CBasicScene {
public:
    // Longest frame the loop plays; a longer one counts as this.
    static constexpr float kMaxFrameTime = 0.05f;

    CGameScene() = default;
    ~CGameScene() override = default;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}
    void LoadResource() override;
    void SceneStart() override;
    void SceneProcess(float dt) override;
};
