#pragma once

#include "engine/Containers.h"
#include "world/BasicBulletObject.h"
#include "world/ObjectHandle.h"

class CBasicEffectObject;

// The player's snow shot: flies an arc from its flight record, splashes where it lands or
// hits, and snows every enemy it touches once.
class CSnowBulletObject : public CBasicBulletObject {
public:
    CSnowBulletObject();
    ~CSnowBulletObject() override;
    CSnowBulletObject(const CSnowBulletObject&) = delete;
    CSnowBulletObject& operator=(const CSnowBulletObject&) = delete;

    void SetCollistionRect() override;
    void SetPosition(const engine::Vec2& point, bool cornerGiven) override;
    using CBasicBulletObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, bool power, bool range, enTeamType team) override;
    void BulletProcess(float dt) override;
    void ExplosionBullet() override;
    void CollisionObjectAndEnemy(CBasicObject* enemy) override;
    void CollisionObjectAndBoss(CBasicObject* boss) override;

    void AddHitEnemy(CBasicObject* enemy);
    bool CheckHitEnemy(CBasicObject* enemy) const;
    CBasicEffectObject* GetSplash() const { return m_pSplash.Get(); }

private:
    float m_fDrag = 0.0f;
    float m_fGravity = 0.0f;
    float m_fSwitchX = 0.0f;
    bool m_bHasEndX = false;                      // the record gives a range end; its x may be 0
    CObjectHandle<CBasicEffectObject> m_pSplash;  // owned by the object manager
    engine::Array* m_pHitList;                    // retained
};
