#pragma once

#include <string>

#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

// One position group of a stage map: its positions (one string dictionary each) are the
// level's enemy spawn records.
class CTMXPostionGroup : public engine::Ref {
public:
    CTMXPostionGroup();
    ~CTMXPostionGroup() override;

    virtual const engine::Vec2& getPositionOffset() const { return m_tPositionOffset; }
    virtual void setPositionOffset(const engine::Vec2& offset) { m_tPositionOffset = offset; }
    virtual engine::Dictionary* getProperties() const { return m_pProperties; }
    virtual void setProperties(engine::Dictionary* properties);
    virtual engine::Array* getObjects() const { return m_pObjects; }
    virtual void setObjects(engine::Array* objects);

    const std::string& getGroupName() const { return m_strGroupName; }
    void setGroupName(const std::string& name) { m_strGroupName = name; }
    // First position, in file order, whose "name" is exactly this text; null when none.
    engine::Dictionary* objectNamed(const std::string& name) const;
    // The group property's string, or null.
    engine::String* propertyNamed(const std::string& name) const;

private:
    engine::Vec2 m_tPositionOffset;
    engine::Dictionary* m_pProperties = nullptr;
    engine::Array* m_pObjects = nullptr;
    std::string m_strGroupName;
};
