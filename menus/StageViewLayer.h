#pragma once

#include "core/BasicLayer.h"

class CAnimationSprite;

// The stage selection's world map: background, header and edge, the art of the five worlds
// and of the one-coin run in a normal and a hard look, covers over what is not open yet,
// clear badges on the worlds whose boss is beaten and the princess marker on the next world.
// It only draws; the hotspots that take the taps belong to the menu layer.
class CStageViewLayer : public CBasicLayer {
public:
    static constexpr int kSlotCount = 34;
    // Slots filled when the layer enters; the last two stay empty.
    static constexpr int kMapSpriteCount = 32;

    // Slots of the map sprites.
    static constexpr int kSlotBackground = 0;
    static constexpr int kSlotHeader = 1;
    static constexpr int kSlotEdge = 2;
    static constexpr int kSlotFirstBadge = 17;
    static constexpr int kSlotFirstMarker = 22;
    static constexpr int kSlotFirstCover = 27;
    static constexpr int kSlotOneCoinCover = 31;

    CStageViewLayer() = default;
    ~CStageViewLayer() override;

    void onEnter() override;
    void onLeave() override;
    void Init() override {}

    // Shows the map sprites of the running scene's select mode.
    void ChangeSelectMode();
    // On the world map: the look of the game state's difficulty, and the covers, badges and
    // marker from the boss levels' star ratings.
    void ChangeLevelDifficulty();
    void Update(float dt);

    CAnimationSprite* GetSlot(int slot) const {
        return slot >= 0 && slot < kSlotCount ? m_pAnimationSprite[slot] : nullptr;
    }

private:
    void Show(int slot, bool shown);
    void ShowFrame(int slot, int frame);

    CAnimationSprite* m_pAnimationSprite[kSlotCount] = {};
};
