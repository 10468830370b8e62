/*
 * Moves a breath of fire forward or downward through three sprites: start, travel and fade. Init
 * reads the table row for the chosen direction and sets the end point, so SetFireBulletType has to
 * be called before it. Each BulletProcess lets one of the two direction methods change m_ptMove,
 * then applies it as the position. Reaching the end or hitting an enemy switches to the fade, and
 * the end of the fade raises m_bExplosion.
 */
#include "world/FireBulletObject.h"

#include "core/GameHelper.h"
#include "data/DBManager.h"
#include "enemies/BasicEnemyObject.h"
#include "world/BasicCharObject.h"

namespace {

constexpr int32_t kSpriteStart = 108;
constexpr int32_t kSpriteTravel = 109;
constexpr int32_t kSpriteFade = 110;
// The downward breath goes out at this height whatever its depth.
constexpr float kLowestY = 48.0f;

}  // namespace

CFireBulletObject::CFireBulletObject() = default;

void CFireBulletObject::SetCollistionRect() {
    m_rtCollision = engine::Rect(8, 0, -16, -16);
    SetPrevRect(GetRect(false));
}

void CFireBulletObject::Init(const engine::Vec2& at, enDirectionState facing, bool power, bool range, enTeamType team) {
    SetSpriteType(kSpriteStart);
    CBasicBulletObject::Init(at, facing, power, range, team);
    const bool down = m_eFireBulletType == FIRE_BULLET_DOWN;
    CSingleton<CDBManager>::GetSingleton()->GetEtcDB(down ? TRANS_FIREBULLETDOWN : TRANS_FIREBULLETFRONT,
                                                     m_sTransObjectInfo);
    engine::Vec2 point = at;
    if (down) {
        point.y -= 30;
        // The end is measured from the lowered start: with y 200 and fYEnd 60, the breath starts
        // at 170 and ends at 110.
        m_ptEnd.y = point.y - m_sTransObjectInfo.fYEnd;
        // A breath facing left is turned right first, so one rotation of 90 serves both facings.
        if (facing == DIRECTION_LEFT) SetDirectionState(DIRECTION_RIGHT);
        // Turned to point down whatever the facing.
        setRotation(90);
        if (engine::Sprite* sprite = GetDefaultSprite()) sprite->setRotation(90);
    } else {
        point = StartForward(point);
    }
    m_ptStart = point;
    SetPosition(point, false);
}

void CFireBulletObject::BulletProcess(float dt) {
    SetPrevRect(GetRect(false));
    UpdateFrame(dt);
    m_ptMove = GetPosition();
    if (m_eFireBulletType == FIRE_BULLET_DOWN) BulletDownProcess(dt);
    else BulletFrontProcess(dt);
    // The direction methods write to m_ptMove alone, so the object moves once per frame, after all
    // their changes.
    SetPosition(m_ptMove, false);
    afterRemoveBullet();
}

void CFireBulletObject::BulletFrontProcess(float dt) {
    sTransObjectInfo& trans = m_sTransObjectInfo;
    switch (GetSpriteType()) {
        case kSpriteStart:
            if (m_nLoopCount > 0) SpriteChange(kSpriteTravel);
            break;
        case kSpriteTravel:
            if (trans.bReachXEnd) SpriteChange(kSpriteFade);
            break;
        case kSpriteFade:
            if (m_nLoopCount > 0) m_bExplosion = true;
            // Returning here skips StepToEndX, so the breath stands still while it fades.
            return;
        default: return;
    }
    StepToEndX(m_ptMove, dt);
}

void CFireBulletObject::BulletDownProcess(float dt) {
    switch (GetSpriteType()) {
        case kSpriteStart:
            if (m_nLoopCount > 0) SpriteChange(kSpriteTravel);
            break;
        case kSpriteFade:
            if (m_nLoopCount > 0) m_bExplosion = true;
            break;
        default: break;
    }
    // The type is read again because the switch may just have changed the sprite; the first travel
    // frame then moves as well.
    const int32_t type = GetSpriteType();
    if (type == kSpriteStart || type == kSpriteTravel) {
        m_ptMove.y -= m_sTransObjectInfo.fPower * dt;
        if (m_ptMove.y <= m_ptEnd.y) ExplosionBullet();
    }
    if (m_ptMove.y <= kLowestY) ExplosionBullet();
}

// The breath stops and fades; it is removed at the end of the fade.
void CFireBulletObject::ExplosionBullet() {
    // The guard leaves a running fade alone. It matters for the downward breath, which calls this
    // every frame while it is at or below kLowestY.
    if (GetSpriteType() != kSpriteFade) SpriteChange(kSpriteFade);
}

void CFireBulletObject::CollisionObjectAndEnemy(CBasicObject* other) {
    const int32_t type = GetSpriteType();
    // A fading breath no longer hits. Since a hit starts the fade, one breath damages at most one
    // enemy, even if it overlaps several.
    if ((type != kSpriteStart && type != kSpriteTravel) || !IsMeltable(other)) return;
    if (!IsRectOverlap(GetRect(false), other->GetRect(false))) return;
    auto* enemy = static_cast<CBasicEnemyObject*>(other);
    enemy->RcvDamage(this);
    enemy->SetFireWallRecoveryMax(2.0f);
    ExplosionBullet();
}
