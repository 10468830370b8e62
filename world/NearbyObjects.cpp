/*
 * Finds the objects whose rectangles touch a given one without testing the whole list. Rectangles
 * are cached and indexed by left edge, so Gather scans just a slice of them. Sync takes in new
 * objects before a walk, and Reread refreshes an entry after a test may have moved it.
 */
#include "world/NearbyObjects.h"

#include <algorithm>

#include "world/BasicObject.h"

engine::Rect SubjectRect(const CBasicObject* subject) { return subject->GetRect(false); }

CNearbyObjects::CNearbyObjects(const engine::Array* list) : m_list(list) { Sync(); }

void CNearbyObjects::Sync() {
    const std::size_t count = m_list != nullptr ? m_list->count() : 0;
    while (m_objects.size() < count) {
        m_objects.push_back(static_cast<CBasicObject*>(m_list->objectAt(m_objects.size())));
        m_rects.push_back(m_objects.back()->GetRect(false));
        // The maximum is never lowered when an object shrinks; too large a value merely widens the
        // search, while too small a one would miss objects.
        m_widest = std::max(m_widest, m_rects.back().size.width);
        m_sorted = false;
    }
}

void CNearbyObjects::Reread(std::size_t i) {
    const engine::Rect r = m_objects[i]->GetRect(false);
    if (r == m_rects[i]) return;
    // The index is ordered by x alone, so a change of y or size needs no new sort.
    if (r.origin.x != m_rects[i].origin.x) m_sorted = false;
    m_rects[i] = r;
    m_widest = std::max(m_widest, r.size.width);
}

void CNearbyObjects::Gather(const engine::Rect& r, std::size_t from, std::size_t self) {
    if (!m_sorted) {
        m_byLeft.resize(m_objects.size());
        for (std::size_t i = 0; i < m_byLeft.size(); ++i) m_byLeft[i] = static_cast<uint32_t>(i);
        std::sort(m_byLeft.begin(), m_byLeft.end(),
                  [this](uint32_t a, uint32_t b) { return m_rects[a].origin.x < m_rects[b].origin.x; });
        m_sorted = true;
    }
    // IsRectOverlap(r, e) needs e.x <= r.x + r.w and e.x + e.w >= r.x, so e.x >= r.x - widest;
    // a point's slack on both sides covers the rounding of those sums.
    const float lo = r.origin.x - m_widest - 1.0f, hi = r.origin.x + r.size.width + 1.0f;
    auto first = std::lower_bound(m_byLeft.begin(), m_byLeft.end(), lo,
                                  [this](uint32_t i, float x) { return m_rects[i].origin.x < x; });
    m_found.clear();
    for (auto it = first; it != m_byLeft.end() && m_rects[*it].origin.x <= hi; ++it)
        if (*it >= from && *it != self && IsRectOverlap(r, m_rects[*it])) m_found.push_back(*it);
    // The scan ran by left edge; sorting the entry numbers restores list order, on which the walk
    // relies to continue from a given entry.
    std::sort(m_found.begin(), m_found.end());
}
