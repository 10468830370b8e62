#include "bosses/Boss30Object.h"

#include "data/DBManager.h"

CBoss30Object::CBoss30Object() : CBossCharObject("zwoptex/bos_30.plist", OBJECT_TAG_BOSS30, 78) {}

void CBoss30Object::Init(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    ReadRecord(&CDBManager::GetBoss30DB, m_sBossInfo);
    CBossCharObject::Init(point, facing, type);
}
