#include "enemies/EnemyGhostObject.h"
#include "world/ObjectManager.h"

CEnemyGhostObject::CEnemyGhostObject() : CBasicEnemyObject("mob_ghost", "zwoptex/mob_ghost.plist", OBJECT_TAG_GHOST) {}

void CEnemyGhostObject::Init(const engine::Vec2& /*point*/, enPatternType /*pattern*/, enDirectionState /*facing*/, enCharacterState /*state*/, bool /*exact*/) {}
void CEnemyGhostObject::HitDamage(CBasicBulletObject* /*shot*/) {}
void CEnemyGhostObject::CollisionObjectAndWall(const engine::Rect& /*screen*/) {}
bool CEnemyGhostObject::IsDying() const { return false; }
bool CEnemyGhostObject::IsBulletCollstion() const { return false; }
void CEnemyGhostObject::UpdateLoopMax() {}
void CEnemyGhostObject::SpriteChangeOfType(int /*state*/) {}
void CEnemyGhostObject::preStartTileCollstion(float /*dt*/) {}
void CEnemyGhostObject::preFindTarget(float /*dt*/) {}
void CEnemyGhostObject::preShow(float /*dt*/) {}
void CEnemyGhostObject::preMove(float /*dt*/) {}
void CEnemyGhostObject::afterShow(float /*dt*/) {}
void CEnemyGhostObject::afterMove(float /*dt*/) {}
void CEnemyGhostObject::afterAtk(float /*dt*/) {}
