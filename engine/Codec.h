#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Standard (RFC 4648) Base64. Whitespace anywhere is skipped; the text must form whole
// four-character groups with correct "=" padding at the end only. Any other character or
// bad padding gives false and an empty out. Empty (or blank) text decodes to nothing.
bool base64Decode(const std::string& text, std::vector<unsigned char>& out);

// Inflates a gzip or zlib stream (the header decides). Output never grows past cap bytes:
// a stream that would produce more gives false. Corrupt or truncated input gives false.
// out is empty whenever the result is false.
bool gzipInflate(const unsigned char* data, size_t len, size_t cap, std::vector<unsigned char>& out);

}  // namespace engine
