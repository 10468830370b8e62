#include "enemies/EnemyBeastObject.h"
#include "world/ObjectManager.h"

CEnemyBeastObject::CEnemyBeastObject() : CBasicEnemyObject("mob_beast", "zwoptex/mob_beast.plist", OBJECT_TAG_BEAST) {}

void CEnemyBeastObject::Init(const engine::Vec2& /*point*/, enPatternType /*pattern*/, enDirectionState /*facing*/, enCharacterState /*state*/, bool /*exact*/) {}
void CEnemyBeastObject::preCharacterProcess(float /*dt*/) {}
void CEnemyBeastObject::HitDamage(CBasicBulletObject* /*shot*/) {}
void CEnemyBeastObject::UpdateLoopMax() {}
void CEnemyBeastObject::afterSlope(float /*dt*/) {}
void CEnemyBeastObject::SpriteChangeOfType(int /*state*/) {}
void CEnemyBeastObject::preFindTarget(float /*dt*/) {}
void CEnemyBeastObject::preChangeDirectionProcess(float /*dt*/) {}
void CEnemyBeastObject::preMove(float /*dt*/) {}
void CEnemyBeastObject::preClimb(float /*dt*/) {}
void CEnemyBeastObject::preJpup(float /*dt*/) {}
void CEnemyBeastObject::preJpdn(float /*dt*/) {}
void CEnemyBeastObject::preFall(float /*dt*/) {}
void CEnemyBeastObject::preTrs(float /*dt*/) {}
void CEnemyBeastObject::afterMove(float /*dt*/) {}
void CEnemyBeastObject::afterClimb(float /*dt*/) {}
void CEnemyBeastObject::afterJpdn(float /*dt*/) {}
void CEnemyBeastObject::findRushTarget() {}
void CEnemyBeastObject::rushTarget(CBasicCharObject* /*player*/) {}
void CEnemyBeastObject::SetRush(bool /*on*/) {}
bool CEnemyBeastObject::ReactToSurroundings() { return false; }
void CEnemyBeastObject::RandomAction(float /*dt*/) {}
