/*
 * Declares a flame whose type selects its flight record and whose tile, wall and enemy collisions
 * are switched off by empty overrides.
 */
#pragma once

#include <cstdint>

#include "world/BasicBulletObject.h"

// The values are added to the first flame's record number in Init, so they must stay consecutive
// from 0 and in the order of the records.
enum enSumoFireBulletType : int32_t {
    SUMO_FIRE_1 = 0,
    SUMO_FIRE_2 = 1,
    SUMO_FIRE_3 = 2,
    SUMO_FIRE_4 = 3,
};

// One of the sumo's four flames: flies its arc through platforms and walls and leaves
// below the screen.
class CSumoFireBulletObject : public CBasicBulletObject {
public:
    CSumoFireBulletObject();
    ~CSumoFireBulletObject() override = default;

    using CBasicBulletObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, bool power, bool range, enTeamType team) override;
    void BulletProcess(float dt) override;
    // Only raises the flag; the flame has no splash of its own, and BulletProcess goes on to
    // afterRemoveBullet.
    void ExplosionBullet() override { m_bExplosion = true; }
    void CollisionObjectAndTile(const sTileObjectInfo* /*tile*/) override {}
    void CollisionObjectAndWall(const engine::Rect& /*screen*/) override {}
    void CollisionObjectAndEnemy(CBasicObject* /*enemy*/) override {}

    void SetSumoFireBulletType(enSumoFireBulletType type) { m_eSumoFireBulletType = type; }
    enSumoFireBulletType GetSumoFireBulletType() const { return m_eSumoFireBulletType; }

private:
    // A flame whose type is not set before Init flies the first arc.
    enSumoFireBulletType m_eSumoFireBulletType = SUMO_FIRE_1;
    float m_fAccX = 0.0f;
    float m_fAccY = 0.0f;
    float m_fPower = 0.0f;
    float m_fAngle = 0.0f;
    float m_fTimeX = 0.0f;
    float m_fTimeY = 0.0f;
};
