#pragma once
#include <vector>

#include "engine/Node.h"

namespace engine {

// Calls nodes' scheduled operations once a frame. Per-frame update operations run
// first, then the other scheduled operations, each group in the order scheduled. An
// operation scheduled at an interval runs on the frame its time reaches the interval
// (timeReached): n frames of 1/60 s make n/60 s.
// Entries may be added or removed from inside a callback; additions run from the next frame.
class Scheduler {
public:
    void schedule(Node* target, Node::Selector sel, float interval, bool paused);
    void unschedule(Node* target, Node::Selector sel);
    bool isScheduled(const Node* target, Node::Selector sel) const;
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    void unscheduleAll(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    std::size_t entryCount() const;

private:
    struct Entry {
        Node* target;
        Node::Selector sel;  // null for the per-frame update
        float interval;
        double elapsed;  // a float sum would drift a frame late in a second
        bool paused;
        bool removed;
    };
    void runList(std::vector<Entry>& list, float dt);
    static void sweep(std::vector<Entry>& list);
    Entry* find(std::vector<Entry>& list, const Node* target, Node::Selector sel);

    std::vector<Entry> m_updates;
    std::vector<Entry> m_selectors;
    int m_updating = 0;
};

}  // namespace engine
