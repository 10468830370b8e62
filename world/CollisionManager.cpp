#include "world/CollisionManager.h"

void CCollisionManager::CollisionProcess() {}

bool CCollisionManager::IsPlayerHurtable(const CBasicCharObject* /*player*/) { return false; }
