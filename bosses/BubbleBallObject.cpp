#include "bosses/BubbleBallObject.h"

#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

CBubbleBallObject::CBubbleBallObject() {
    m_pszPlistName = "zwoptex/fx_02.plist";
    m_eObjectTag = OBJECT_TAG_FX_02;
}

void CBubbleBallObject::SetCollistionRect() { m_rtCollision = engine::Rect(-kRadius, -kRadius, 2 * kRadius, 2 * kRadius); }

void CBubbleBallObject::Init(const engine::Vec2& point, enTransType /*trans*/, enDirectionState facing) {
    CBasicEffectObject::Init(point, facing, kYoungSprite, false, nullptr);
    SetLoopMax(-1);
}

void CBubbleBallObject::preBallProcess(float dt) {
    m_fLifeTime += dt;
    SetPrevRect(GetRect(false));
    UpdateFrame(dt);
    if (m_eSpriteType == kYoungSprite && m_fLifeTime >= kYoungTime) {
        SpriteChange(kGrownSprite);
        SetLoopMax(-1);
    }
    if (GetBursting() && GetAnmationEvent()) CSingleton<CObjectManager>::GetSingleton()->AddRemoveBubbleBall(this);
}

void CBubbleBallObject::afterBallProcess(float /*dt*/) {}

CBasicCharObject* CBubbleBallObject::GetRider() const {
    CBasicCharObject* player = CSingleton<CObjectManager>::GetSingleton()->GetPlayer();
    return player != nullptr && player->GetBubbleRide() && player->GetHitBubble() == this ? player : nullptr;
}

void CBubbleBallObject::CollisionObjectAndBubble(CBubbleBallObject* other) {
    if (other == nullptr || other == this || other->GetBursting()) return;
    if (!IsRectOverlap(GetRect(false), other->GetRect(false))) return;
    const engine::Vec2 a = GetPosition();
    const engine::Vec2 b = other->GetPosition();
    if (a.x < b.x) {
        m_bCollRight = true;
        other->m_bCollLeft = true;
    } else {
        m_bCollLeft = true;
        other->m_bCollRight = true;
    }
    if (a.y < b.y) {
        m_bCollTop = true;
        other->m_bCollBottom = true;
    } else {
        m_bCollBottom = true;
        other->m_bCollTop = true;
    }
}

void CBubbleBallObject::CollisionObjectAndPlayer(CBasicObject* object) {
    auto* player = dynamic_cast<CBasicCharObject*>(object);
    if (player == nullptr || GetBursting() || m_eSpriteType == kYoungSprite) return;
    if (!IsRectOverlap(GetRect(false), player->GetRect(false))) return;
    if (player->GetSuper() || player->GetBubbleRide() || player->GetSnowRide() || player->GetZombieTime() > 0.0f)
        return;
    switch (player->GetCharacterState()) {
        case CHAR_STATE_DYING:
        case CHAR_STATE_DEAD:
        case CHAR_STATE_STAGE_MOVE:
        case CHAR_STATE_ENDING: return;
        default: break;
    }
    player->HitBubbleBall(this);
}

void CBubbleBallObject::CollisionObjectAndBullet(CBasicObject* /*other*/) {
    if (GetRider() == nullptr) return;
    if (++m_nHitCount >= kBurstHits) ExplosionObject(false);
}

void CBubbleBallObject::ExplosionObject(bool hurt) {
    if (GetBursting()) return;
    SpriteChange(kBurstSprite);
    SetLoopMax(1);
    CBasicCharObject* rider = GetRider();
    if (rider == nullptr) return;
    rider->Act_BubbleRideOut();
    const bool protectedRider = rider->GetZombieTime() > 0.0f || rider->GetSuper() ||
                                CSingleton<CGameManager>::GetSingleton()->GetCheat();
    if (hurt && !protectedRider) rider->HitDamage(nullptr);
}
