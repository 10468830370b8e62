#pragma once

#include <cstdint>
#include <memory>

#include "data/TransObjectInfo.h"
#include "world/BasicEffectObject.h"

class CBasicCharObject;

// A rideable bubble of the last stage (sheet fx_02): it flies its launch path, steers to
// one of six target points and rises 30 points a second. One in five is empty; the others
// carry a guard, a fireball, the letter N or a potion. The player boards an empty or potion
// bubble and steers it; a rolling snowball, the thorn ceiling or the rider's seventh shot
// bursts it, and at the end of the burst its content comes loose.
class CBubbleBallObject : public CBasicEffectObject {
public:
    enum enContent { CONTENT_NONE = 0, CONTENT_GUARD = 1, CONTENT_LETTER = 2, CONTENT_FIREBALL = 3, CONTENT_ITEM = 4 };

    CBubbleBallObject();
    // Takes the content picture off the screen.
    ~CBubbleBallObject() override;

    void SetCollistionRect() override;
    // The effect's move; the content picture and a rider are carried along.
    void SetPosition(const engine::Vec2& point, bool cornerGiven) override;
    void UpdateLoopMax() override;

    using CBasicEffectObject::Init;
    // Puts the bubble's centre at point and draws its content.
    virtual void Init(const engine::Vec2& point, enTransType trans, enDirectionState facing);
    // Bursts the bubble and sets a rider down; hurt also kills an unprotected rider.
    virtual void ExplosionObject(bool hurt);
    virtual void preBallProcess(float dt);
    virtual void afterBallProcess(float dt);
    // Sets both bubbles' contact flags by their relative place when they overlap.
    virtual void CollisionObjectAndBubble(CBubbleBallObject* other);
    // Boards an empty or potion bubble; any other content only stops the player.
    virtual void CollisionObjectAndPlayer(CBasicObject* player);
    // A shot while the player rides the bubble; the seventh bursts it.
    virtual void CollisionObjectAndBullet(CBasicObject* shot);

    // Picks one of the six target points for the bubble's facing.
    void SetTarget();
    void SetAccUse(bool on) { m_bAccUse = on; }

    void SetCollTop(bool on) { m_bCollTop = on; }
    void SetCollBottom(bool on) { m_bCollBottom = on; }
    void SetCollLeft(bool on) { m_bCollLeft = on; }
    void SetCollRight(bool on) { m_bCollRight = on; }
    bool GetCollTop() const { return m_bCollTop; }
    bool GetCollBottom() const { return m_bCollBottom; }
    bool GetCollLeft() const { return m_bCollLeft; }
    bool GetCollRight() const { return m_bCollRight; }

    bool GetBursting() const { return m_eSpriteType == kBurstSprite; }
    int GetHitCount() const { return m_nHitCount; }
    int GetContent() const { return m_nContent; }
    CAnimationObject* GetContentPicture() const { return m_pContent.get(); }
    float GetSpeed() const { return m_fSpeed; }
    float GetHeading() const { return m_fAngle; }
    float GetTurnRate() const { return m_fAngleSec; }
    const engine::Vec2& GetTarget() const { return m_ptTarget; }
    bool GetTargetFollow() const { return m_bTargetFollow; }
    const engine::Vec2& GetStartPosition() const { return m_ptStart; }

    // Heading of a launch for facing left: the record's angle mirrored about the vertical.
    static float MirrorHeading(float angle);

    static constexpr int32_t kYoungSprite = 126;
    static constexpr int32_t kGrownSprite = 127;
    static constexpr int32_t kBurstSprite = 128;

protected:
    struct ReleaseRef {
        void operator()(engine::Ref* ref) const { ref->release(); }
    };
    // The player while riding this bubble, else null.
    CBasicCharObject* GetRider() const;
    void ReleaseContent();
    // Makes the content picture for the content kind drawn.
    void MakeContentPicture(enDirectionState facing);
    // The player boards: a young bubble matures at once and speeds up.
    void Board(CBasicCharObject* player);

    static constexpr float kRadius = 30.0f;
    static constexpr int kBurstShots = 7;
    static constexpr float kPushSpeed = 30.0f;

    int m_nContent = CONTENT_NONE;
    std::unique_ptr<CAnimationObject, ReleaseRef> m_pContent;
    int32_t m_nContentSprite = 0;
    engine::Vec2 m_ptCurPosition;
    float m_fSpeed = 0.0f;
    float m_fAngle = 0.0f;
    engine::Vec2 m_ptStart;
    sTransObjectInfo m_sTrans;
    bool m_bCollTop = false;
    bool m_bCollBottom = false;
    bool m_bCollLeft = false;
    bool m_bCollRight = false;
    int m_nHitCount = 0;
    float m_fAngleSec = 0.0f;
    engine::Vec2 m_ptTarget;
    bool m_bTargetFollow = true;
    bool m_bAccUse = false;    // stored only
    bool m_bReleased = false;  // the content has come loose
};
