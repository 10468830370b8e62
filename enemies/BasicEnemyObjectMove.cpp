#include "enemies/BasicEnemyObject.h"

void CBasicEnemyObject::preFindTarget(float) {}
void CBasicEnemyObject::preChangeDirectionProcess(float) {}
void CBasicEnemyObject::preMove(float) {}
void CBasicEnemyObject::preJpup(float) {}
void CBasicEnemyObject::preFall(float) {}
void CBasicEnemyObject::preTrs(float) {}
void CBasicEnemyObject::afterMove(float) {}
void CBasicEnemyObject::afterJpup(float) {}
bool CBasicEnemyObject::IsTurn() const { return false; }
bool CBasicEnemyObject::IsCoercionTurn() const { return false; }
bool CBasicEnemyObject::TileJumpLeft() const { return true; }
bool CBasicEnemyObject::TileJumpRight() const { return true; }
void CBasicEnemyObject::SetJumpDirection(enJumpDirection, const engine::Vec2&) {}
int CBasicEnemyObject::FindTargetY(const CBasicObject*, float) const { return 0; }
int CBasicEnemyObject::FindTargetX(const CBasicObject*) const { return 0; }
bool CBasicEnemyObject::FindJump(enJumpDirection, engine::Vec2&) const { return false; }
bool CBasicEnemyObject::PlanJump(enJumpDirection) { return false; }
int CBasicEnemyObject::MeasureClimb() { return 0; }
bool CBasicEnemyObject::WaitOnGround(float, int) { return false; }
void CBasicEnemyObject::TakeOff() {}
