/*
 * Converts property texts to numbers and flags, and implements the retaining array. The array owns
 * one reference for each slot, so an object added twice is retained twice. Removals take the
 * pointer out of the vector before releasing it, so code run by the object's destruction no longer
 * finds it in that slot.
 */
#include "engine/Containers.h"

#include <strings.h>
#include <algorithm>
#include <cstdlib>

namespace engine {

int String::intValue() const { return std::atoi(m_text.c_str()); }
float String::floatValue() const { return static_cast<float>(std::atof(m_text.c_str())); }
double String::doubleValue() const { return std::atof(m_text.c_str()); }
bool String::boolValue() const {
    if (m_text.empty()) return false;
    // Letter case is ignored here. Other text counts by its leading number, so "0.5" is true while
    // "0" and "no" are false.
    if (strcasecmp(m_text.c_str(), "true") == 0 || strcasecmp(m_text.c_str(), "yes") == 0) return true;
    return std::atof(m_text.c_str()) != 0.0;
}

void Array::add(Ref* obj) {
    if (!obj) return;
    obj->retain();
    m_items.push_back(obj);
}

void Array::insert(Ref* obj, std::size_t index) {
    if (!obj) return;
    obj->retain();
    // An index past the end appends: 10 in an array of 3 becomes 3.
    index = std::min(index, m_items.size());
    m_items.insert(m_items.begin() + static_cast<long>(index), obj);
}

void Array::removeAt(std::size_t index) {
    if (index >= m_items.size()) return;
    Ref* obj = m_items[index];
    m_items.erase(m_items.begin() + static_cast<long>(index));
    obj->release();
}

bool Array::remove(Ref* obj) {
    long i = indexOf(obj);
    if (i < 0) return false;
    removeAt(static_cast<std::size_t>(i));
    return true;
}

void Array::removeAll() {
    std::vector<Ref*> items;
    // Emptying the member first means a destructor that looks at this array during the loop sees
    // it already empty.
    items.swap(m_items);
    for (Ref* obj : items) obj->release();
}

long Array::indexOf(const Ref* obj) const {
    auto it = std::find(m_items.begin(), m_items.end(), obj);
    return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
}

void Array::exchange(std::size_t a, std::size_t b) {
    // Both objects stay held, so no reference count changes.
    if (a < m_items.size() && b < m_items.size()) std::swap(m_items[a], m_items[b]);
}

const String* stringForKey(const Dictionary* dict, const std::string& key) {
    if (!dict) return nullptr;
    return dynamic_cast<const String*>(dict->objectForKey(key));
}

}  // namespace engine
