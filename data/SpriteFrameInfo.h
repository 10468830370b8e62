#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

// One frame table of a sprite sheet: the names of its frames of one sprite type, kept
// in byte order, with the animation and per-frame delay built from them.
class SpriteFrameInfo : public engine::Ref {
public:
    explicit SpriteFrameInfo(std::string dbName = {});
    ~SpriteFrameInfo() override;

    void AddFrameName(const std::string& name);
    void SetFrameArraySortting();
    void clear();
    int GetFrameCount() const { return static_cast<int>(m_FrameNames.size()); }
    // "" outside 0 .. count - 1.
    std::string GetFrameName(int index) const;
    // The frame cache's frame of that name, looked up once while the cache stands still;
    // null outside 0 .. count - 1 or when the cache has no such frame.
    engine::SpriteFrame* GetFrame(int index) const;

    void SetAnimation(engine::Animation* animation);
    engine::Animation* GetAnimation() const { return m_pAnimation; }
    void SetDelay(float seconds) { m_fDelay = seconds; }
    float GetDelay() const { return m_fDelay; }
    // Key of the table's delay in the animation or effect database.
    std::string GetDBName() const { return m_sDBName; }

private:
    std::vector<std::string> m_FrameNames;
    // Frames looked up by name, valid while the cache's change count is m_nResolvedAt.
    mutable std::vector<engine::SpriteFrame*> m_vecFrames;
    mutable unsigned long m_nResolvedAt = ~0ul;
    engine::Animation* m_pAnimation = nullptr;
    float m_fDelay = 0.0f;
    std::string m_sDBName;
};
