#pragma once

#include "core/BasicUILayer.h"
#include "core/LevelRules.h"
#include "engine/Geometry.h"

class CAnimationSprite;

namespace engine {
class Ref;
}

// The stage selection's menu layer: difficulty switches, the world hotspots, five pages of
// ten level buttons, the side arrows and the page score.
class CStageUILayer : public CBasicUILayer {
public:
    static constexpr int kSlotCount = 110;
    static constexpr int kPageCount = kWorldCount;
    static constexpr float kPageWidth = 640.0f;

    // Child tags.
    static constexpr int kTagDifficulty = 0;
    static constexpr int kTagWorlds = 1;
    static constexpr int kTagPages = 2;
    static constexpr int kTagArrows = 3;
    static constexpr int kTagPageScore = 9;

    CStageUILayer() = default;
    ~CStageUILayer() override;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}

    // Shows the children of the running scene's select mode.
    void ChangeSelectMode();
    // Refreshes the layer from the game state's difficulty and the stored ratings.
    void ChangeLevelDifficulty();
    void Update(float dt);

    void btnDifficulty(engine::Ref* sender);
    void btnWorld(engine::Ref* sender);
    void btnLevel(engine::Ref* sender);
    void btnBack(engine::Ref* sender);
    static void gotoMain();
    static void gotoGameScene();

    int GetCurrentPage() const { return m_nCurrentPage; }

private:
    void MoveToPage(int page);
    void SetSpritesVisible(bool visible);

    CAnimationSprite* m_pAnimationSprite[kSlotCount] = {};
    engine::Vec2 m_ptLastTouch;
    int m_nCurrentPage = 0;
    int m_nTargetPage = 0;
    float m_fDragSum = 0.0f;
    bool m_bSnap = false;
    float m_fSnapSpeed = 1200.0f;
};
