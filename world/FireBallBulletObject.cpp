/*
 * Flies a thrown ball along its path and turns it into a burning wall where it lands. Init works
 * out the launch values and spawns a hidden flame effect that follows the ball. BulletProcess then
 * runs once a frame and takes either the flight or the wall branch, depending on m_bExplosion.
 * Landing just raises that flag, so the wall appears on the next BulletProcess. The wall rises,
 * burns for a random time, plays its rise backwards and then has both bullet and flame removed.
 */
#include "world/FireBallBulletObject.h"

#include <cstdlib>

#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "data/DBManager.h"
#include "enemies/BasicEnemyObject.h"
#include "world/BasicCharObject.h"
#include "world/BasicEffectObject.h"
#include "world/CollisionManager.h"
#include "world/ObjectManager.h"

namespace {

constexpr int32_t kSpriteBall = 123;
constexpr int32_t kSpriteWallRise = 124;
constexpr int32_t kSpriteWallBurn = 125;
// Below this drop from its start the ball stops moving sideways.
constexpr float kArcDrop = 23.0f;
// Flight ends at this height even if no tile has been hit.
constexpr float kLowestY = 48.0f;

}  // namespace

CFireBallBulletObject::CFireBallBulletObject() {
    SetPlistName("zwoptex/fx_02.plist");
    SetObjectTag(OBJECT_TAG_FX_02);
}

CFireBallBulletObject::~CFireBallBulletObject() = default;

void CFireBallBulletObject::SetCollistionRect() {
    if (m_bFireWall) {
        // The wall keeps the flying rectangle's y.
        m_rtCollision = engine::Rect(-25, m_rtCollision.origin.y, 50, 30);
        return;
    }
    CBasicBulletObject::SetCollistionRect();
}

// The flame is placed from GetPosition() rather than from point, so it follows wherever the base
// class put the ball. The handle reads null before Init has spawned the flame and after the flame
// has been destroyed.
void CFireBallBulletObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CBasicBulletObject::SetPosition(point, cornerGiven);
    if (CBasicEffectObject* fire = m_pFireEffect.Get())
        fire->SetPosition(AddPoints(GetPosition(), engine::Vec2(0, -10)), false);
}

void CFireBallBulletObject::Init(const engine::Vec2& at, enDirectionState facing, bool power, bool range,
                                 enTeamType team) {
    SetSpriteType(kSpriteBall);
    CBasicBulletObject::Init(at, facing, power, range, team);
    engine::Vec2 point = at;
    // On the last level the table is not read: the ball starts exactly at the given point, and
    // FlyProcess uses none of the arc values there.
    if (!IsLastLevel(CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel())) {
        CSingleton<CDBManager>::GetSingleton()->GetEtcDB(TRANS_FIREBALLBULLET, m_sTransObjectInfo);
        const sTransObjectInfo& trans = m_sTransObjectInfo;
        m_fAccY = trans.fYResi1;
        m_fPower = trans.fPower;
        if (facing == DIRECTION_LEFT) {
            point.x -= 40;
            m_fAccX = -trans.fXResi1;
            // The angle for a left throw is derived from the table's: 45 gives 45 - 180 + 90 =
            // -45, which the next line brings up to 315. The cast is needed because % works on
            // integers, so the remainder ignores any fraction.
            m_fAngle = trans.fAngle - 180.0f + 2.0f * static_cast<float>(static_cast<int>(trans.fAngle) % 90);
            if (m_fAngle < 0.0f) m_fAngle += 360.0f;
        } else {
            point.x += 40;
            m_fAccX = trans.fXResi1;
            m_fAngle = trans.fAngle;
        }
    }
    // The start includes the 40-unit shift to the side, and FlyProcess measures the ball's drop
    // from it.
    m_ptStart = point;
    // The flame is created at launch but stays invisible and stopped until FireWallProcess shows
    // it.
    CBasicEffectObject* fire = CSingleton<CObjectManager>::GetSingleton()->SpawnEffectOfType(
        this, static_cast<enSpriteType>(kSpriteWallRise), 1, false, nullptr);
    m_pFireEffect = fire;
    if (fire != nullptr) {
        fire->SetPosition(GetPosition(), false);
        if (engine::Sprite* sprite = fire->GetDefaultSprite()) sprite->setVisible(false);
        fire->StopAnimation();
    }
    SetPosition(point, false);
    m_fTimeX = 0.0f;
    m_fTimeY = 0.0f;
    // Taken after the final SetPosition, so the ball starts with no travel between its previous
    // and current rectangles.
    SetPrevRect(GetRect(false));
}

