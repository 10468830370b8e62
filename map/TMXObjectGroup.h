#pragma once

#include <string>

#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

// One object group or position group of a stage map: its entries (one string dictionary
// each) are the level's collision shapes (object groups) or its enemy spawn records
// (position groups). The two kinds are read and kept alike.
class CTMXObjectGroup : public engine::Ref {
public:
    CTMXObjectGroup();
    ~CTMXObjectGroup() override;

    virtual const engine::Vec2& getPositionOffset() const { return m_tPositionOffset; }
    virtual void setPositionOffset(const engine::Vec2& offset) { m_tPositionOffset = offset; }
    virtual engine::Dictionary* getProperties() const { return m_pProperties; }
    virtual void setProperties(engine::Dictionary* properties);
    virtual engine::Array* getObjects() const { return m_pObjects; }
    virtual void setObjects(engine::Array* objects);

    const std::string& getGroupName() const { return m_strGroupName; }
    void setGroupName(const std::string& name) { m_strGroupName = name; }
    // First entry, in file order, whose "name" is exactly this text; null when none.
    engine::Dictionary* objectNamed(const std::string& name) const;
    // The group property's string, or null.
    engine::String* propertyNamed(const std::string& name) const;

private:
    engine::Vec2 m_tPositionOffset;
    engine::Dictionary* m_pProperties = nullptr;
    engine::Array* m_pObjects = nullptr;
    std::string m_strGroupName;
};

// A position group: the same record under the name the map reader gives it.
using CTMXPostionGroup = CTMXObjectGroup;

namespace tmx {
// The first dictionary of the array whose "name" entry equals name.
engine::Dictionary* dictionaryNamed(const engine::Array* dictionaries, const std::string& name);
// The string held under name in a property dictionary, or null.
engine::String* propertyIn(const engine::Dictionary* properties, const std::string& name);
}  // namespace tmx
