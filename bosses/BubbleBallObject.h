#pragma once

#include "data/TransObjectInfo.h"
#include "world/BasicEffectObject.h"

// A rideable bubble of the last boss. Only what the object manager, the collision pass and
// the shots call is here so far; its flight, content and bursting come with the bosses.
class CBubbleBallObject : public CBasicEffectObject {
public:
    CBubbleBallObject();
    ~CBubbleBallObject() override = default;

    using CBasicEffectObject::Init;
    virtual void Init(const engine::Vec2& point, enTransType trans, enDirectionState facing);
    void SetAccUse(bool on) { m_bAccUse = on; }
    virtual void preBallProcess(float dt);
    virtual void afterBallProcess(float dt);

    void SetCollTop(bool on) { m_bCollTop = on; }
    void SetCollBottom(bool on) { m_bCollBottom = on; }
    void SetCollLeft(bool on) { m_bCollLeft = on; }
    void SetCollRight(bool on) { m_bCollRight = on; }
    bool GetCollTop() const { return m_bCollTop; }
    bool GetCollBottom() const { return m_bCollBottom; }
    bool GetCollLeft() const { return m_bCollLeft; }
    bool GetCollRight() const { return m_bCollRight; }

    virtual void CollisionObjectAndBubble(CBubbleBallObject* other);
    virtual void CollisionObjectAndPlayer(CBasicObject* player);
    // other null: a player shot.
    virtual void CollisionObjectAndBullet(CBasicObject* other);
    virtual void ExplosionObject(bool hurt);

protected:
    bool m_bAccUse = false;
    bool m_bCollTop = false;
    bool m_bCollBottom = false;
    bool m_bCollLeft = false;
    bool m_bCollRight = false;
};
