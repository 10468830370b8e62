#pragma once

#include "enemies/BasicEnemyObject.h"

// The hurry-up enemy: cannot be snowed or killed; a hit makes it blink and teleport. It
// walks, jumps up toward a higher player and calls ghosts up to its limit.
class CEnemyPumpkinObject : public CBasicEnemyObject {
public:
    CEnemyPumpkinObject();
    ~CEnemyPumpkinObject() override = default;

    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, enCharacterState state,
              bool exact) override;
    void HitDamage(CBasicBulletObject* shot) override;
    bool IsDying() const override;
    bool IsBulletCollstion() const override;

    // Registers one call; the object manager then adds the ghost.
    void SpawnGhost();
    int GetGhostCnt() const { return m_nGhostCnt; }
    int GetGhostMax() const { return m_nGhostMax; }
    float GetCallInterval() const { return m_fCallInterval; }

protected:
    void UpdateLoopMax() override;
    void SpriteChangeOfType(int state) override;
    void preFindTarget(float dt) override;
    void preShow(float dt) override;
    void preCreate(float dt) override;
    void preHit(float dt) override;
    void preMove(float dt) override;
    void preAtk(float dt) override;
    void afterShow(float dt) override;
    void afterAtk(float dt) override;

private:
    float m_fHitPhase = 0.75f;  // each of the two phases of a hit reaction
    float m_fHitTime = 0.0f;
    bool m_bTeleported = false;
    float m_fLastCallTime = 0.0f;
    float m_fCallInterval = 10.0f;
    int m_nGhostMax = 4;
    int m_nGhostCnt = 0;
    bool m_bCalled = false;  // a ghost came in the current calling animation
};
