#include "enemies/BasicEnemyObject.h"

void CBasicEnemyObject::HitDamage(CBasicBulletObject*) {}
void CBasicEnemyObject::HitSnowBall(CSnowBallObject*) {}
void CBasicEnemyObject::dyingStart(float) {}
void CBasicEnemyObject::dyingTrans(float) {}
void CBasicEnemyObject::preSnowBall(float) {}
void CBasicEnemyObject::preRecovery(float) {}
void CBasicEnemyObject::preDying(float) {}
void CBasicEnemyObject::preDead(float) {}
bool CBasicEnemyObject::preHitSnowBall(float) { return false; }
void CBasicEnemyObject::afterSnowBall(float) {}
void CBasicEnemyObject::afterDying(float) {}
void CBasicEnemyObject::RcvDamage(CBasicBulletObject*) {}
void CBasicEnemyObject::JumpSnowBall(enDirectionState) {}
enSnowBallLevel CBasicEnemyObject::SnowLevelOfGauge(float) { return enSnowBallLevel{}; }
int CBasicEnemyObject::SnowLayerSpriteType(int) const { return 0; }
void CBasicEnemyObject::UpdateSnowLayer() {}
void CBasicEnemyObject::UpdateRollingPicture() {}
void CBasicEnemyObject::KnockOutReset() {}
void CBasicEnemyObject::RollItem(int, bool) {}
void CBasicEnemyObject::LoadDyingTrans(enTransType) {}
