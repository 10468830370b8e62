#include "bosses/Boss40Object.h"

#include "data/DBManager.h"

CBoss40Object::CBoss40Object() : CBossCharObject("zwoptex/bos_40.plist", OBJECT_TAG_BOSS40, 83) {}

void CBoss40Object::Init(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    ReadRecord(&CDBManager::GetBoss40DB, m_sBossInfo);
    CBossCharObject::Init(point, facing, type);
}
