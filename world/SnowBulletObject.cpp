/*
 * Flies a shot along an arc set by a database record, then turns it into a standing splash. Init
 * loads the record, mirrors it for a throw to the right and spawns the splash effect hidden;
 * SetPosition keeps the two together. BulletProcess advances the arc until the shot drops past its
 * limit and ExplosionBullet swaps the pictures. From then on it waits for the splash animation to
 * end and queues both objects for removal.
 */
#include "world/SnowBulletObject.h"

#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "data/DBManager.h"
#include "world/BasicEffectObject.h"
#include "world/ObjectManager.h"

namespace {

constexpr int32_t kSpriteDefault = 93;
constexpr int32_t kSpritePower = 94;
constexpr int32_t kSpriteSplash = 95;
constexpr float kGravity = 9.8f;

}  // namespace

CSnowBulletObject::CSnowBulletObject() : m_pHitList(new engine::Array()) {}

CSnowBulletObject::~CSnowBulletObject() { m_pHitList->release(); }

void CSnowBulletObject::SetCollistionRect() {
    if (m_bExplosion) {
        m_rtCollision = engine::Rect(-20, -20, 40, 40);
        return;
    }
    m_rtCollision = engine::Rect(-6, -8, 12, 16);
    SetPrevRect(GetRect(false));
}

void CSnowBulletObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CBasicBulletObject::SetPosition(point, cornerGiven);
    if (CBasicEffectObject* splash = m_pSplash.Get()) splash->SetPosition(GetPosition(), false);
}

void CSnowBulletObject::Init(const engine::Vec2& at, enDirectionState facing, bool power, bool range, enTeamType team) {
    SetSpriteType(power ? kSpritePower : kSpriteDefault);
    CBasicBulletObject::Init(at, facing, power, range, team);
    CSingleton<CDBManager>::GetSingleton()->GetEtcDB(range ? TRANS_SNOWBULLETPOW : TRANS_SNOWBULLETDEF,
                                                     m_sTransObjectInfo);
    sTransObjectInfo& trans = m_sTransObjectInfo;
    engine::Vec2 point = at;
    if (facing == DIRECTION_LEFT) {
        point = engine::Vec2(at.x - 10, at.y - 10);
        m_fSwitchX = point.x - trans.fXTrans;
        if (trans.fXEnd != 0.0f) m_ptEnd.x = point.x - trans.fXEnd;
    } else {
        // The record's angle is for a throw to the left; mirror it.
        trans.fAngle = trans.fAngle + 180.0f - 2.0f * static_cast<float>(static_cast<int>(trans.fAngle) % 90);
        // A record angle of 200 becomes 200 + 180 - 2 * 20 = 340. One of 180 becomes 360 and wraps
        // to 0 here.
        if (trans.fAngle >= 360.0f) trans.fAngle -= 360.0f;
        point = engine::Vec2(at.x + 10, at.y - 10);
        trans.fXResi1 = -trans.fXResi1;
        trans.fXResi2 = -trans.fXResi2;
        m_fSwitchX = point.x + trans.fXTrans;
        if (trans.fXEnd != 0.0f) m_ptEnd.x = point.x + trans.fXEnd;
    }
    m_bHasEndX = trans.fXEnd != 0.0f;
    m_fDrag = 0.0f;
    m_fGravity = kGravity;
    m_ptStart = point;
    SetPosition(point, false);

    CBasicEffectObject* splash = CSingleton<CObjectManager>::GetSingleton()->SpawnEffectOfType(
        this, static_cast<enSpriteType>(kSpriteSplash), 0, false, nullptr);
    m_pSplash = splash;
    if (splash == nullptr) return;
    // The splash outlives the removal a defeated boss asks for.
    splash->SetRemoveSkipTag(REMOVE_BOSS_DEFEATED);
    // The SetPosition call above ran before m_pSplash was set, so the splash has to be placed
    // separately.
    splash->SetPosition(GetPosition(), false);
    // Held still and hidden during the flight: the end of this animation is what removes the
    // exploded shot, so it must not run out early.
    splash->StopAnimation();
    if (engine::Sprite* sprite = splash->GetDefaultSprite()) sprite->setVisible(false);
}

void CSnowBulletObject::BulletProcess(float dt) {
    SetPrevRect(GetRect(false));
    UpdateFrame(dt);
    if (m_bExplosion) {
        CBasicEffectObject* splash = m_pSplash.Get();
        if (splash != nullptr && splash->GetAnmationEvent()) {
            CObjectManager* objects = CSingleton<CObjectManager>::GetSingleton();
            objects->AddRemovePlayerBullet(this);
            objects->AddRemoveEffect(splash);
        }
        return;
    }
    sTransObjectInfo& trans = m_sTransObjectInfo;
    const bool left = GetDirectionState() == DIRECTION_LEFT;
    const engine::Vec2 at = GetPosition();
    // Both x limits are tested against the position before this step, and their flags stay set
    // once passed. Crossing m_fSwitchX changes the drag rate and adds fYResi2 to gravity for the
    // rest of the flight.
    if (!trans.bPassXTrans && (left ? m_fSwitchX >= at.x : m_fSwitchX <= at.x)) {
        trans.bPassXTrans = true;
        m_fGravity = trans.fYResi2 + kGravity;
    }
    m_fTime += trans.fTimeX * dt;
    m_fDrag += (trans.bPassXTrans ? trans.fXResi2 : trans.fXResi1) * dt;
    if (m_bHasEndX && !trans.bReachXEnd && (left ? m_ptEnd.x >= at.x : m_ptEnd.x <= at.x)) trans.bReachXEnd = true;

    engine::Vec2 next = GetArcPoint(trans.fPower, trans.fAngle, m_fDrag, m_fGravity, m_fTime, m_fTime);
    // Past the range end x is frozen while y follows the arc, so the shot drops straight down.
    if (trans.bReachXEnd) next.x = at.x;
    SetPosition(next, false);
    // With a start at y 200 and fYEnd at 50, the shot bursts once it is below 150.
    if (next.y < m_ptStart.y - trans.fYEnd) ExplosionBullet();
}

void CSnowBulletObject::ExplosionBullet() {
    // Set before SetCollistionRect, which picks the larger splash rectangle by this flag.
    m_bExplosion = true;
    SetCollistionRect();
    CBasicEffectObject* splash = m_pSplash.Get();
    if (splash == nullptr) return;
    splash->PlayAnimation();
    if (engine::Sprite* sprite = GetDefaultSprite()) sprite->setVisible(false);
    if (engine::Sprite* sprite = splash->GetDefaultSprite()) sprite->setVisible(true);
}

// Until the splash ends, the exploded shot snows every further enemy it overlaps, once each.
void CSnowBulletObject::CollisionObjectAndEnemy(CBasicObject* enemy) {
    if (enemy == nullptr || CheckHitEnemy(enemy)) return;
    // Only a hit that HitEnemy confirms is listed, so an enemy it turned down can be tried again
    // on a later step.
    if (HitEnemy(enemy)) AddHitEnemy(enemy);
}

void CSnowBulletObject::CollisionObjectAndBoss(CBasicObject* boss) {
    // A splash hits no boss; only the shot in flight does.
    if (m_bExplosion) return;
    CBasicBulletObject::CollisionObjectAndBoss(boss);
}

void CSnowBulletObject::AddHitEnemy(CBasicObject* enemy) {
    if (enemy != nullptr && !CheckHitEnemy(enemy)) m_pHitList->add(enemy);
}

bool CSnowBulletObject::CheckHitEnemy(CBasicObject* enemy) const { return m_pHitList->contains(enemy); }
