#include "bosses/Boss20Object.h"

#include "data/DBManager.h"

CBoss20Object::CBoss20Object() : CBossCharObject("zwoptex/bos_20.plist", OBJECT_TAG_BOSS20, 74) {}

void CBoss20Object::Init(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    ReadRecord(&CDBManager::GetBoss20DB, m_sBossInfo);
    CBossCharObject::Init(point, facing, type);
}
