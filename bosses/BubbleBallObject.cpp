#include "bosses/BubbleBallObject.h"

CBubbleBallObject::CBubbleBallObject() {
    SetPlistName("zwoptex/fx_02.plist");
    SetObjectTag(OBJECT_TAG_FX_02);
}

void CBubbleBallObject::Init(const engine::Vec2& point, enTransType /*trans*/, enDirectionState facing) {
    CBasicEffectObject::Init(point, facing, 126, false, nullptr);
}

void CBubbleBallObject::preBallProcess(float /*dt*/) {}

void CBubbleBallObject::afterBallProcess(float /*dt*/) {}

void CBubbleBallObject::CollisionObjectAndBubble(CBubbleBallObject* /*other*/) {}

void CBubbleBallObject::CollisionObjectAndPlayer(CBasicObject* /*player*/) {}

void CBubbleBallObject::CollisionObjectAndBullet(CBasicObject* /*other*/) {}

void CBubbleBallObject::ExplosionObject(bool /*hurt*/) {}
