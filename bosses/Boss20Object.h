#pragma once

#include "bosses/BossCharObject.h"
#include "data/BossInfo.h"

class CBasicEffectObject;

// The boss of stage 20: it rises from below the arena's middle, moves only up and down
// between four heights and at each plays an attack motion whose steps launch guards from
// six fire points; beaten, it sinks out of the screen.
class CBoss20Object : public CBossCharObject {
public:
    CBoss20Object();
    ~CBoss20Object() override = default;

    void SetCollistionRect() override;
    void HitObject(CBasicObject* other) override;
    using CBossCharObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, enBossType type) override;
    void HitVisibleSprite() override;
    void preBossProcess(float dt) override;
    void afterBossProcess(float dt) override;
    void UpdateMotion(int motion) override;
    void MotionChange(int motion) override;
    void PatternChange(int index) override;
    bool GetTileCollstion(const sTileObjectInfo* tile) const override;
    bool GetBossDead() const override;

    // Launches a guard of kind 20-25 from its attack picture; other kinds launch nothing.
    using CBossCharObject::SpawnGud;
    void SpawnGud(enTransType trans);

    const sBoss20Info& GetBossInfo() const { return m_sBossInfo; }
    CBasicEffectObject* GetAppearBubble() const { return m_pAppear.Get(); }
    // Attack picture 0-5 (fire points 1-6) and damage picture 0-2; null once removed.
    CBasicEffectObject* GetAttackPicture(int n) const;
    CBasicEffectObject* GetDamagePicture(int n) const;

    enum enPart { PART_TAUNT = 0, PART_OUT = 1, PART_TAUNT_HIT = 2, PART_FIRE_FIRST = 3, PART_COUNT = 9 };

protected:
    int Code() const { return GetBossPattern(); }
    // Follows the boss: the bubble always, the other pictures until the defeat.
    void PlaceEffects();

    CObjectHandle<CBasicEffectObject> m_pAppear;
    CObjectHandle<CBasicEffectObject> m_pAttack[6];
    CObjectHandle<CBasicEffectObject> m_pDamage[3];
    sBoss20Info m_sBossInfo;
};
