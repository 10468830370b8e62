#pragma once

#include <cstdint>
#include <string>

#include "engine/Containers.h"
#include "engine/Ref.h"

class SpriteFrameInfo;

// The frame tables of one loaded sprite sheet, keyed by sprite type (enSpriteType).
class SpritePListInfo : public engine::Ref {
public:
    SpritePListInfo();
    ~SpritePListInfo() override;

    void SetSpriteCategoryType(int32_t category) { m_eCategory = category; }  // enSpriteCategoryType
    int32_t GetSpriteCategoryType() const { return m_eCategory; }
    void SetBaseName(const std::string& name) { m_sBaseName = name; }
    const std::string& GetBaseName() const { return m_sBaseName; }

    // Sprite type -> SpriteFrameInfo.
    engine::IntDictionary* GetSpriteFrameInfo() const { return m_pFrameInfos; }

    // Name of frame `index` of the type's table. Type 0 is the sheet's default table
    // (93 on an effect sheet, 1 on any other) at frame 0; an index past the table gives
    // frame 0; a type the sheet lacks gives "".
    std::string GetSpriteFrameName(int32_t type, int index) const;
    int GetSpriteFrameCount(int32_t type) const;

private:
    SpriteFrameInfo* FindTable(int32_t type) const;

    int32_t m_eCategory = 0;
    engine::IntDictionary* m_pFrameInfos = nullptr;
    std::string m_sBaseName;
};
