#include "bosses/Boss10Object.h"

#include "data/DBManager.h"

CBoss10Object::CBoss10Object() : CBossCharObject("zwoptex/bos_10.plist", OBJECT_TAG_BOSS10, 61) {}

void CBoss10Object::Init(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    ReadRecord(&CDBManager::GetBoss10DB, m_sBossInfo);
    for (int i = 0; i < kPatternCount; ++i) CSingleton<CDBManager>::GetSingleton()->GetBossPattern(i, m_sPattern[i]);
    CBossCharObject::Init(point, facing, type);
}

const sBossPattern& CBoss10Object::GetPattern(int index) const {
    return m_sPattern[index >= 0 && index < kPatternCount ? index : 0];
}
