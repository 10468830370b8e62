/*
 * Defines the reference-counted text, array and dictionary that hold engine objects. The create()
 * functions return autoreleased objects, so a caller must retain one, or put it in a container, to
 * keep it beyond the next pool drain. Containers retain what they store and release it on removal
 * or destruction. Lookups return borrowed pointers without adding a reference.
 */
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// A reference-counted text, the value type of property lists and map properties.
class String : public Ref {
public:
    explicit String(std::string text = {}) : m_text(std::move(text)) {}
    static String* create(const std::string& text) { return autoreleased(new String(text)); }
    const std::string& text() const { return m_text; }
    // The pointer is good only until setText or the destruction of this object.
    const char* c_str() const { return m_text.c_str(); }
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;
    void setText(std::string text) { m_text = std::move(text); }

private:
    std::string m_text;
};

// Retaining array of objects.
class Array : public Ref {
public:
    Array() = default;
    ~Array() override { removeAll(); }
    static Array* create() { return autoreleased(new Array()); }

    std::size_t count() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // An index past the end gives nullptr, so callers need not check the count first.
    Ref* objectAt(std::size_t i) const { return i < m_items.size() ? m_items[i] : nullptr; }
    Ref* last() const { return m_items.empty() ? nullptr : m_items.back(); }
    void add(Ref* obj);
    void insert(Ref* obj, std::size_t index);
    void removeAt(std::size_t index);
    // Removes the first occurrence; false when absent.
    bool remove(Ref* obj);
    void removeAll();
    long indexOf(const Ref* obj) const;  // -1 when absent
    bool contains(const Ref* obj) const { return indexOf(obj) >= 0; }
    void exchange(std::size_t a, std::size_t b);

    // Adding or removing items can invalidate these iterators, so a loop over the array must not
    // change it.
    std::vector<Ref*>::const_iterator begin() const { return m_items.begin(); }
    std::vector<Ref*>::const_iterator end() const { return m_items.end(); }

private:
    // Holds no null entries, since add and insert ignore null.
    std::vector<Ref*> m_items;
};

// Retaining dictionary with keys of type K, kept in key order.
template <class K>
class BasicDictionary : public Ref {
public:
    ~BasicDictionary() override { removeAll(); }
    static BasicDictionary* create() { return autoreleased(new BasicDictionary()); }

    std::size_t count() const { return m_items.size(); }
    Ref* objectForKey(const K& key) const {
        auto it = m_items.find(key);
        return it == m_items.end() ? nullptr : it->second;
    }
    void setObject(Ref* obj, const K& key) {
        // Storing null means removing the key.
        if (!obj) {
            removeObjectForKey(key);
            return;
        }
        // Retained before the old value is released: if obj is already stored here and this is its
        // only reference, releasing first would destroy it.
        obj->retain();
        auto it = m_items.lower_bound(key);
        // lower_bound finds the first key not less than the wanted one, so the keys are equal
        // unless key < it->first. With keys 2 and 5, setting 5 replaces its value, while setting 4
        // also lands on 5 and inserts before it.
        if (it != m_items.end() && !(key < it->first)) {
            it->second->release();
            it->second = obj;
        } else {
            m_items.emplace_hint(it, key, obj);
        }
    }
    void removeObjectForKey(const K& key) {
        auto it = m_items.find(key);
        if (it == m_items.end()) return;
        // Saved before the erase, which makes the iterator unusable.
        Ref* obj = it->second;
        m_items.erase(it);
        obj->release();
    }
    void removeAll() {
        std::map<K, Ref*> items;
        // The dictionary is already empty when the releases run, so a destructor that reaches back
        // into it cannot disturb the loop.
        items.swap(m_items);
        for (auto& kv : items) kv.second->release();
    }
    // The keys are copies in key order, so a caller can remove entries while looping over them.
    std::vector<K> allKeys() const {
        std::vector<K> keys;
        keys.reserve(m_items.size());
        for (auto& kv : m_items) keys.push_back(kv.first);
        return keys;
    }
    typename std::map<K, Ref*>::const_iterator begin() const { return m_items.begin(); }
    typename std::map<K, Ref*>::const_iterator end() const { return m_items.end(); }

private:
    // Values are never null, so a nullptr from objectForKey means the key is absent.
    std::map<K, Ref*> m_items;
};

using Dictionary = BasicDictionary<std::string>;
using IntDictionary = BasicDictionary<long>;

// The string held under key, or nullptr when absent or not a string.
const String* stringForKey(const Dictionary* dict, const std::string& key);

}  // namespace engine
