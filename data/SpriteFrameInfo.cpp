#include "data/SpriteFrameInfo.h"

#include <algorithm>

SpriteFrameInfo::SpriteFrameInfo(std::string dbName) : m_sDBName(std::move(dbName)) {}

SpriteFrameInfo::~SpriteFrameInfo() {
    clear();
    engine::safeRelease(m_pAnimation);
}

void SpriteFrameInfo::AddFrameName(const std::string& name) {
    m_FrameNames.push_back(name);
}

void SpriteFrameInfo::SetFrameArraySortting() { std::sort(m_FrameNames.begin(), m_FrameNames.end()); }

void SpriteFrameInfo::clear() { m_FrameNames.clear(); }

std::string SpriteFrameInfo::GetFrameName(int index) const {
    if (index < 0 || index >= GetFrameCount()) return {};
    return m_FrameNames[static_cast<std::size_t>(index)];
}

void SpriteFrameInfo::SetAnimation(engine::Animation* animation) { engine::assignRetained(m_pAnimation, animation); }
