// Property lists and the sprite-frame cache fed from them: a list holds only dictionaries,
// arrays and strings; every frame the cache takes from a sheet lies within the sheet's
// picture, with the rectangle the list gives it when that does, and removing the sheet
// removes its frames.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Containers.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Walks the tree depth first: dictionaries and arrays are descended into, and what is left must be
// a string. Null is tested first because it would fail each cast and be reported as a value of the
// wrong type.
void checkValue(const engine::Ref* value, int depth) {
    FUZZ_CHECK(value, "null value");
    if (auto* dict = dynamic_cast<const engine::Dictionary*>(value)) {
        for (const auto& kv : *dict) checkValue(kv.second, depth + 1);
    } else if (auto* array = dynamic_cast<const engine::Array*>(value)) {
        for (size_t i = 0; i < array->count(); ++i) checkValue(array->objectAt(i), depth + 1);
    } else {
        FUZZ_CHECK(dynamic_cast<const engine::String*>(value), "a value that is no dict, array or string");
    }
}

// Compares the parsed list with what the cache makes of the same bytes, so sheet.plist must
// already hold the text that root was parsed from.
void checkFrames(const engine::Dictionary* root) {
    auto* frames = dynamic_cast<const engine::Dictionary*>(root->objectForKey("frames"));
    auto& cache = engine::SpriteFrameCache::shared();
    // The cache may refuse a sheet, which ends the check; a missing or mistyped frames entry
    // counts as broken only once the sheet was taken.
    if (!cache.addSpriteFramesWithFile("sheet.plist")) return;
    FUZZ_CHECK(frames, "a sheet without frames was taken");
    for (const auto& kv : *frames) {
        auto* fd = dynamic_cast<const engine::Dictionary*>(kv.second);
        const engine::String* text = engine::stringForKey(fd, "frame");
        engine::Rect rect;
        if (!fd || !text || !engine::parseRect(text->text(), rect)) continue;
        engine::SpriteFrame* frame = cache.spriteFrameByName(kv.first);
        FUZZ_CHECK(frame, "frame '%s' is missing from the cache", kv.first.c_str());
        const engine::Rect& kept = frame->rect();
        const float w = static_cast<float>(frame->texture()->pixelsWide());
        const float h = static_cast<float>(frame->texture()->pixelsHigh());
        const bool turned = frame->isRotated();
        // A turned frame lies in the picture with its sides swapped: a rectangle of 44 x 52 covers
        // 52 across and 44 up, so at x = 10 the picture must be at least 62 wide.
        const float across = turned ? kept.size.height : kept.size.width;
        const float up = turned ? kept.size.width : kept.size.height;
        FUZZ_CHECK(kept.origin.x >= 0 && kept.origin.y >= 0 && across >= 0 && up >= 0 && kept.origin.x + across <= w &&
                       kept.origin.y + up <= h,
                   "frame '%s' reaches outside its %gx%g picture", kv.first.c_str(), w, h);
        const float listAcross = turned ? rect.size.height : rect.size.width;
        const float listUp = turned ? rect.size.width : rect.size.height;
        // A NaN in the list makes its comparison false, so such a rectangle counts as outside and
        // only the bounds check above applies to its frame.
        const bool inside = rect.origin.x >= 0 && rect.origin.y >= 0 && listAcross >= 0 && listUp >= 0 &&
                            rect.origin.x + listAcross <= w && rect.origin.y + listUp <= h;
        // The comparison is byte for byte, with no rounding allowed; even 0 and -0 would differ.
        if (inside)
            FUZZ_CHECK(std::memcmp(&kept, &rect, sizeof rect) == 0, "frame '%s' has another rectangle",
                       kv.first.c_str());
    }
    // The names looked up after the removal come from the parsed list, and include the entries
    // skipped above for want of a readable rectangle.
    cache.removeSpriteFramesFromFile("sheet.plist");
    for (const auto& kv : *frames)
        FUZZ_CHECK(!cache.spriteFrameByName(kv.first), "frame '%s' outlived its sheet", kv.first.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    // Linked once for the whole run: the clean-up empties the caches but not the scratch folder,
    // so only sheet.plist changes between inputs.
    fuzz::linkContent("engine/test_sheet.png", "sheet.png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Dictionary* root = engine::parsePropertyList(reinterpret_cast<const char*>(data), size, "input");
    if (root) {
        checkValue(root, 0);
        fuzz::writeFile("sheet.plist", data, size);
        checkFrames(root);
    }
    // Runs for refused input too, and only after the last use of root, since it drains the
    // autorelease pool.
    fuzz::cleanUp();
    return 0;
}
