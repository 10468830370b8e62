#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/Containers.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
class SpriteFrame;
}  // namespace engine
class SpriteFrameInfo;

// The frame tables of one loaded sprite sheet, keyed by sprite type (enSpriteType).
// Filled once from the sheet's frame names (category first), then only read.
class SpritePListInfo : public engine::Ref {
public:
    SpritePListInfo();
    ~SpritePListInfo() override;
    SpritePListInfo(const SpritePListInfo&) = delete;
    SpritePListInfo& operator=(const SpritePListInfo&) = delete;

    // Files one frame name under the sprite type its words give in this sheet's category.
    // A name with fewer words than the category reads is skipped.
    void AddFrame(const std::string& frameName);

    void SetSpriteCategoryType(int32_t category) { m_eCategory = category; }  // enSpriteCategoryType
    int32_t GetSpriteCategoryType() const { return m_eCategory; }
    void SetBaseName(const std::string& name) { m_sBaseName = name; }
    const std::string& GetBaseName() const { return m_sBaseName; }

    // Sprite type -> SpriteFrameInfo.
    engine::IntDictionary* GetSpriteFrameInfo() const { return m_pFrameInfos; }
    void Clear();

    // Name of frame `index` of the type's table. Type 0 is the sheet's default table
    // (93 on an effect sheet, 1 on any other) at frame 0; an index outside the table gives
    // frame 0; a type the sheet lacks gives "".
    std::string GetSpriteFrameName(int32_t type, int index) const;
    // The frame cache's frame of that name (null when the name is "" or the cache lacks
    // it), without building the name.
    engine::SpriteFrame* GetSpriteFrame(int32_t type, int index) const;
    // The getters below give 0, null or "" for a type the sheet lacks.
    int GetSpriteFrameCount(int32_t type) const;
    float GetSpriteFrameDelay(int32_t type) const;
    // Changes the stored delay only; an animation already built keeps its own.
    void SetSpriteFrameDelay(int32_t type, float seconds);
    engine::Animation* GetSpriteAnimation(int32_t type) const;
    std::string GetSpriteDBName(int32_t type) const;
    // True when the sheet has frames of the type (the default type 0 counts as its table).
    bool HasSpriteType(int32_t type) const;
    // True only the first time it is asked for a type: a lack is told once per sheet.
    bool FirstTellOf(int32_t type) const;
    // The first frame of the sheet's lowest type; "" for a sheet without tables.
    std::string GetAnyFrameName() const;

private:
    SpriteFrameInfo* FindTable(int32_t type) const;
    // The table a frame of (type, index) comes from, the default type and an index
    // outside the table turned into frame 0 of it; null when the sheet lacks the type.
    const SpriteFrameInfo* FrameTable(int32_t& type, int& index) const;

    int32_t m_eCategory = 0;
    engine::IntDictionary* m_pFrameInfos = nullptr;
    std::string m_sBaseName;
    mutable std::set<int32_t> m_told;
};
