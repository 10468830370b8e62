/*
 * Moves a flame along an arc computed from the time since Init, with a database record chosen by
 * flame type. Init copies the record's values and zeroes both clocks; BulletProcess then advances
 * them until the flame drops below y 0.
 */
#include "world/SumoFireBulletObject.h"

#include "core/GameHelper.h"
#include "data/DBManager.h"

namespace {

constexpr int32_t kSpriteFlame = 122;

}  // namespace

CSumoFireBulletObject::CSumoFireBulletObject() {
    // The flames' frames are on the second sheet, their batch is the first sheet's tag.
    SetPlistName("zwoptex/fx_02.plist");
    SetObjectTag(OBJECT_TAG_FX_01);
}

void CSumoFireBulletObject::Init(const engine::Vec2& at, enDirectionState facing, bool power, bool range,
                                 enTeamType team) {
    SetSpriteType(kSpriteFlame);
    CBasicBulletObject::Init(at, facing, power, range, team);
    // The type is an offset from the first record, so SUMO_FIRE_3 reads the record two after it.
    // SetSumoFireBulletType therefore has to come before Init.
    CSingleton<CDBManager>::GetSingleton()->GetEtcDB(TRANS_SUMOFIREBULLET_01 + static_cast<int>(m_eSumoFireBulletType),
                                                     m_sTransObjectInfo);
    // The four arcs are the same for both facings.
    m_fAccX = m_sTransObjectInfo.fXResi1;
    m_fAccY = m_sTransObjectInfo.fYResi1;
    m_fPower = m_sTransObjectInfo.fPower;
    m_fAngle = m_sTransObjectInfo.fAngle;
    const engine::Vec2 point(at.x, at.y - 20);
    m_ptStart = point;
    SetPosition(point, false);
    m_fTimeX = 0.0f;
    m_fTimeY = 0.0f;
}

void CSumoFireBulletObject::BulletProcess(float dt) {
    SetPrevRect(GetRect(false));
    UpdateFrame(dt);
    m_fTimeX += dt;
    m_fTimeY += dt;
    const engine::Vec2 next = GetArcPoint(m_fPower, m_fAngle, m_fAccX, m_fAccY, m_fTimeX, m_fTimeY);
    SetPosition(next, false);
    // Marked before afterRemoveBullet, so that call already sees the flame as finished in this
    // step.
    if (next.y < 0.0f) m_bExplosion = true;
    afterRemoveBullet();
}
