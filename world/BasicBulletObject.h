#pragma once

#include <cstdint>

#include "data/TransObjectInfo.h"
#include "engine/Geometry.h"
#include "world/AnimationObject.h"

struct sTileObjectInfo;

// Side a projectile was fired for; it picks the removal queue and who it may hurt.
enum enTeamType : int32_t {
    TEAM_NONE = 0,
    TEAM_PLAYER = 1,
    TEAM_ENEMY = 2,
};

// Base of every projectile: a flight record, start and end points, damage and the default
// contact tests against tiles, the screen edges, the player, enemies, bosses and bubbles.
// A plain one only animates.
class CBasicBulletObject : public CAnimationObject {
public:
    CBasicBulletObject();
    ~CBasicBulletObject() override = default;

    void SetCollistionRect() override;

    using CAnimationObject::Init;
    virtual void Init(const engine::Vec2& point, enDirectionState facing, bool power, bool range, enTeamType team);
    virtual void BulletProcess(float dt);
    virtual void SetDamage(int damage) { m_nDamage = damage; }
    virtual int GetDamage() const { return m_nDamage; }
    virtual void ExplosionBullet() {}
    virtual void CollisionObjectAndTile(const sTileObjectInfo* tile);
    virtual void CollisionObjectAndWall(const engine::Rect& screen);
    virtual void CollisionObjectAndPlayer(CBasicObject* player);
    // An enemy or a ghost.
    virtual void CollisionObjectAndEnemy(CBasicObject* enemy);
    virtual void CollisionObjectAndBoss(CBasicObject* boss);
    virtual void CollisionObjectAndBubble(CBasicObject* bubble);

    enTeamType GetTeamType() const { return m_eTeamType; }
    bool GetExplosion() const { return m_bExplosion; }
    const sTransObjectInfo& GetTransObjectInfo() const { return m_sTransObjectInfo; }
    // Queues the projectile on its side's removal queue once it has exploded.
    void afterRemoveBullet();

protected:
    // The swept tests; each calls ExplosionBullet on the first crossing and says whether one was found.
    bool SweepSlope(const sTileObjectInfo* tile);
    bool SweepTop(const sTileObjectInfo* tile);
    bool SweepSides(const sTileObjectInfo* tile);
    // The base enemy test: skips an enemy struck by a rolling snowball or letting shots pass;
    // on overlap 10 points (none for a full snowball), the enemy's hit and the explosion.
    // True when the enemy was hit.
    bool HitEnemy(CBasicObject* enemy);
    // An enemy that fire melts: a snowball not struck by a rolling snowball, not letting shots pass.
    static bool IsMeltable(CBasicObject* enemy);
    // A point of a thrown arc from the start point, the angle in degrees: x grows with the
    // cosine, y falls with the sine, each axis under its own acceleration and time.
    engine::Vec2 GetArcPoint(float power, float angle, float accX, float accY, float timeX, float timeY) const;
    // The start of a straight shot, 17 ahead of point in the facing; its range end is the
    // record's fXEnd further on.
    engine::Vec2 StartForward(const engine::Vec2& point);
    // Moves point.x by the record's power toward the facing, stopping at the end point;
    // sets bReachXEnd and returns true in the step that reaches it.
    bool StepToEndX(engine::Vec2& point, float dt);

    sTransObjectInfo m_sTransObjectInfo;
    engine::Vec2 m_ptStart;
    float m_fTime = 0.0f;
    int m_nDamage = 0;
    bool m_bExplosion = false;
    enTeamType m_eTeamType = TEAM_NONE;
    engine::Vec2 m_ptEnd;
};
