/*
 * Declares the action hierarchy and its manager. startWithTarget binds an action to a node and
 * resets it, step advances its clock, update applies a progress value, and stop unbinds it.
 * Composites call update on their children directly, so a child's effect belongs in update rather
 * than step. The create functions return autoreleased objects, which last only if something
 * retains them, as the manager and the composites do.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;
class Animation;
class SpriteFrame;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { m_target = target; }
    virtual void stop() { m_target = nullptr; }
    virtual bool isDone() const { return true; }
    // One frame of dt seconds.
    virtual void step(float dt) = 0;
    // Progress t in [0, 1].
    virtual void update(float) {}
    Node* target() const { return m_target; }
    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }

protected:
    // Not retained. Null means not running, which Sequence and Repeat use to notice that a
    // callback stopped them.
    Node* m_target = nullptr;
    // Untagged actions share -1, so a lookup or removal with that value matches them.
    int m_tag = -1;
};

class FiniteTimeAction : public Action {
public:
    float duration() const { return m_duration; }

protected:
    // In seconds; zero makes an interval action complete on its first step.
    float m_duration = 0;
};

// Runs over its duration; the first step only starts the clock.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_elapsed >= m_duration; }
    float elapsed() const { return m_elapsed; }

protected:
    float m_elapsed = 0;
    // Set again by each start, so a restarted action also spends its first step on progress 0.
    bool m_firstTick = true;
};

// Takes no time: its duration stays zero and a single step completes it.
class InstantAction : public FiniteTimeAction {
public:
    void step(float) override { update(1); }
    bool isDone() const override { return true; }
};

class CallFunc : public InstantAction {
public:
    // The callback receives the node the action runs on.
    static CallFunc* create(std::function<void(Node*)> fn);
    template <class T>
    static CallFunc* create(T* obj, void (T::*fn)()) {
        // Captures a plain pointer, so the object must outlive the action or the action must be
        // removed first.
        return create([obj, fn](Node*) { (obj->*fn)(); });
    }
    // Ignores progress and calls back on every update; inside a Sequence that is once per run,
    // because a zero-length action is finished as soon as it is reached.
    void update(float) override;

private:
    std::function<void(Node*)> m_fn;
};

// Has no update of its own; it only takes up time, which delays what follows it in a Sequence.
class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float seconds);
};

// Runs its actions one after another.
class Sequence : public IntervalAction {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<float> m_ends;  // end time of each action
    std::size_t m_current = 0;
    // Tells whether the action at m_current has been started and so needs a stop.
    bool m_currentStarted = false;
};

class Repeat : public IntervalAction {
public:
    static Repeat* create(FiniteTimeAction* inner, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 1;
    // Rounds completed since the last start.
    unsigned m_done = 0;
};

// Not a FiniteTimeAction, so the type system keeps it out of Sequence and Repeat, which need a
// duration.
class RepeatForever : public Action {
public:
    static RepeatForever* create(IntervalAction* inner);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    IntervalAction* m_inner = nullptr;
};

// Shows the frames of an animation on a sprite, one after another.
class Animate : public IntervalAction {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* animation() const { return m_animation; }

private:
    Animation* m_animation = nullptr;
    // The frame shown at the start, retained so that stop can put it back if the animation asks
    // for it.
    SpriteFrame* m_original = nullptr;
    long m_lastFrame = -1;
};

// Steps every running action once a frame, in the order the actions were added.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActions(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

private:
    struct Entry {
        // Not retained between steps, so a node's actions must be removed before it is destroyed.
        Node* target;
        Action* action;
        bool paused;
        // Dead but still in the list until the next sweep; lookups skip it.
        bool removed;
    };
    void sweep();
    std::vector<Entry> m_entries;
    // Nesting depth of update; entries are erased only at zero.
    int m_updating = 0;
};

}  // namespace engine
