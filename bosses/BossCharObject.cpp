#include "bosses/BossCharObject.h"

void CBossCharObject::CollisionObjectAndPlayer(CBasicCharObject* /*player*/) {}
