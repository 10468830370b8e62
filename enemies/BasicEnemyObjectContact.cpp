#include "enemies/BasicEnemyObject.h"

void CBasicEnemyObject::afterGravityReverse(float) {}
void CBasicEnemyObject::afterGravityOn(float) {}
void CBasicEnemyObject::afterSlope(float) {}
void CBasicEnemyObject::correctionY() {}
void CBasicEnemyObject::CollisionObjectAndTile(const sTileObjectInfo*) {}
void CBasicEnemyObject::CollisionObjectAndWall(const engine::Rect&) {}
void CBasicEnemyObject::CollisionObjectAndEnemy(CBasicEnemyObject*) {}
bool CBasicEnemyObject::IsBossCollstion(const engine::Rect&) const { return false; }
bool CBasicEnemyObject::checkTurn(const engine::Rect&) { return false; }
void CBasicEnemyObject::BlockedRight(const sTileObjectInfo*, const engine::Rect&) {}
void CBasicEnemyObject::BlockedLeft(const sTileObjectInfo*, const engine::Rect&) {}
void CBasicEnemyObject::CollisionObjectAndSlope(const sTileObjectInfo*, const engine::Rect&, const engine::Rect&) {}
bool CBasicEnemyObject::CollisionObjectAndTop(const sTileObjectInfo*, const engine::Rect&, const engine::Rect&) { return false; }
