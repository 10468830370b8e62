#include "enemies/EnemyNinjaObject.h"
#include "world/ObjectManager.h"

CEnemyNinjaObject::CEnemyNinjaObject() : CBasicEnemyObject("mob_ninja", "zwoptex/mob_ninja.plist", OBJECT_TAG_NINJA) {}

void CEnemyNinjaObject::Init(const engine::Vec2& /*point*/, enPatternType /*pattern*/, enDirectionState /*facing*/, enCharacterState /*state*/, bool /*exact*/) {}
bool CEnemyNinjaObject::TileJumpLeft() const { return false; }
bool CEnemyNinjaObject::TileJumpRight() const { return false; }
bool CEnemyNinjaObject::IsCoercionTurn() const { return false; }
bool CEnemyNinjaObject::IsBulletCollstion() const { return false; }
bool CEnemyNinjaObject::IsBallCollstion() const { return false; }
void CEnemyNinjaObject::AddNinjaAtk(float /*delay*/, enNinjaAtkType /*type*/) {}
void CEnemyNinjaObject::NextPattern(int /*index*/) {}
void CEnemyNinjaObject::UpdateLoopMax() {}
void CEnemyNinjaObject::afterSlope(float /*dt*/) {}
void CEnemyNinjaObject::SpriteChangeOfType(int /*state*/) {}
void CEnemyNinjaObject::preFindTarget(float /*dt*/) {}
void CEnemyNinjaObject::preMove(float /*dt*/) {}
void CEnemyNinjaObject::preAtk(float /*dt*/) {}
void CEnemyNinjaObject::preDying(float /*dt*/) {}
void CEnemyNinjaObject::preSpin(float /*dt*/) {}
void CEnemyNinjaObject::afterSpin(float /*dt*/) {}
bool CEnemyNinjaObject::TileJump() { return false; }
void CEnemyNinjaObject::ScriptStep(float /*dt*/) {}
void CEnemyNinjaObject::RandomAction() {}
