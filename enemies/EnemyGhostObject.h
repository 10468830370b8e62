#pragma once

#include "enemies/BasicEnemyObject.h"

// The pumpkin's flying minion: slides out of the pumpkin, then flies through walls and
// platforms toward the player. Nothing harms it; it kills on contact.
class CEnemyGhostObject : public CBasicEnemyObject {
public:
    CEnemyGhostObject();
    ~CEnemyGhostObject() override = default;

    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, enCharacterState state,
              bool exact) override;
    void HitDamage(CBasicBulletObject* shot) override;
    void CollisionObjectAndWall(const engine::Rect& screen) override;
    bool IsDying() const override;
    bool IsBulletCollstion() const override;

    float GetHeading() const { return m_fHeading; }

protected:
    void UpdateLoopMax() override;
    void SpriteChangeOfType(int state) override;
    void preStartTileCollstion(float dt) override;
    void preFindTarget(float dt) override;
    void preShow(float dt) override;
    void preMove(float dt) override;
    void afterShow(float dt) override;
    void afterMove(float dt) override;
    void afterAtk(float dt) override;

private:
    float m_fSlideEndX = 0.0f;
    bool m_bSlideEnd = false;
    float m_fHeading = 0.0f;     // degrees, clockwise from right on a y-up screen
    float m_fTurnRate = 150.0f;  // degrees per second
    engine::Vec2 m_ptTarget;
};
