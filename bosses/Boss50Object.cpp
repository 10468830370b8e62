#include "bosses/Boss50Object.h"

#include "data/DBManager.h"

CBoss50Object::CBoss50Object() : CBossCharObject("zwoptex/bos_50.plist", OBJECT_TAG_BOSS50, 88) {}

void CBoss50Object::Init(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    ReadRecord(&CDBManager::GetBoss50DB, m_sBossInfo);
    CBossCharObject::Init(point, facing, type);
}

void CBoss50Object::SetOpacity(uint8_t opacity) {
    if (m_pDefaultSprite != nullptr) m_pDefaultSprite->setOpacity(opacity);
}
