#pragma once

#include "world/BasicBulletObject.h"
#include "world/ObjectHandle.h"

class CBasicEffectObject;

// The FireBall kind's thrown fireball: flies an arc (or, on the last stage, falls straight)
// and, where it lands, becomes a fire wall that burns for a while and dies down.
class CFireBallBulletObject : public CBasicBulletObject {
public:
    CFireBallBulletObject();
    ~CFireBallBulletObject() override;
    CFireBallBulletObject(const CFireBallBulletObject&) = delete;
    CFireBallBulletObject& operator=(const CFireBallBulletObject&) = delete;

    void SetCollistionRect() override;
    void SetPosition(const engine::Vec2& point, bool cornerGiven) override;
    using CBasicBulletObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, bool power, bool range, enTeamType team) override;
    void BulletProcess(float dt) override;
    void ExplosionBullet() override;
    void CollisionObjectAndTile(const sTileObjectInfo* tile) override;
    void CollisionObjectAndWall(const engine::Rect& /*screen*/) override {}
    void CollisionObjectAndPlayer(CBasicObject* player) override;
    void CollisionObjectAndEnemy(CBasicObject* enemy) override;

    bool GetFireWall() const { return m_bFireWall; }
    CBasicEffectObject* GetFireEffect() const { return m_pFireEffect.Get(); }
    float GetFireWallDuration() const { return m_fFireWallMax; }

private:
    void FlyProcess(float dt);
    void FireWallProcess(float dt);

    CObjectHandle<CBasicEffectObject> m_pFireEffect;  // owned by the object manager
    float m_fAccX = 0.0f;
    float m_fAccY = 0.0f;
    float m_fPower = 0.0f;
    float m_fAngle = 0.0f;
    float m_fTimeX = 0.0f;
    float m_fTimeY = 0.0f;
    bool m_bFireWall = false;
    float m_fFireWallTime = 0.0f;
    float m_fFireWallMax = 0.0f;
};
