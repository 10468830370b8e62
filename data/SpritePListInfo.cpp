#include "data/SpritePListInfo.h"

#include "core/GameHelper.h"
#include "data/SpriteFrameInfo.h"

namespace {

const int32_t kDefaultEffectType = 93;
const int32_t kDefaultType = 1;

}  // namespace

SpritePListInfo::SpritePListInfo() : m_pFrameInfos(new engine::IntDictionary()) {}

SpritePListInfo::~SpritePListInfo() {
    m_pFrameInfos->removeAll();
    m_pFrameInfos->release();
}

SpriteFrameInfo* SpritePListInfo::FindTable(int32_t type) const {
    return dynamic_cast<SpriteFrameInfo*>(m_pFrameInfos->objectForKey(type));
}

std::string SpritePListInfo::GetSpriteFrameName(int32_t type, int index) const {
    if (type == SPRITE_TYPE_NONE) {
        type = m_eCategory == SPRITE_CATEGORY_FX ? kDefaultEffectType : kDefaultType;
        index = 0;
    }
    const SpriteFrameInfo* table = FindTable(type);
    if (table == nullptr) return {};
    if (index < 0 || index >= table->GetFrameCount()) index = 0;
    return table->GetFrameName(index);
}

int SpritePListInfo::GetSpriteFrameCount(int32_t type) const {
    const SpriteFrameInfo* table = FindTable(type);
    return table ? table->GetFrameCount() : 0;
}
