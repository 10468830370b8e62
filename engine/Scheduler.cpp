/*
 * Keeps two lists of entries, per-frame updates and selectors, and calls their targets from
 * update(). While a pass runs, removal just marks an entry, so the positions runList walks stay
 * valid; marked entries are swept out once no pass is running. Entries hold a plain pointer
 * without a retain, so a target has to be unscheduled before it is destroyed.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Timing.h"

namespace engine {

Scheduler::Entry* Scheduler::find(std::vector<Entry>& list, const Node* target, Node::Selector sel) {
    // Marked entries do not match, so an operation unscheduled and scheduled again inside a
    // callback gets a new entry.
    for (auto& e : list)
        if (!e.removed && e.target == target && e.sel == sel) return &e;
    return nullptr;
}

void Scheduler::schedule(Node* target, Node::Selector sel, float interval, bool paused) {
    if (!target || !sel) return;
    // An existing entry keeps its elapsed time and paused flag; the paused argument counts for a
    // new entry alone.
    if (Entry* e = find(m_selectors, target, sel)) {
        e->interval = interval;  // no duplicates: rescheduling changes the interval
        return;
    }
    m_selectors.push_back({target, sel, interval, 0.f, paused, false});
}

void Scheduler::unschedule(Node* target, Node::Selector sel) {
    if (Entry* e = find(m_selectors, target, sel)) e->removed = true;
    if (!m_updating) sweep(m_selectors);
}

bool Scheduler::isScheduled(const Node* target, Node::Selector sel) const {
    for (auto& e : m_selectors)
        if (!e.removed && e.target == target && e.sel == sel) return true;
    return false;
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target || find(m_updates, target, nullptr)) return;
    m_updates.push_back({target, nullptr, 0.f, 0.f, paused, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (Entry* e = find(m_updates, target, nullptr)) e->removed = true;
    if (!m_updating) sweep(m_updates);
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto* list : {&m_updates, &m_selectors}) {
        for (auto& e : *list)
            if (e.target == target) e.removed = true;
        if (!m_updating) sweep(*list);
    }
}

void Scheduler::pauseTarget(Node* target) {
    for (auto* list : {&m_updates, &m_selectors})
        for (auto& e : *list)
            if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (auto* list : {&m_updates, &m_selectors})
        for (auto& e : *list)
            if (e.target == target) e.paused = false;
}

void Scheduler::sweep(std::vector<Entry>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.removed; }), list.end());
}

void Scheduler::runList(std::vector<Entry>& list, float dt) {
    const std::size_t count = list.size();  // entries added during the pass wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        // A paused entry gathers no time, so after resumeTarget it goes on from where it stood.
        if (list[i].removed || list[i].paused) continue;
        Node* target = list[i].target;
        float elapsed = dt;
        if (list[i].sel && list[i].interval > 0) {
            Entry& e = list[i];
            e.elapsed += dt;
            if (!timeReached(e.elapsed, e.interval)) continue;
            // The callback gets the whole time gathered, not the frame's dt. With interval 0.1 and
            // frames of 0.04 the sum goes 0.04, 0.08, 0.12: the call gets 0.12 and 0.02 is
            // carried.
            elapsed = static_cast<float>(e.elapsed);
            // Time past the interval counts toward the next one, so n intervals take n times
            // their length; after a long frame at most one call is owed.
            e.elapsed = std::min(std::max(0.0, e.elapsed - e.interval), static_cast<double>(e.interval));
        }
        // Copied before the call: a callback that schedules may make the vector reallocate, so no
        // reference to list[i] may be held across it.
        Node::Selector sel = list[i].sel;
        // The callback may remove the node from the scene graph; keep it alive until it returns.
        target->retain();
        if (sel) (target->*sel)(elapsed);
        else target->update(elapsed);
        target->release();
    }
}

void Scheduler::update(float dt) {
    // A counter, not a flag: an update() made from a callback must not sweep lists the outer pass
    // still walks.
    ++m_updating;
    runList(m_updates, dt);
    runList(m_selectors, dt);
    --m_updating;
    if (!m_updating) {
        sweep(m_updates);
        sweep(m_selectors);
    }
}

std::size_t Scheduler::entryCount() const {
    std::size_t n = 0;
    for (auto* list : {&m_updates, &m_selectors})
        for (auto& e : *list)
            if (!e.removed) ++n;
    return n;
}

}  // namespace engine
