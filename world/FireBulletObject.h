#pragma once

#include <cstdint>

#include "world/BasicBulletObject.h"

enum enFireBulletType : int32_t {
    FIRE_BULLET_FRONT = 0,
    FIRE_BULLET_DOWN = 1,
};

// The Firebreath kind's breath, forward along its floor or straight down: it starts (108),
// travels (109) to its range end, then fades (110) and goes.
class CFireBulletObject : public CBasicBulletObject {
public:
    CFireBulletObject();
    ~CFireBulletObject() override = default;

    void SetCollistionRect() override;
    using CBasicBulletObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, bool power, bool range, enTeamType team) override;
    void BulletProcess(float dt) override;
    void ExplosionBullet() override;
    void CollisionObjectAndEnemy(CBasicObject* enemy) override;

    enFireBulletType GetFireBulletType() const { return m_eFireBulletType; }
    void SetFireBulletType(enFireBulletType type) { m_eFireBulletType = type; }
    void BulletFrontProcess(float dt);
    void BulletDownProcess(float dt);

private:
    enFireBulletType m_eFireBulletType = FIRE_BULLET_FRONT;
    engine::Vec2 m_ptMove;
};
