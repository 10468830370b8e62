#include "enemies/EnemyFireBallObject.h"
#include "world/ObjectManager.h"

CEnemyFireBallObject::CEnemyFireBallObject() : CBasicEnemyObject("mob_fireball", "zwoptex/mob_fireball.plist", OBJECT_TAG_FIREBALL) {}

void CEnemyFireBallObject::Init(const engine::Vec2& /*point*/, enPatternType /*pattern*/, enDirectionState /*facing*/, enCharacterState /*state*/, bool /*exact*/) {}
void CEnemyFireBallObject::SetPosition(const engine::Vec2& /*point*/, bool /*cornerGiven*/) {}
void CEnemyFireBallObject::SetDirectionState(enDirectionState /*facing*/) {}
void CEnemyFireBallObject::HitDamage(CBasicBulletObject* /*shot*/) {}
void CEnemyFireBallObject::HitSnowBall(CSnowBallObject* /*ball*/) {}
bool CEnemyFireBallObject::IsCoercionTurn() const { return false; }
void CEnemyFireBallObject::UpdateLoopMax() {}
void CEnemyFireBallObject::SpriteChangeOfType(int /*state*/) {}
void CEnemyFireBallObject::preMove(float /*dt*/) {}
void CEnemyFireBallObject::preAtk(float /*dt*/) {}
void CEnemyFireBallObject::preClimb(float /*dt*/) {}
void CEnemyFireBallObject::preJpdn(float /*dt*/) {}
void CEnemyFireBallObject::preTrs(float /*dt*/) {}
void CEnemyFireBallObject::preDying(float /*dt*/) {}
void CEnemyFireBallObject::afterClimb(float /*dt*/) {}
void CEnemyFireBallObject::RandomAction(float /*dt*/) {}
void CEnemyFireBallObject::ShowHeldFireBall(bool /*visible*/) {}
