// Base64 and the capped inflater. The first byte picks the reader (and, for inflation,
// the cap); the rest is its input.
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Codec.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Encodes without using the engine, so the decoder is checked against separate code. Each group of
// up to three bytes is packed into 24 bits, and n bytes give n + 1 letters before padding: the
// single byte 0x4D becomes "TQ==".
std::string toBase64(const std::vector<unsigned char>& bytes) {
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned v = 0;
        for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? bytes[i + k] : 0);
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

void checkBase64(const std::string& text) {
    // Starts with contents, so a failed decode must actively clear the vector to pass.
    std::vector<unsigned char> out{1, 2, 3};
    if (!engine::base64Decode(text, out)) {
        FUZZ_CHECK(out.empty(), "a failed decode left %zu bytes", out.size());
        return;
    }
    size_t letters = 0, padding = 0;
    for (char c : text) {
        if (c == '=') ++padding;
        else if (!std::isspace(static_cast<unsigned char>(c))) ++letters;
    }
    FUZZ_CHECK((letters + padding) % 4 == 0 && padding <= 2, "accepted %zu letters with %zu padding", letters, padding);
    // Four characters carry three bytes and each '=' takes one away: "TQ==" gives 4 / 4 * 3 - 2 =
    // 1. The check above keeps the subtraction from going below zero.
    FUZZ_CHECK(out.size() == (letters + padding) / 4 * 3 - padding, "%zu bytes from %zu letters", out.size(), letters);
    std::vector<unsigned char> again;
    // Compares bytes and not text, because the input may hold whitespace that the encoder does not
    // write.
    FUZZ_CHECK(engine::base64Decode(toBase64(out), again) && again == out, "re-encoded bytes decode otherwise");
}

void checkInflate(const unsigned char* data, size_t size, size_t cap) {
    std::vector<unsigned char> out{1, 2, 3};
    if (!engine::gzipInflate(data, size, cap, out)) {
        FUZZ_CHECK(out.empty(), "a failed inflation left %zu bytes", out.size());
        return;
    }
    FUZZ_CHECK(out.size() <= cap, "%zu bytes past the cap of %zu", out.size(), cap);
    // The cap is exact: the output's own size still fits, one byte less does not.
    std::vector<unsigned char> exact, shorter;
    FUZZ_CHECK(engine::gzipInflate(data, size, out.size(), exact) && exact == out, "the exact cap fails");
    // An empty output has no smaller cap to try, and size() - 1 would wrap round to a huge one.
    if (!out.empty())
        FUZZ_CHECK(!engine::gzipInflate(data, size, out.size() - 1, shorter) && shorter.empty(),
                   "one byte under the cap still inflates");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is no mode to read.
    if (size == 0) return 0;
    const unsigned char mode = data[0];
    ++data, --size;
    // Bit 0 picks the reader. For inflation, bit 7 picks the large cap and otherwise bits 1 to 6
    // count the steps: mode 0x06 gives 3 * 97 = 291 bytes.
    if (mode & 1) {
        // The explicit length keeps zero bytes within the input.
        checkBase64(std::string(reinterpret_cast<const char*>(data), size));
    } else {
        // Caps from 0 to 6111 bytes in steps, or 64 KiB.
        const size_t cap = mode & 0x80 ? 65536 : static_cast<size_t>(mode >> 1) * 97;
        checkInflate(data, size, cap);
    }
    return 0;
}
