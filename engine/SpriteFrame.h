#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture;

// A rectangle of a texture (pixels, y down from the top-left), possibly trimmed:
// `offset` is the trimmed centre's offset from the untrimmed centre (y up).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false, const Vec2& offset = {},
                               const Size& originalSize = {});
    ~SpriteFrame() override;
    Texture* texture() const { return m_texture; }
    const Rect& rect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& offset() const { return m_offset; }
    const Size& originalSize() const { return m_original; }

private:
    Texture* m_texture = nullptr;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_original;
};

// Frames shown one after another, each for `delayPerUnit` seconds, `loops` times.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    ~Animation() override;
    const std::vector<SpriteFrame*>& frames() const { return m_frames; }
    float delayPerUnit() const { return m_delay; }
    void setDelayPerUnit(float d) { m_delay = d; }
    unsigned loops() const { return m_loops; }
    void setLoops(unsigned n) { m_loops = n; }
    bool restoreOriginalFrame() const { return m_restore; }
    void setRestoreOriginalFrame(bool on) { m_restore = on; }
    float duration() const {
        return m_delay * static_cast<float>(m_frames.size()) * static_cast<float>(m_loops ? m_loops : 1);
    }
    void addFrame(SpriteFrame* frame);

private:
    std::vector<SpriteFrame*> m_frames;
    float m_delay = 0;
    unsigned m_loops = 1;
    bool m_restore = false;
};

// Named frames loaded from sprite-sheet property lists.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();
    // Loads every frame of a sheet; its picture is the metadata's texture file beside
    // the property list, or the list's path with ".png". False (and one log line) on failure.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    std::size_t count() const { return m_frames.size(); }
    // Grows whenever a frame is added or removed: a frame looked up earlier is still the
    // one its name gives while this stands.
    unsigned long changes() const { return m_changes; }
    // Names of the frames a sheet brought, in the order of its property list.
    std::vector<std::string> frameNamesOfFile(const std::string& plistPath) const;

private:
    std::map<std::string, SpriteFrame*> m_frames;
    std::map<std::string, std::vector<std::string>> m_files;
    unsigned long m_changes = 0;
};

}  // namespace engine
