#pragma once
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// One finger. Locations are in window points with y up.
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location) : m_id(id), m_location(location), m_previous(location), m_start(location) {}
    int id() const { return m_id; }
    const Vec2& location() const { return m_location; }
    const Vec2& previousLocation() const { return m_previous; }
    const Vec2& startLocation() const { return m_start; }
    void moveTo(const Vec2& p) {
        m_previous = m_location;
        m_location = p;
    }

private:
    int m_id;
    Vec2 m_location, m_previous, m_start;
};

using TouchSet = std::vector<Touch*>;

// Receives one touch at a time; claims it by returning true from touchBegan.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch*) { return false; }
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
};

// Receives every touch not swallowed by a targeted delegate, as sets.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const TouchSet&) {}
    virtual void touchesMoved(const TouchSet&) {}
    virtual void touchesEnded(const TouchSet&) {}
    virtual void touchesCancelled(const TouchSet&) {}
};

// Dispatches touches to targeted delegates in priority order (lower first; equal
// priorities in registration order), then to standard delegates. Delegates may be
// added or removed while a touch is being dispatched; the change applies after it.
class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    // `owner` is retained while registered (usually the layer that is the delegate).
    void addTargetedDelegate(TargetedTouchDelegate* d, Ref* owner, int priority, bool swallows);
    void addStandardDelegate(StandardTouchDelegate* d, Ref* owner, int priority);
    void removeDelegate(const void* delegate);
    void removeAllDelegates();
    bool isRegistered(const void* delegate) const;

    void setDispatchEvents(bool on) { m_enabled = on; }
    bool isDispatchEvents() const { return m_enabled; }

    void dispatch(Phase phase, const TouchSet& touches);

    // Convenience for hosts and tests: touches by id, locations in window points (y up).
    void touchBegan(int id, const Vec2& p);
    void touchMoved(int id, const Vec2& p);
    void touchEnded(int id, const Vec2& p);
    void touchCancelled(int id, const Vec2& p);

private:
    struct Handler {
        void* delegate;
        TargetedTouchDelegate* targeted;
        StandardTouchDelegate* standard;
        Ref* owner;
        int priority;
        bool swallows;
        std::vector<Touch*> claimed;
        bool removed;
    };
    void insertHandler(Handler h);
    void applyPending();
    bool revive(const void* d);
    Touch* findActive(int id) const;
    void dropActive(Touch* t);
    void finishTouch(int id, const Vec2& p, Phase phase);

    std::vector<Handler> m_handlers;
    std::vector<Handler> m_pendingAdd;
    std::vector<const void*> m_pendingRemove;
    bool m_locked = false;
    bool m_enabled = true;
    std::vector<Touch*> m_active;
};

class KeyDelegate {
public:
    virtual ~KeyDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Back and menu keys go to every registered delegate in registration order.
class KeyDispatcher {
public:
    void addDelegate(KeyDelegate* d, Ref* owner);
    void removeDelegate(KeyDelegate* d);
    bool isRegistered(const KeyDelegate* d) const;
    void dispatchBack();
    void dispatchMenu();

private:
    struct Entry {
        KeyDelegate* delegate;
        Ref* owner;
        bool removed;
    };
    void dispatch(bool back);
    std::vector<Entry> m_entries;
    int m_dispatching = 0;
};

}  // namespace engine
