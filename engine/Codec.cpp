#include "engine/Codec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine {
namespace {

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool decodeGroups(const std::string& s, std::vector<unsigned char>& out) {
    if (s.size() % 4 != 0) return false;
    out.reserve(s.size() / 4 * 3);
    for (size_t i = 0; i < s.size(); i += 4) {
        bool last = i + 4 == s.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            unsigned char c = static_cast<unsigned char>(s[i + k]);
            if (c == '=') {
                // Padding only closes the last group, in its third and fourth places.
                if (!last || k < 2) return false;
                ++padding;
                v[k] = 0;
            } else {
                if (padding > 0) return false;  // data after "="
                v[k] = base64Value(c);
                if (v[k] < 0) return false;
            }
        }
        unsigned bits = static_cast<unsigned>(v[0]) << 18 | static_cast<unsigned>(v[1]) << 12 |
                        static_cast<unsigned>(v[2]) << 6 | static_cast<unsigned>(v[3]);
        out.push_back(static_cast<unsigned char>(bits >> 16));
        if (padding < 2) out.push_back(static_cast<unsigned char>(bits >> 8));
        if (padding < 1) out.push_back(static_cast<unsigned char>(bits));
    }
    return true;
}

}  // namespace

bool base64Decode(const std::string& text, std::vector<unsigned char>& out) {
    out.clear();
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!isSpace(static_cast<unsigned char>(c))) compact += c;
    if (!decodeGroups(compact, out)) {
        out.clear();
        return false;
    }
    return true;
}

bool gzipInflate(const unsigned char* data, size_t len, size_t cap, std::vector<unsigned char>& out) {
    out.clear();
    if (!data || len == 0) return false;
    z_stream zs{};
    // 15 + 32: largest window, gzip or zlib header detected from the stream.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;

    unsigned char chunk[16384];
    size_t consumed = 0;
    int ret = Z_OK;
    bool ok = false;
    for (;;) {
        if (zs.avail_in == 0 && consumed < len) {
            size_t n = std::min(len - consumed, static_cast<size_t>(UINT_MAX));
            zs.next_in = const_cast<unsigned char*>(data + consumed);
            zs.avail_in = static_cast<uInt>(n);
            consumed += n;
        }
        // Room for one byte past the cap, so a stream that ends exactly at the cap can
        // still finish while one that goes on is caught.
        size_t left = cap - out.size();
        size_t room = left >= sizeof chunk ? sizeof chunk : left + 1;
        zs.next_out = chunk;
        zs.avail_out = static_cast<uInt>(room);
        uInt inBefore = zs.avail_in;
        ret = inflate(&zs, Z_NO_FLUSH);
        size_t produced = room - zs.avail_out;
        if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) break;  // corrupt data
        if (out.size() + produced > cap) break;                               // over the cap
        // Grow geometrically, but never reserve past the cap.
        if (out.capacity() < out.size() + produced)
            out.reserve(std::min(cap, std::max(out.size() + produced, out.capacity() * 2)));
        out.insert(out.end(), chunk, chunk + produced);
        if (ret == Z_STREAM_END) {
            ok = true;
            break;
        }
        // No progress although all input so far was offered: the stream is truncated.
        if (produced == 0 && zs.avail_in == inBefore) break;
    }
    inflateEnd(&zs);
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
