#include "enemies/EnemyPumpkinObject.h"
#include "world/ObjectManager.h"

CEnemyPumpkinObject::CEnemyPumpkinObject() : CBasicEnemyObject("mob_jack", "zwoptex/mob_jack.plist", OBJECT_TAG_PUMPKIN) {}

void CEnemyPumpkinObject::Init(const engine::Vec2& /*point*/, enPatternType /*pattern*/, enDirectionState /*facing*/, enCharacterState /*state*/, bool /*exact*/) {}
void CEnemyPumpkinObject::HitDamage(CBasicBulletObject* /*shot*/) {}
bool CEnemyPumpkinObject::IsDying() const { return false; }
bool CEnemyPumpkinObject::IsBulletCollstion() const { return false; }
void CEnemyPumpkinObject::SpawnGhost() {}
void CEnemyPumpkinObject::UpdateLoopMax() {}
void CEnemyPumpkinObject::SpriteChangeOfType(int /*state*/) {}
void CEnemyPumpkinObject::preFindTarget(float /*dt*/) {}
void CEnemyPumpkinObject::preShow(float /*dt*/) {}
void CEnemyPumpkinObject::preCreate(float /*dt*/) {}
void CEnemyPumpkinObject::preHit(float /*dt*/) {}
void CEnemyPumpkinObject::preMove(float /*dt*/) {}
void CEnemyPumpkinObject::preAtk(float /*dt*/) {}
void CEnemyPumpkinObject::afterShow(float /*dt*/) {}
void CEnemyPumpkinObject::afterAtk(float /*dt*/) {}
