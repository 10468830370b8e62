/*
 * Delivers named broadcasts to registered callbacks. Adding, removing and posting share one
 * ordered list of entries held by shared_ptr. Removal flags an entry before dropping it, and post
 * walks its own copy of the matching entries, so callbacks can add or remove observers while a
 * post runs.
 */
#include "engine/Notification.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::removeWhere(const std::function<bool(const Observer&)>& match) {
    // Entries are only flagged and dropped from the list; a post in progress holds its own
    // references, so a callback that is running is never destroyed under it.
    for (auto& observer : m_observers)
        if (match(*observer)) observer->removed = true;
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const std::shared_ptr<Observer>& o) { return o->removed; }),
                      m_observers.end());
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name) {
    // Replacing drops the old entry and appends a new one, so an observer added again moves to the
    // end of the calling order.
    removeObserver(target, name);
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->callback = std::move(callback);
    m_observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    removeWhere([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    removeWhere([&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::post(const std::string& name, Ref* object) {
    m_posted.push_back(name);
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& observer : m_observers)
        if (observer->name == name) snapshot.push_back(observer);
    // The flag is read just before each call because the snapshot still holds entries that an
    // earlier callback has removed.
    for (const auto& observer : snapshot)
        if (!observer->removed && observer->callback) observer->callback(object);
}

}  // namespace engine
