#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// Named broadcasts. Observers are not retained: a target removes itself before it dies.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    // One observation per (target, name): adding again replaces the callback.
    void addObserver(Ref* target, Callback callback, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    // Calls the observers of name registered when the post starts, in registration
    // order; one removed during the post (itself or another) is not called after that.
    void post(const std::string& name, Ref* object = nullptr);

    // Every name posted, in order, for tests.
    const std::vector<std::string>& postedNames() const { return m_posted; }
    void clearPostedNames() { m_posted.clear(); }

private:
    struct Observer {
        Ref* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };

    void removeWhere(const std::function<bool(const Observer&)>& match);

    std::vector<std::shared_ptr<Observer>> m_observers;
    std::vector<std::string> m_posted;
};

}  // namespace engine
