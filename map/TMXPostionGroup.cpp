/*
 * Holds a position group's properties and entries and passes name lookups to the tmx helpers.
 */
#include "map/TMXPostionGroup.h"

#include "map/TMXObjectGroup.h"

// Starts with empty containers whose references the group owns until a setter replaces them or the
// destructor runs.
CTMXPostionGroup::CTMXPostionGroup() : m_pProperties(new engine::Dictionary()), m_pObjects(new engine::Array()) {}

CTMXPostionGroup::~CTMXPostionGroup() {
    engine::safeRelease(m_pObjects);
    engine::safeRelease(m_pProperties);
}

void CTMXPostionGroup::setProperties(engine::Dictionary* properties) {
    engine::assignRetained(m_pProperties, properties);
}

void CTMXPostionGroup::setObjects(engine::Array* objects) { engine::assignRetained(m_pObjects, objects); }

engine::Dictionary* CTMXPostionGroup::objectNamed(const std::string& name) const {
    // Null when no entry has that name.
    return tmx::dictionaryNamed(m_pObjects, name);
}

engine::String* CTMXPostionGroup::propertyNamed(const std::string& name) const {
    return tmx::propertyIn(m_pProperties, name);
}
