#pragma once

#include "core/BasicUILayer.h"
#include "core/LevelRules.h"
#include "engine/Geometry.h"

class CAnimationSprite;

namespace engine {
class Menu;
class MenuItemToggle;
class Ref;
}  // namespace engine

// The stage selection's menu layer: the difficulty toggles and the back button, the world
// hotspots over the map, a strip of five pages of ten level buttons with their locks, stars
// and one-kill badges, the page arrows, the page header and the page score. On the level
// pages it takes the touches itself: the strip is dragged, snaps to a page and a tap on an
// open level starts it.
class CStageUILayer : public CBasicUILayer {
public:
    static constexpr int kSlotCount = 110;
    static constexpr int kPageCount = kWorldCount;
    static constexpr float kPageWidth = 640.0f;

    // Child tags (and z-orders).
    static constexpr int kTagDifficultyMenu = 0;
    static constexpr int kTagWorldMenu = 1;
    static constexpr int kTagLevelMenu = 2;
    static constexpr int kTagArrowMenu = 3;
    static constexpr int kTagPageScore = 9;
    // Items of the difficulty menu: the three toggles carry their index, then the back button.
    static constexpr int kTagBackItem = 3;
    // Items of the level menu: the levels 0-49, then the five page pictures.
    static constexpr int kTagFirstPagePicture = 51;
    // Animation sprite slots.
    static constexpr int kSlotWorldName = 1;
    static constexpr int kSlotFirstPageDot = 3;
    static constexpr int kSlotFirstStar = 10;
    static constexpr int kSlotFirstOneKill = 60;

    CStageUILayer() = default;
    ~CStageUILayer() override;

    void onEnter() override;
    void onLeave() override;
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;
    void Init() override {}

    // Shows the children of the running scene's select mode.
    void ChangeSelectMode();
    // Locks, stars, badges, hotspots, the Hard toggle and the page score for the game
    // state's difficulty.
    void ChangeLevelDifficulty();
    void UpdateScore();

    void btnDifficulty(engine::Ref* sender);
    void btnBack(engine::Ref* sender);
    void btnStageSelect(engine::Ref* sender);
    void btnLevelSelect(engine::Ref* sender);
    void btnGameStart(engine::Ref* sender);
    // Starts a level of 0-49 in stage mode; anything else starts nothing.
    void gotoLevelSelect(int level);
    static void gotoMenuScene();
    static void gotoGameScene();

    // Shows a page at once.
    void MoveTab(int page);
    // The world name, page dots and page score of a page.
    void SetTabBar(int page);
    // The snap of the strip toward the target page.
    void Update(float dt);

    int GetPage() const { return m_nPage; }
    int GetTargetPage() const { return m_nTargetPage; }
    bool IsSnapping() const { return m_bSnap; }
    CAnimationSprite* GetSlot(int slot) const {
        return slot >= 0 && slot < kSlotCount ? m_pAnimationSprite[slot] : nullptr;
    }

private:
    void AddDefaultTag();
    void AddStageTag();
    void AddLevelTag();
    void AddSideTag();
    void AddAnimationSprite();
    void AddBtnAnimationSprite();

    engine::Menu* GetMenu(int tag) const;
    engine::MenuItemToggle* GetLevelButton(int level) const;
    void RefreshLevelButtons(int ratingBase);
    void RefreshHotspots(enLevelDifficulty difficulty);
    void RefreshHardToggle();
    // A touch's position in window points, its y measured from the bottom of the design area.
    static engine::Vec2 TouchPoint(const engine::TouchSet& touches);
    void EndDrag();
    void StartTappedLevel();

    engine::Vec2 m_ptTouch;
    CAnimationSprite* m_pAnimationSprite[kSlotCount] = {};
    bool m_bSnap = false;
    float m_fSnapSpeed = 1200.0f;
    int m_nPage = 0;
    int m_nTargetPage = 0;
    float m_fDragSum = 0.0f;
};
