/*
 * Implements timed actions on nodes and the manager that steps them. The manager calls step once
 * per frame; interval actions turn elapsed time into progress from 0 to 1 and pass it to update,
 * where composite actions drive their children. A cleared target marks a stopped action, so code
 * that may have run a callback checks it before going on. Actions are reference counted:
 * composites and the manager each retain what they hold, and removals made during an update are
 * only marked, then swept when it ends.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

void IntervalAction::step(float dt) {
    // The first step reports progress 0 whatever dt is, so a long frame before the start skips
    // nothing. With a duration of 2, steps of 0.5 give 0, 0.25, 0.5 and so on.
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    // A zero duration goes straight to 1, which also avoids dividing by zero.
    float t = m_duration > 0 ? std::min(1.f, std::max(0.f, m_elapsed / m_duration)) : 1.f;
    update(t);
}

CallFunc* CallFunc::create(std::function<void(Node*)> fn) {
    auto* a = new CallFunc();
    a->m_fn = std::move(fn);
    return autoreleased(a);
}

void CallFunc::update(float) {
    if (m_fn) m_fn(m_target);
}

DelayTime* DelayTime::create(float seconds) {
    auto* a = new DelayTime();
    a->m_duration = seconds;
    return autoreleased(a);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    float t = 0;
    for (auto* a : actions) {
        // Null entries are skipped, so callers may pass optional actions.
        if (!a) continue;
        a->retain();
        s->m_actions.push_back(a);
        t += a->duration();
        // End times are running sums: durations 1, 0 and 2 give ends 1, 1 and 3.
        s->m_ends.push_back(t);
    }
    s->m_duration = t;
    return autoreleased(s);
}

Sequence::~Sequence() {
    for (auto* a : m_actions) a->release();
}

void Sequence::startWithTarget(Node* target) {
    // Children are not started here; update starts each one when its turn comes.
    IntervalAction::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::update(float t) {
    const float now = t * m_duration;
    // One long frame can finish several actions. With durations 1, 0 and 2 at time 1.5, the first
    // two complete in order and the third is updated with (1.5 - 1) / 2 = 0.25.
    while (m_current < m_actions.size()) {
        FiniteTimeAction* a = m_actions[m_current];
        if (!m_currentStarted) {
            a->startWithTarget(m_target);
            m_currentStarted = true;
        }
        const float start = m_ends[m_current] - a->duration();
        // The test on t finishes the remaining actions at the end even if rounding leaves the last
        // end time slightly above now.
        const bool finished = t >= 1.f || m_ends[m_current] <= now;
        if (!finished) {
            a->update(a->duration() > 0 ? (now - start) / a->duration() : 1.f);
            return;
        }
        // A final update with 1 guarantees the end state, even when the frame jumped past the
        // action.
        a->update(1.f);
        a->stop();
        ++m_current;
        m_currentStarted = false;
        if (!m_target) return;  // the callback stopped this sequence
    }
}

void Sequence::stop() {
    // Only the current action can be running: earlier ones were stopped on finishing and later
    // ones have not started.
    if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
    IntervalAction::stop();
}

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    auto* r = new Repeat();
    r->m_inner = inner;
    if (inner) inner->retain();
    r->m_times = times;
    r->m_duration = inner ? inner->duration() * static_cast<float>(times) : 0;
    return autoreleased(r);
}

Repeat::~Repeat() { safeRelease(m_inner); }

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_done = 0;
    // The first round starts at once, since update expects a running inner action.
    if (m_inner) m_inner->startWithTarget(target);
}

void Repeat::update(float t) {
    if (!m_inner || m_times == 0) return;
    const float each = 1.f / static_cast<float>(m_times);
    // With four rounds each takes 0.25, so t = 0.6 completes two and gives the third (0.6 - 0.5) /
    // 0.25 = 0.4. The test on t completes the last round despite rounding.
    while (m_done < m_times && (t >= 1.f || t >= each * static_cast<float>(m_done + 1))) {
        m_inner->update(1.f);
        m_inner->stop();
        ++m_done;
        // A callback in the inner action may have stopped this one; restarting would then use a
        // null target.
        if (!m_target) return;
        if (m_done < m_times) m_inner->startWithTarget(m_target);
    }
    if (m_done < m_times) m_inner->update((t - each * static_cast<float>(m_done)) / each);
}

void Repeat::stop() {
    // After the last round the inner action has already been stopped.
    if (m_inner && m_done < m_times) m_inner->stop();
    IntervalAction::stop();
}

RepeatForever* RepeatForever::create(IntervalAction* inner) {
    auto* r = new RepeatForever();
    r->m_inner = inner;
    if (inner) inner->retain();
    return autoreleased(r);
}

RepeatForever::~RepeatForever() { safeRelease(m_inner); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (m_inner) m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!m_inner) return;
    m_inner->step(dt);
    if (m_inner->isDone() && m_target) {
        // Read before the restart, which resets the elapsed time. Carrying the excess over keeps
        // the loop in time: a round of 1.0 that reached 1.1 begins the next at 0.1.
        float over = m_inner->elapsed() - m_inner->duration();
        m_inner->startWithTarget(m_target);
        // Uses up the first tick, which ignores its dt; without it the excess would be lost.
        m_inner->step(0);
        if (over > 0) m_inner->step(over);
    }
}

void RepeatForever::stop() {
    if (m_inner) m_inner->stop();
    Action::stop();
}

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    a->m_animation = animation;
    if (animation) {
        animation->retain();
        a->m_duration = animation->duration();
    }
    return autoreleased(a);
}

Animate::~Animate() {
    safeRelease(m_animation);
    safeRelease(m_original);
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // No index equals -1, so the first update always sets a frame.
    m_lastFrame = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    SpriteFrame* original = sprite ? sprite->displayFrame() : nullptr;
    assignRetained(m_original, original);
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite || !m_animation || m_animation->frames().empty()) return;
    const auto& frames = m_animation->frames();
    const unsigned loops = std::max(1u, m_animation->loops());
    float inLoop = t * static_cast<float>(loops);
    // Keeps the fraction within the current loop. With four frames and two loops, t = 0.7 gives
    // 1.4, then 0.4, then index 1. At t = 1 the fraction would be 0 and show the first frame, so 1
    // is used and the index is capped to the last frame.
    if (t < 1.f) inLoop -= static_cast<float>(static_cast<unsigned>(inLoop));
    else inLoop = 1.f;
    long index = static_cast<long>(inLoop * static_cast<float>(frames.size()));
    index = std::min<long>(index, static_cast<long>(frames.size()) - 1);
    if (index != m_lastFrame) {
        sprite->setDisplayFrame(frames[static_cast<std::size_t>(index)]);
        m_lastFrame = index;
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    // Must come before the base stop, which clears the target.
    if (sprite && m_animation && m_animation->restoreOriginalFrame() && m_original) sprite->setDisplayFrame(m_original);
    IntervalAction::stop();
}

// --- ActionManager ---

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // The entry's own reference, given back by sweep.
    action->retain();
    // Keep a target's paused state shared by all its actions.
    for (auto& e : m_entries)
        if (!e.removed && e.target == target) {
            paused = e.paused;
            break;
        }
    m_entries.push_back({target, action, paused, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : m_entries)
        if (!e.removed && e.action == action) {
            // Marked before stop, so that the entry already counts as gone to anything stop sets
            // off. Erasing waits for sweep, because update walks the list by index.
            e.removed = true;
            e.action->stop();
            break;
        }
    if (!m_updating) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& e : m_entries)
        if (!e.removed && e.target == target) {
            e.removed = true;
            e.action->stop();
        }
    if (!m_updating) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : m_entries)
        if (!e.removed && e.target == target && e.action->tag() == tag) {
            e.removed = true;
            e.action->stop();
            // Only the first match is removed; other actions with the same tag keep running.
            break;
        }
    if (!m_updating) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto& e : m_entries)
        if (!e.removed && e.target == target && e.action->tag() == tag) return e.action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    std::size_t n = 0;
    for (auto& e : m_entries)
        if (!e.removed && e.target == target) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    for (auto& e : m_entries)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (auto& e : m_entries)
        if (e.target == target) e.paused = false;
}

void ActionManager::sweep() {
    std::vector<Action*> dropped;
    auto keep = std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        if (e.removed) dropped.push_back(e.action);
        return e.removed;
    });
    m_entries.erase(keep, m_entries.end());
    // Released after the list is consistent again, because destroying an action can destroy a
    // callback's captured objects and lead back into the manager.
    for (auto* a : dropped) a->release();
}

void ActionManager::update(float dt) {
    ++m_updating;
    const std::size_t count = m_entries.size();  // actions added now start next frame
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are reached by index each time, since a callback may add actions and move the
        // vector's storage.
        if (m_entries[i].removed || m_entries[i].paused) continue;
        Node* target = m_entries[i].target;
        Action* action = m_entries[i].action;
        // Both are kept alive for the step, whose callback may drop the last other reference to
        // either.
        target->retain();
        action->retain();
        action->step(dt);
        // An action removed during its own step has already been stopped.
        if (!m_entries[i].removed && action->isDone()) {
            m_entries[i].removed = true;
            action->stop();
        }
        action->release();
        target->release();
    }
    --m_updating;
    // With nested updates only the outermost one sweeps, so indexes still in use stay valid.
    if (!m_updating) sweep();
}

}  // namespace engine
