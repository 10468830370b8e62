#include "enemies/EnemyFirebreathObject.h"
#include "world/ObjectManager.h"

CEnemyFirebreathObject::CEnemyFirebreathObject() : CBasicEnemyObject("mob_firebreath", "zwoptex/mob_firebreath.plist", OBJECT_TAG_FIREBREATH) {}

void CEnemyFirebreathObject::Init(const engine::Vec2& /*point*/, enPatternType /*pattern*/, enDirectionState /*facing*/, enCharacterState /*state*/, bool /*exact*/) {}
bool CEnemyFirebreathObject::TileJumpLeft() const { return false; }
bool CEnemyFirebreathObject::TileJumpRight() const { return false; }
bool CEnemyFirebreathObject::IsCoercionTurn() const { return false; }
int CEnemyFirebreathObject::GetBreathCount(int /*pattern*/, int /*turn*/) { return 0; }
void CEnemyFirebreathObject::UpdateLoopMax() {}
void CEnemyFirebreathObject::afterSlope(float /*dt*/) {}
void CEnemyFirebreathObject::SpriteChangeOfType(int /*state*/) {}
void CEnemyFirebreathObject::preFindTarget(float /*dt*/) {}
void CEnemyFirebreathObject::preMove(float /*dt*/) {}
void CEnemyFirebreathObject::preAtk(float /*dt*/) {}
void CEnemyFirebreathObject::preTrs(float /*dt*/) {}
void CEnemyFirebreathObject::afterAtk(float /*dt*/) {}
bool CEnemyFirebreathObject::IsHunter() const { return false; }
void CEnemyFirebreathObject::Breathe() {}
