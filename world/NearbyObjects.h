#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/GameHelper.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"

class CBasicObject;

// One list of the collision pass with its objects' rectangles, for pair tests that do
// something only where two rectangles touch (IsRectOverlap): a walk meets only those
// objects, in the list's order, just as a walk over the whole list would. The list is
// read as it stands at each walk (objects appended meanwhile join, removal only queues).
class CNearbyObjects {
public:
    explicit CNearbyObjects(const engine::Array* list);

    std::size_t size() const { return m_objects.size(); }
    CBasicObject* at(std::size_t i) const { return m_objects[i]; }

    // Calls meet(object) for each object whose rectangle touches the subject's, in list
    // order, passing over the entry `self` (the subject's own, or npos). After each call
    // the rectangles of that object and of the subject are read again, so a test that
    // moves, grows or shrinks either is followed.
    template <class Fn>
    void ForEachTouching(CBasicObject* subject, std::size_t self, Fn&& meet);

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    // Takes in objects appended to the list since the last walk.
    void Sync();
    // Entries from `from` on whose rectangle touches r, in list order, into m_found.
    void Gather(const engine::Rect& r, std::size_t from, std::size_t self);
    // Reads entry i's rectangle again.
    void Reread(std::size_t i);

    const engine::Array* m_list;
    std::vector<CBasicObject*> m_objects;
    std::vector<engine::Rect> m_rects;
    std::vector<uint32_t> m_byLeft;  // entries by left edge (origin.x), when m_sorted
    bool m_sorted = false;
    float m_widest = 0.0f;  // no entry's width is more (widths may be negative)
    std::vector<uint32_t> m_found;
};

// The subject's rectangle (its collision rectangle where it stands).
engine::Rect SubjectRect(const CBasicObject* subject);

template <class Fn>
void CNearbyObjects::ForEachTouching(CBasicObject* subject, std::size_t self, Fn&& meet) {
    Sync();
    engine::Rect r = SubjectRect(subject);
    std::size_t from = 0;
    for (bool again = true; again;) {
        again = false;
        Gather(r, from, self);
        for (std::size_t k = 0; k < m_found.size(); ++k) {
            const uint32_t i = m_found[k];
            // An earlier test may have moved this one away.
            if (!IsRectOverlap(r, m_rects[i])) continue;
            meet(m_objects[i]);
            Reread(i);
            if (self != npos) Reread(self);
            const engine::Rect now = SubjectRect(subject);
            from = i + 1;
            if (!(now == r)) {
                // The subject has changed: what it touches is looked for again.
                r = now;
                again = true;
                break;
            }
        }
    }
}
