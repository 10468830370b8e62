/*
 * Keeps a group's properties and entries in reference-counted containers and looks them up by name
 * through two helpers in tmx, which the tile layer shares.
 */
#include "map/TMXObjectGroup.h"

namespace tmx {

// Searches linearly and skips items that are not dictionaries or have no "name" string, so with
// duplicate names the earliest wins.
engine::Dictionary* dictionaryNamed(const engine::Array* dictionaries, const std::string& name) {
    if (!dictionaries) return nullptr;
    for (engine::Ref* item : *dictionaries) {
        auto* dict = dynamic_cast<engine::Dictionary*>(item);
        const engine::String* value = dict ? engine::stringForKey(dict, "name") : nullptr;
        if (value && value->text() == name) return dict;
    }
    return nullptr;
}

engine::String* propertyIn(const engine::Dictionary* properties, const std::string& name) {
    // The cast turns a value that is not a string into null, so callers need a single check.
    return properties ? dynamic_cast<engine::String*>(properties->objectForKey(name)) : nullptr;
}

}  // namespace tmx

// Both containers exist from the start, so a new group is empty rather than null; the destructor
// drops these references.
CTMXObjectGroup::CTMXObjectGroup() : m_pProperties(new engine::Dictionary()), m_pObjects(new engine::Array()) {}

CTMXObjectGroup::~CTMXObjectGroup() {
    engine::safeRelease(m_pObjects);
    engine::safeRelease(m_pProperties);
}

void CTMXObjectGroup::setProperties(engine::Dictionary* properties) {
    engine::assignRetained(m_pProperties, properties);
}

void CTMXObjectGroup::setObjects(engine::Array* objects) { engine::assignRetained(m_pObjects, objects); }

engine::Dictionary* CTMXObjectGroup::objectNamed(const std::string& name) const {
    return tmx::dictionaryNamed(m_pObjects, name);
}

engine::String* CTMXObjectGroup::propertyNamed(const std::string& name) const {
    return tmx::propertyIn(m_pProperties, name);
}
