#include "enemies/EnemyBignoObject.h"
#include "world/ObjectManager.h"

CEnemyBignoObject::CEnemyBignoObject() : CBasicEnemyObject("mob_bigno", "zwoptex/mob_bigno.plist", OBJECT_TAG_BIGNO) {}

void CEnemyBignoObject::afterSlope(float /*dt*/) {}
void CEnemyBignoObject::preMove(float /*dt*/) {}
void CEnemyBignoObject::preAtk(float /*dt*/) {}
void CEnemyBignoObject::afterAtk(float /*dt*/) {}
