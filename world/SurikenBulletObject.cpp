/*
 * Carries a shuriken from a start ahead of its thrower to the range end of its database record,
 * one horizontal step per BulletProcess call, and then marks it as spent.
 */
#include "world/SurikenBulletObject.h"

#include "data/DBManager.h"

namespace {

constexpr int32_t kSpriteSuriken = 121;

}  // namespace

CSurikenBulletObject::CSurikenBulletObject() {
    SetPlistName("zwoptex/fx_02.plist");
    SetObjectTag(OBJECT_TAG_FX_02);
}

void CSurikenBulletObject::SetCollistionRect() {
    // The rectangle begins 8 to the right of the position for both facings.
    m_rtCollision = engine::Rect(8, 0, 16, 16);
    SetPrevRect(GetRect(false));
}

void CSurikenBulletObject::Init(const engine::Vec2& at, enDirectionState facing, bool power, bool range,
                                enTeamType team) {
    SetSpriteType(kSpriteSuriken);
    CBasicBulletObject::Init(at, facing, power, range, team);
    CSingleton<CDBManager>::GetSingleton()->GetEtcDB(TRANS_SURIKENBULLET, m_sTransObjectInfo);
    const engine::Vec2 point = StartForward(at);
    m_ptStart = point;
    SetPosition(point, false);
}

void CSurikenBulletObject::BulletProcess(float dt) {
    SetPrevRect(GetRect(false));
    UpdateFrame(dt);
    m_ptMove = GetPosition();
    // Spent at its range end, hit or not.
    if (StepToEndX(m_ptMove, dt)) m_bExplosion = true;
    // The last step is still written before afterRemoveBullet, so a spent shuriken ends at its
    // final place.
    SetPosition(m_ptMove, false);
    afterRemoveBullet();
}
