/*
 * Turns sprite-sheet property lists into named frames, and groups frames into animations. Loading
 * a sheet fetches its picture through the texture cache, fits each rectangle into that picture and
 * stores the frame in one map shared by all sheets, while a second map remembers which names each
 * sheet brought so that it can be removed again. Ownership runs by reference count: a frame holds
 * its texture, and the cache and animations each hold their frames, so an animation keeps working
 * after the cache lets go.
 */
#include "engine/SpriteFrame.h"

#include "engine/Containers.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* f = new SpriteFrame();
    assignRetained(f->m_texture, texture);
    f->m_rect = rect;
    f->m_rotated = rotated;
    f->m_offset = offset;
    // Falls back to the rectangle's size only when neither dimension is positive; a size with just
    // one positive side is kept as given.
    f->m_original = (originalSize.width > 0 || originalSize.height > 0) ? originalSize : rect.size;
    return autoreleased(f);
}

SpriteFrame::~SpriteFrame() { safeRelease(m_texture); }

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    auto* a = new Animation();
    // Null frames are dropped. A frame listed twice is stored and retained twice, which the
    // destructor matches with one release per entry.
    for (auto* f : frames) a->addFrame(f);
    a->m_delay = delayPerUnit;
    a->m_loops = loops;
    return autoreleased(a);
}

Animation::~Animation() {
    for (auto* f : m_frames) f->release();
}

void Animation::addFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    m_frames.push_back(frame);
}

SpriteFrameCache& SpriteFrameCache::shared() {
    // Allocated once and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

namespace {

// v within lo .. hi; a value that is no number goes to lo.
float within(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }

// Keeps a frame's rectangle within its picture (a rotated frame lies there turned, its
// width upwards); false when it had to be moved.
bool keepWithinPicture(Rect& rect, bool rotated, const Texture& picture) {
    const float w = static_cast<float>(picture.pixelsWide()), h = static_cast<float>(picture.pixelsHigh());
    // A rotated frame of 30x50 covers 50 pixels across and 30 along y, so the two sizes swap
    // roles. These are references: writing to them changes rect.
    float& across = rotated ? rect.size.height : rect.size.width;
    float& up = rotated ? rect.size.width : rect.size.height;
    const Rect before = rect;
    rect.origin.x = within(rect.origin.x, 0, w);
    rect.origin.y = within(rect.origin.y, 0, h);
    // Clamps the far edge, then measures from the clamped origin. In a picture 100 wide, x -10
    // with width 30 becomes x 0 with width 20, and x 120 with width 30 becomes x 100 with width 0.
    // The old origin is needed because rect.origin has already moved.
    across = within(before.origin.x + across, rect.origin.x, w) - rect.origin.x;
    up = within(before.origin.y + up, rect.origin.y, h) - rect.origin.y;
    return rect == before;
}

}  // namespace

// For "ui/menu.plist" a metadata name "a.png" gives "ui/a.png"; with no name, or an empty one, the
// result is "ui/menu.png".
static std::string texturePathFor(const std::string& plistPath, const Dictionary* root) {
    std::string folder;
    auto slash = plistPath.find_last_of('/');
    if (slash != std::string::npos) folder = plistPath.substr(0, slash + 1);
    if (auto* meta = dynamic_cast<const Dictionary*>(root->objectForKey("metadata")))
        if (auto* name = stringForKey(meta, "textureFileName"))
            if (!name->text().empty()) return folder + name->text();
    auto dot = plistPath.find_last_of('.');
    return (dot == std::string::npos ? plistPath : plistPath.substr(0, dot)) + ".png";
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    Dictionary* root = loadPropertyList(plistPath);
    if (!root) return false;  // already reported
    auto* frames = dynamic_cast<const Dictionary*>(root->objectForKey("frames"));
    if (!frames) {
        reportError("sprite sheet \"%s\" has no frames", plistPath.c_str());
        return false;
    }
    Texture* tex = TextureCache::shared().addImage(texturePathFor(plistPath, root));
    // Nothing has been stored yet at this point, so a missing picture leaves the cache as it was.
    if (!tex) return false;
    std::vector<std::string>& names = m_files[plistPath];
    // Loading the same sheet again starts its list afresh, so names are not recorded twice.
    names.clear();
    int outside = 0;
    std::string firstOutside;
    for (auto& kv : *frames) {
        auto* fd = dynamic_cast<const Dictionary*>(kv.second);
        Rect rect;
        const String* frameText = stringForKey(fd, "frame");
        if (!fd || !frameText || !parseRect(frameText->text(), rect)) {
            reportError("sprite sheet \"%s\": frame \"%s\" has no rectangle", plistPath.c_str(), kv.first.c_str());
            // One bad entry costs only that frame; the rest still load and the call returns true.
            continue;
        }
        Vec2 offset;
        // Taken before the rectangle is fitted to the picture, so the default untrimmed size is
        // the one the list gives.
        Size source = rect.size;
        if (auto* o = stringForKey(fd, "offset")) parseVec2(o->text(), offset);
        if (auto* s = stringForKey(fd, "sourceSize")) parseSize(s->text(), source);
        bool rotated = false;
        if (auto* r = stringForKey(fd, "rotated")) rotated = r->boolValue();
        // Beyond the picture there are no pixels to show; the renderer never gets there.
        if (!keepWithinPicture(rect, rotated, *tex) && outside++ == 0) firstOutside = kv.first;
        addSpriteFrame(SpriteFrame::create(tex, rect, rotated, offset, source), kv.first);
        names.push_back(kv.first);
    }
    if (outside > 0)
        reportError(
            "sprite sheet \"%s\": %d frame rectangle(s) outside its %dx%d picture (first \"%s\"), kept within it",
            plistPath.c_str(), outside, tex->pixelsWide(), tex->pixelsHigh(), firstOutside.c_str());
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retains before the old entry is released, so storing a frame again under its own name cannot
    // destroy it in between.
    frame->retain();
    ++m_changes;
    // One search serves both cases: it finds an equal name, or else the place where the new one
    // belongs.
    auto it = m_frames.lower_bound(name);
    if (it != m_frames.end() && it->first == name) {
        it->second->release();
        it->second = frame;
    } else {
        m_frames.emplace_hint(it, name, frame);
    }
}

// The pointer is borrowed from the cache; a caller that keeps it past a removal must retain it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto file = m_files.find(plistPath);
    if (file == m_files.end()) return;
    ++m_changes;
    for (auto& name : file->second) {
        auto it = m_frames.find(name);
        // The name may be gone already, since removeUnusedSpriteFrames leaves the per-sheet lists
        // alone.
        if (it == m_frames.end()) continue;
        SpriteFrame* f = it->second;
        m_frames.erase(it);
        f->release();
    }
    m_files.erase(file);
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> old;
    // Empties the cache before any frame is released, so the releases work on a map nobody else
    // can reach.
    old.swap(m_frames);
    m_files.clear();
    ++m_changes;
    for (auto& kv : old) kv.second->release();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 means the cache is the only holder. Releasing the frame also gives up its
        // hold on the texture, so running this before TextureCache::removeUnusedTextures lets that
        // call free more.
        if (it->second->refCount() == 1) {
            SpriteFrame* f = it->second;
            it = m_frames.erase(it);
            f->release();
            ++m_changes;
        } else {
            ++it;
        }
    }
}

std::vector<std::string> SpriteFrameCache::frameNamesOfFile(const std::string& plistPath) const {
    auto it = m_files.find(plistPath);
    return it == m_files.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace engine
