// PNG decoding from memory: a picture is whole (width x height RGBA pixels within the
// limits) or empty, never in between.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Image.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::Image image;
    // Stale contents go in before the decode: if a failed decode left its output untouched, the
    // picture would still have width 3 and 12 bytes, and the check below would stop the run.
    image.width = 3;
    image.rgba.assign(12, 7);
    if (!engine::decodePng(bytes, "input", image)) {
        FUZZ_CHECK(image.width == 0 && image.height == 0 && image.rgba.empty(),
                   "a failed decode left a %d x %d picture of %zu bytes", image.width, image.height, image.rgba.size());
        return 0;
    }
    FUZZ_CHECK(image.width > 0 && image.height > 0, "decoded a %d x %d picture", image.width, image.height);
    // Both sides are known to be positive here, and each is widened before the multiplication, so
    // the product of two large ints cannot overflow int.
    const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    FUZZ_CHECK(pixels <= engine::kMaxPicturePixels, "a %d x %d picture passed the limit", image.width, image.height);
    // Four bytes to a pixel: a 2 x 3 picture must hold exactly 24.
    FUZZ_CHECK(image.rgba.size() == pixels * 4, "%zu bytes for %d x %d", image.rgba.size(), image.width, image.height);
    return 0;
}