void CFireBallBulletObject::BulletProcess(float dt) {
    // The old rectangle has to be stored before anything moves, otherwise this frame's travel
    // would be lost.
    SetPrevRect(GetRect(false));
    UpdateFrame(dt);
    m_fTimeX += dt;
    m_fTimeY += dt;
    if (m_bExplosion) FireWallProcess(dt);
    else FlyProcess(dt);
}

void CFireBallBulletObject::FlyProcess(float dt) {
    engine::Vec2 q = GetPosition();
    if (IsLastLevel(CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel())) {
        // Released from a bubble: a straight fall under the growing fall speed.
        const float t = m_fTimeY;
        // The fall speed depends on the time since release: at 0.5 seconds it is 150 + 25 + 122.5
        // = 297.5 units per second, and from about 0.85 seconds it stays at 550.
        q.y -= std::fmin(150.0f + 50.0f * t + 490.0f * t * t, 550.0f) * dt;
    } else {
        // The arc is evaluated from the whole flight time and replaces the position, rather than
        // being added to the last one.
        const engine::Vec2 arc = GetArcPoint(m_fPower, m_fAngle, m_fAccX, m_fAccY, m_fTimeX, m_fTimeY);
        q.y = arc.y;
        // With a start height of 200, x follows the arc down to y 177; below that it keeps its
        // last value and the ball drops straight down.
        if (q.y >= m_ptStart.y - kArcDrop) q.x = arc.x;
    }
    if (q.y <= kLowestY) ExplosionBullet();
    SetPosition(q, false);
}

void CFireBallBulletObject::FireWallProcess(float dt) {
    CBasicEffectObject* fire = m_pFireEffect.Get();
    if (!m_bFireWall) {
        // Must be set before SetCollistionRect, which picks the wall's rectangle by this flag.
        m_bFireWall = true;
        SetCollistionRect();
        if (engine::Sprite* sprite = GetDefaultSprite()) sprite->setVisible(false);
        if (fire != nullptr) {
            if (engine::Sprite* sprite = fire->GetDefaultSprite()) sprite->setVisible(true);
            fire->PlayAnimation();
            // rand() % 20 + 10 lies between 10 and 29, so the wall burns for 1.0 to 2.9 seconds.
            m_fFireWallMax = static_cast<float>(std::rand() % 20 + 10) / 10.0f;
        }
        return;
    }
    if (fire == nullptr) return;
    // The same sprite serves for rising and for dying down; GetReverse tells the two apart.
    if (fire->GetSpriteType() == kSpriteWallRise) {
        if (!fire->GetAnmationEvent()) return;
        if (!fire->GetReverse()) {
            fire->SpriteChange(kSpriteWallBurn);
            return;
        }
        afterRemoveBullet();
        CSingleton<CObjectManager>::GetSingleton()->AddRemoveEffect(fire);
    } else if (fire->GetSpriteType() == kSpriteWallBurn) {
        m_fFireWallTime += dt;
        if (m_fFireWallTime < m_fFireWallMax) return;
        // The wall dies down: its rising loop played backwards.
        fire->SpriteChange(kSpriteWallRise);
        // The reversed loop has to begin at its last frame, and only after SpriteChange has
        // selected that loop.
        fire->SetLastFrame();
        fire->SetReverse(true);
        m_fFireWallTime = 0.0f;
    }
}

// Calling this again changes nothing, so a tile hit and the height limit may both report the
// landing.
void CFireBallBulletObject::ExplosionBullet() { m_bExplosion = true; }

void CFireBallBulletObject::CollisionObjectAndTile(const sTileObjectInfo* tile) {
    if (tile == nullptr) return;
    if (tile->type != TILE_STATE_NONE) SweepSlope(tile);
    else SweepTop(tile);
}

void CFireBallBulletObject::CollisionObjectAndPlayer(CBasicObject* player) {
    // Cleared before the tests, so the flag is also reset when there is no player or no overlap.
    SetCollision(false);
    if (player == nullptr || !IsRectOverlap(GetRect(false), player->GetRect(false))) return;
    // The ball flies on and a wall keeps burning.
    auto* character = static_cast<CBasicCharObject*>(player);
    if (CCollisionManager::IsPlayerHurtable(character)) character->HitDamage(this);
}

// Only the wall melts snow, and only while it overlaps (the collision pass clears the flag each frame).
void CFireBallBulletObject::CollisionObjectAndEnemy(CBasicObject* enemy) {
    if (!m_bFireWall || !IsMeltable(enemy)) return;
    if (IsRectOverlap(GetRect(false), enemy->GetRect(false)))
        static_cast<CBasicEnemyObject*>(enemy)->SetFireWallRecovery(true);
}
