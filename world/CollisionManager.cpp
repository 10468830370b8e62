#include "world/CollisionManager.h"

void CCollisionManager::CollisionProcess() {}
