/*
 * Feeds finger touches and back or menu key presses to registered delegates. touchBegan,
 * touchMoved and finishTouch map a finger id to a live Touch in m_active and pass it to dispatch,
 * which offers it to targeted handlers and hands what remains to standard ones. While m_locked is
 * set, adds wait in m_pendingAdd and removals are flagged and listed in m_pendingRemove;
 * applyPending settles both once the lock is off. KeyDispatcher instead appends at once and flags
 * removals, sweeping them out when its outermost dispatch ends.
 */
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

// The owner's reference is taken here and not when an add is queued, so a handler waiting in
// m_pendingAdd holds none.
void TouchDispatcher::insertHandler(Handler h) {
    if (h.owner) h.owner->retain();
    // Targeted handlers first, each kind by priority; registration order among equals.
    auto pos = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const Handler& o) {
        // A new targeted handler stops at the first standard one; a new standard handler passes
        // over the targeted ones. Within a kind it stops at the first larger priority: adding 5 to
        // 0, 5, 9 lands just before 9.
        if ((o.targeted != nullptr) != (h.targeted != nullptr)) return h.targeted != nullptr;
        return o.priority > h.priority;
    });
    m_handlers.insert(pos, h);
}

// Re-registering a delegate removed during this dispatch keeps its old entry.
bool TouchDispatcher::revive(const void* d) {
    for (auto& h : m_handlers)
        if (h.delegate == d && h.removed) {
            h.removed = false;
            // Repeated removals can queue d more than once. A copy left here would make
            // applyPending take out the revived handler.
            m_pendingRemove.erase(std::remove(m_pendingRemove.begin(), m_pendingRemove.end(), d),
                                  m_pendingRemove.end());
            return true;
        }
    return false;
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* d, Ref* owner, int priority, bool swallows) {
    if (!d || isRegistered(d)) return;
    Handler h{d, d, nullptr, owner, priority, swallows, {}, false};
    if (m_locked) {
        if (revive(d)) return;
        m_pendingAdd.push_back(h);
    } else {
        insertHandler(h);
    }
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* d, Ref* owner, int priority) {
    if (!d || isRegistered(d)) return;
    Handler h{d, nullptr, d, owner, priority, false, {}, false};
    if (m_locked) {
        if (revive(d)) return;
        m_pendingAdd.push_back(h);
    } else {
        insertHandler(h);
    }
}

bool TouchDispatcher::isRegistered(const void* delegate) const {
    bool found = false;
    for (auto& h : m_handlers)
        if (h.delegate == delegate && !h.removed) found = true;
    for (auto& h : m_pendingAdd)
        if (h.delegate == delegate) found = true;
    return found;
}

// Matches the address stored at registration, so pass the pointer as the delegate type it was
// added with: another base of the same object can have a different address.
void TouchDispatcher::removeDelegate(const void* delegate) {
    if (!delegate) return;
    if (m_locked) {
        for (auto it = m_pendingAdd.begin(); it != m_pendingAdd.end(); ++it)
            if (it->delegate == delegate) {
                // Still queued, so there is no owner reference to give back.
                m_pendingAdd.erase(it);
                return;
            }
        for (auto& h : m_handlers)
            if (h.delegate == delegate) h.removed = true;  // no further calls this dispatch
        m_pendingRemove.push_back(delegate);
        return;
    }
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it)
        if (it->delegate == delegate) {
            // Release comes after the erase: an owner destroyed by it may call back in, and must
            // not find its entry still listed.
            Ref* owner = it->owner;
            m_handlers.erase(it);
            if (owner) owner->release();
            return;
        }
}

void TouchDispatcher::removeAllDelegates() {
    if (m_locked) {
        for (auto& h : m_handlers) {
            h.removed = true;
            m_pendingRemove.push_back(h.delegate);
        }
        m_pendingAdd.clear();
        return;
    }
    // Emptying the list first lets a destructor run by release call removeDelegate without
    // disturbing this loop.
    std::vector<Handler> old;
    old.swap(m_handlers);
    for (auto& h : old)
        if (h.owner) h.owner->release();
}

// Needs m_locked cleared, or removeDelegate would only queue again. Removals run before adds, so
// one queued before its delegate was added cannot take out the new handler.
void TouchDispatcher::applyPending() {
    std::vector<const void*> removes;
    removes.swap(m_pendingRemove);
    for (const void* d : removes) removeDelegate(d);
    std::vector<Handler> adds;
    adds.swap(m_pendingAdd);
    for (auto& h : adds) insertHandler(h);
}

