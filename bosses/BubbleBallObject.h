#pragma once

#include <cstdint>

#include "data/TransObjectInfo.h"
#include "world/BasicEffectObject.h"

class CBasicCharObject;

// A rideable bubble of the last boss (sheet fx_02). It shows sprite type 126 while young,
// then 127, and 128 while it bursts; the player boards an empty one, and seven of the
// rider's shots burst it. Its flight and contents come with the last boss.
class CBubbleBallObject : public CBasicEffectObject {
public:
    CBubbleBallObject();
    ~CBubbleBallObject() override = default;

    using CBasicEffectObject::Init;
    // Puts the bubble's centre at point.
    virtual void Init(const engine::Vec2& point, enTransType trans, enDirectionState facing);
    void SetAccUse(bool on) { m_bAccUse = on; }
    virtual void preBallProcess(float dt);
    virtual void afterBallProcess(float dt);

    void SetCollistionRect() override;

    void SetCollTop(bool on) { m_bCollTop = on; }
    void SetCollBottom(bool on) { m_bCollBottom = on; }
    void SetCollLeft(bool on) { m_bCollLeft = on; }
    void SetCollRight(bool on) { m_bCollRight = on; }
    bool GetCollTop() const { return m_bCollTop; }
    bool GetCollBottom() const { return m_bCollBottom; }
    bool GetCollLeft() const { return m_bCollLeft; }
    bool GetCollRight() const { return m_bCollRight; }

    // Sets both bubbles' contact flags by their relative position when they overlap.
    virtual void CollisionObjectAndBubble(CBubbleBallObject* other);
    // An empty bubble is boarded unless the player is in super form, already riding,
    // invulnerable or in a special state.
    virtual void CollisionObjectAndPlayer(CBasicObject* player);
    // other null: a player shot. The rider's seventh shot bursts the bubble.
    virtual void CollisionObjectAndBullet(CBasicObject* other);
    // Bursts the bubble and sets a rider down; hurt also kills an unprotected rider.
    virtual void ExplosionObject(bool hurt);

    bool GetBursting() const { return m_eSpriteType == kBurstSprite; }
    int GetHitCount() const { return m_nHitCount; }

    static constexpr int32_t kYoungSprite = 126;
    static constexpr int32_t kGrownSprite = 127;
    static constexpr int32_t kBurstSprite = 128;

protected:
    // The player while riding this bubble, else null.
    CBasicCharObject* GetRider() const;

    static constexpr float kYoungTime = 0.5f;
    static constexpr float kRadius = 30.0f;
    static constexpr int kBurstHits = 7;

    bool m_bAccUse = false;  // stored only
    bool m_bCollTop = false;
    bool m_bCollBottom = false;
    bool m_bCollLeft = false;
    bool m_bCollRight = false;
    int m_nHitCount = 0;
};
