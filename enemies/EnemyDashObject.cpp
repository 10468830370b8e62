#include "enemies/EnemyDashObject.h"
#include "world/ObjectManager.h"

CEnemyDashObject::CEnemyDashObject() : CBasicEnemyObject("mob_dash", "zwoptex/mob_dash.plist", OBJECT_TAG_DASH) {}

void CEnemyDashObject::Init(const engine::Vec2& /*point*/, enPatternType /*pattern*/, enDirectionState /*facing*/, enCharacterState /*state*/, bool /*exact*/) {}
void CEnemyDashObject::UpdateLoopMax() {}
void CEnemyDashObject::SpriteChangeOfType(int /*state*/) {}
void CEnemyDashObject::preMove(float /*dt*/) {}
void CEnemyDashObject::preAtk(float /*dt*/) {}
void CEnemyDashObject::preDying(float /*dt*/) {}
void CEnemyDashObject::afterAtk(float /*dt*/) {}
int CEnemyDashObject::DrawDashCount() { return 0; }