void TouchDispatcher::dispatch(Phase phase, const TouchSet& touches) {
    if (!m_enabled || touches.empty()) return;
    m_locked = true;
    TouchSet remaining = touches;
    // Keep delegates alive: a handler may remove its own layer from the scene.
    std::vector<Ref*> owners;
    for (auto& h : m_handlers)
        if (h.owner) {
            h.owner->retain();
            owners.push_back(h.owner);
        }
    // Adds and removals leave the list's size alone while locked, so the indices and references
    // below hold across delegate calls.
    const std::size_t count = m_handlers.size();
    for (std::size_t i = 0; i < count && !remaining.empty(); ++i) {
        if (!m_handlers[i].targeted) continue;
        // Walks a copy, because swallowing erases from remaining inside the loop.
        for (Touch* t : TouchSet(remaining)) {
            Handler& h = m_handlers[i];
            if (h.removed) break;
            bool claimed = false;
            if (phase == Phase::Began) {
                if (h.targeted->touchBegan(t)) {
                    claimed = true;
                    m_handlers[i].claimed.push_back(t);
                }
            } else {
                auto& c = h.claimed;
                // Later phases reach a targeted handler only if it claimed this touch in Began.
                auto it = std::find(c.begin(), c.end(), t);
                if (it != c.end()) {
                    claimed = true;
                    if (phase == Phase::Moved) {
                        h.targeted->touchMoved(t);
                    } else {
                        m_handlers[i].claimed.erase(
                            std::find(m_handlers[i].claimed.begin(), m_handlers[i].claimed.end(), t));
                        if (phase == Phase::Ended) h.targeted->touchEnded(t);
                        else h.targeted->touchCancelled(t);
                    }
                }
            }
            // If a swallowing handler at priority 0 claims a touch, one at priority 5 and the
            // standard delegates do not get it. The claim lasts, so its moves and end are withheld
            // from them too.
            if (claimed && m_handlers[i].swallows) remaining.erase(std::find(remaining.begin(), remaining.end(), t));
        }
    }
    for (std::size_t i = 0; i < count && !remaining.empty(); ++i) {
        Handler& h = m_handlers[i];
        if (!h.standard || h.removed) continue;
        switch (phase) {
            case Phase::Began: h.standard->touchesBegan(remaining); break;
            case Phase::Moved: h.standard->touchesMoved(remaining); break;
            case Phase::Ended: h.standard->touchesEnded(remaining); break;
            case Phase::Cancelled: h.standard->touchesCancelled(remaining); break;
        }
    }
    m_locked = false;
    applyPending();
    // Released after applyPending, so a removed handler is out of the list before its owner can be
    // destroyed.
    for (Ref* o : owners) o->release();
}

Touch* TouchDispatcher::findActive(int id) const {
    for (Touch* t : m_active)
        if (t->id() == id) return t;
    return nullptr;
}

// Requires t to be in m_active. Claims are cleared by address, since a later Touch could be
// allocated at the same one and match a stale claim.
void TouchDispatcher::dropActive(Touch* t) {
    m_active.erase(std::find(m_active.begin(), m_active.end(), t));
    for (auto& h : m_handlers) h.claimed.erase(std::remove(h.claimed.begin(), h.claimed.end(), t), h.claimed.end());
    t->release();
}

void TouchDispatcher::touchBegan(int id, const Vec2& p) {
    if (Touch* old = findActive(id)) dropActive(old);
    auto* t = new Touch(id, p);
    m_active.push_back(t);
    dispatch(Phase::Began, {t});
}

void TouchDispatcher::touchMoved(int id, const Vec2& p) {
    Touch* t = findActive(id);
    if (!t) return;
    // Moved before dispatch so delegates see both ends of the step: from x 10 to 15,
    // previousLocation gives 10 and location 15.
    t->moveTo(p);
    dispatch(Phase::Moved, {t});
}

void TouchDispatcher::finishTouch(int id, const Vec2& p, Phase phase) {
    Touch* t = findActive(id);
    if (!t) return;
    t->moveTo(p);
    t->retain();
    dispatch(phase, {t});
    // Runs even if dispatch returned early with events disabled, so the id and its claims do not
    // linger.
    dropActive(t);
    t->release();
}

void TouchDispatcher::touchEnded(int id, const Vec2& p) { finishTouch(id, p, Phase::Ended); }
void TouchDispatcher::touchCancelled(int id, const Vec2& p) { finishTouch(id, p, Phase::Cancelled); }

void KeyDispatcher::addDelegate(KeyDelegate* d, Ref* owner) {
    if (!d || isRegistered(d)) return;
    if (owner) owner->retain();
    // During a dispatch this lands past the count taken there, so the new delegate is first called
    // for the next key.
    m_entries.push_back({d, owner, false});
}

void KeyDispatcher::removeDelegate(KeyDelegate* d) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->delegate == d && !it->removed) {
            if (m_dispatching) {
                it->removed = true;
            } else {
                Ref* owner = it->owner;
                m_entries.erase(it);
                if (owner) owner->release();
            }
            return;
        }
}

bool KeyDispatcher::isRegistered(const KeyDelegate* d) const {
    for (auto& e : m_entries)
        if (e.delegate == d && !e.removed) return true;
    return false;
}

void KeyDispatcher::dispatch(bool back) {
    // A depth count, not a flag: a nested dispatch ends at 1 and erases nothing, keeping the outer
    // loop's indices valid.
    ++m_dispatching;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed) continue;
        // Copied out because a delegate may add another during the call, and the growing vector
        // can move its entries.
        Ref* owner = m_entries[i].owner;
        if (owner) owner->retain();
        if (back) m_entries[i].delegate->keyBackClicked();
        else m_entries[i].delegate->keyMenuClicked();
        if (owner) owner->release();
    }
    if (--m_dispatching == 0) {
        // Owners are gathered first and released after the erase, as a destructor may call
        // removeDelegate and change m_entries.
        std::vector<Ref*> dropped;
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                       [&](const Entry& e) {
                                           if (e.removed && e.owner) dropped.push_back(e.owner);
                                           return e.removed;
                                       }),
                        m_entries.end());
        for (Ref* o : dropped) o->release();
    }
}

void KeyDispatcher::dispatchBack() { dispatch(true); }
void KeyDispatcher::dispatchMenu() { dispatch(false); }

}  // namespace engine
