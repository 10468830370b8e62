#pragma once

#include "world/BasicBulletObject.h"

// The ninja's shuriken: flies straight to its range end; it never hurts enemies.
class CSurikenBulletObject : public CBasicBulletObject {
public:
    CSurikenBulletObject();
    ~CSurikenBulletObject() override = default;

    void SetCollistionRect() override;
    using CBasicBulletObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, bool power, bool range, enTeamType team) override;
    void BulletProcess(float dt) override;
    void ExplosionBullet() override { m_bExplosion = true; }
    void CollisionObjectAndEnemy(CBasicObject* /*enemy*/) override {}

private:
    engine::Vec2 m_ptMove;
};
