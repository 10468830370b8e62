#pragma once

#include "core/BasicLayer.h"
#include "engine/Geometry.h"

class CAnimationSprite;

// The stage selection's world map: background, normal and hard map art, world covers,
// clear badges and the world marker, as animation sprites in fixed slots.
class CStageViewLayer : public CBasicLayer {
public:
    static constexpr int kSlotCount = 34;

    CStageViewLayer() = default;
    ~CStageViewLayer() override;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}

    // Shows the slots of the running scene's select mode.
    void ChangeSelectMode();
    // On the world map: the art of the game state's difficulty, the covers, clear badges and
    // marker from the boss levels' star ratings.
    void ChangeLevelDifficulty();
    void Update(float dt);

    CAnimationSprite* GetSlot(int slot) const { return slot >= 0 && slot < kSlotCount ? m_pAnimationSprite[slot] : nullptr; }

private:
    void ShowSlot(int slot, bool shown);

    CAnimationSprite* m_pAnimationSprite[kSlotCount] = {};
    engine::Vec2 m_ptTouch;
};
