/*
 * Holds an ordered list of frame names and resolves it against the shared frame cache in one go.
 * The resolved pointers count as current until a name edit resets the stamp or the cache's change
 * count moves.
 */
#include "data/SpriteFrameInfo.h"

#include <algorithm>

SpriteFrameInfo::SpriteFrameInfo(std::string dbName) : m_sDBName(std::move(dbName)) {}

SpriteFrameInfo::~SpriteFrameInfo() {
    clear();
    engine::safeRelease(m_pAnimation);
}

void SpriteFrameInfo::AddFrameName(const std::string& name) {
    m_FrameNames.push_back(name);
    m_nResolvedAt = ~0ul;
}

void SpriteFrameInfo::SetFrameArraySortting() {
    std::sort(m_FrameNames.begin(), m_FrameNames.end());
    m_nResolvedAt = ~0ul;
}

void SpriteFrameInfo::clear() {
    m_FrameNames.clear();
    m_nResolvedAt = ~0ul;
}

engine::SpriteFrame* SpriteFrameInfo::GetFrame(int index) const {
    if (index < 0 || index >= GetFrameCount()) return nullptr;
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    // A name the cache lacks is stored as null and not asked for again until the count moves. The
    // rebuilt vector has one entry per name, so the range check above covers it too.
    if (m_nResolvedAt != cache.changes()) {
        m_vecFrames.clear();
        for (const std::string& name : m_FrameNames) m_vecFrames.push_back(cache.spriteFrameByName(name));
        m_nResolvedAt = cache.changes();
    }
    return m_vecFrames[static_cast<std::size_t>(index)];
}

std::string SpriteFrameInfo::GetFrameName(int index) const {
    if (index < 0 || index >= GetFrameCount()) return {};
    return m_FrameNames[static_cast<std::size_t>(index)];
}

void SpriteFrameInfo::SetAnimation(engine::Animation* animation) { engine::assignRetained(m_pAnimation, animation); }
