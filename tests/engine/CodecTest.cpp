/*
 * Checks a Base64 decoder and a gzip and zlib inflater against answers known beforehand. For the
 * inflater, a repeatable byte pattern is packed by zlib itself and must come back unchanged within
 * a cap on the output size; one test chains both steps, from text to bytes. Throughout, a failure
 * must return false and leave the output empty, even when it held old bytes or part of the input
 * was good.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/Codec.h"

using namespace engine;

namespace {

using Bytes = std::vector<unsigned char>;

// Each char is converted to unsigned char, so "\xfb" becomes 251 whether or not plain char is
// signed.
Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Compresses with zlib itself: windowBits 15 gives a zlib header, 31 a gzip one.
Bytes deflateWith(const Bytes& data, int windowBits) {
    // The zeroed struct gives null allocator fields, which make zlib use its own; deflateInit2
    // reads them, so they must be set before it.
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can reach
    // Z_STREAM_END without a loop.
    Bytes out(deflateBound(&zs, data.size()) + 32);
    zs.next_in = const_cast<unsigned char*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // Cuts off the unused room, so that the last byte is the last of the stream; the tests that
    // cut or damage the trailer count from there.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// The i / 97 term moves the series on by one every 97 bytes; without it the bytes would repeat
// every 251. Byte 97 is 247, where the first term alone would give 246. A lost or shifted block
// therefore shows in the comparison.
Bytes pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((i * 31 + i / 97) % 251);
    return b;
}

TEST(Base64, DecodesValidTextSkippingWhitespace) {
    struct Case {
        std::string text;
        std::string decoded;
    } cases[] = {
        {"", ""},
        {" \n\t ", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        {"\n   Zm9v\n   YmFy\n  ", "foobar"},
        {"Z m 9 v Y g = =", "foob"},
        {"Zm9vYg==\n\n", "foob"},
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Old bytes in the output show that decoding replaces what is there and does not append.
        // Text that is empty or all whitespace succeeds with no bytes.
        Bytes out = {9, 9};
        ASSERT_TRUE(base64Decode(c.text, out));
        EXPECT_EQ(out, bytesOf(c.decoded));
    }
}

TEST(Base64, DecodesEveryByteValue) {
    const std::string all =
        "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P0BBQkNERUZHSElKS0xN"
        "Tk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqb"
        "nJ2en6ChoqOkpaanqKmqq6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj5OXm5+jp"
        "6uvs7e7v8PHy8/T19vf4+fr7/P3+/w==";
    Bytes out;
    ASSERT_TRUE(base64Decode(all, out));
    // 256 bytes make 85 full groups of three and one byte over, so the text ends in two padding
    // signs. The size is asserted first because the loop indexes up to 255.
    ASSERT_EQ(out.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(out[static_cast<size_t>(i)], i);
}

TEST(Base64, BadCharactersOrPaddingGiveNoBuffer) {
    const char* cases[] = {
        "Zm9",       // incomplete group
        "Z",         //
        "Zm9vY",     //
        "Zg=",       // padding short
        "Zg===",     // padding long
        "Z===",      // "=" too early in its group
        "====",      //
        "Zg==Zm9v",  // data after padding
        "Zm=v",      // data after "=" in one group
        "Zg==Zg==",  // padding before the end
        "Zm9v!",     // outside the alphabet
        "Zm9vYm!y",  // a good group decoded before the bad one
        "Zm9-",      // URL-safe alphabet is not accepted
        "Zm9_",      //
        "Zm9v\x80",  // high byte
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // The old bytes must go too, as must the "foo" already decoded when "Zm9vYm!y" fails in
        // its second group.
        Bytes out = {1, 2, 3};
        EXPECT_FALSE(base64Decode(text, out));
        EXPECT_TRUE(out.empty());
    }
    Bytes out = {1};
    // The explicit length keeps the NUL inside the text. With four characters the group is
    // complete, so the NUL itself is what must be refused.
    EXPECT_FALSE(base64Decode(std::string("Zm\0v", 4), out));
    EXPECT_TRUE(out.empty());
}

TEST(GzipInflate, InflatesGzipAndZlibStreams) {
    Bytes data = pattern(100000);
    // The call is the same for both wrappings, so the inflater has to tell them apart from the
    // stream. The cap is exactly the data size.
    for (int windowBits : {31, 15}) {
        SCOPED_TRACE(windowBits);
        Bytes packed = deflateWith(data, windowBits);
        Bytes out;
        ASSERT_TRUE(gzipInflate(packed.data(), packed.size(), data.size(), out));
        EXPECT_EQ(out, data);
    }
}

TEST(GzipInflate, ReadsMapLayerDataAsStoredInAMapFile) {
    // Four little-endian GIDs 1, 2, 0x01020304, 0: gzip and zlib streams made elsewhere, in Base64.
    const Bytes gids = {1, 0, 0, 0, 2, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0};
    for (const char* text : {"H4sIAAAAAAACA2NkYGBgAmIWZiZGIMUAAIfY4msQAAAA", "eJxjZGBgYAJiFmYmRiDFAAAAfgAO"}) {
        SCOPED_TRACE(text);
        Bytes packed, out;
        ASSERT_TRUE(base64Decode(text, packed));
        ASSERT_TRUE(gzipInflate(packed.data(), packed.size(), 1024, out));
        EXPECT_EQ(out, gids);
    }
}

// The cap is the largest size allowed, not a size to fill: 50000 and 50001 succeed, while 49999
// fails and gives no partial data.
TEST(GzipInflate, OutputStopsAtTheCap) {
    Bytes data = pattern(50000);
    Bytes packed = deflateWith(data, 31);
    struct Case {
        size_t cap;
        bool ok;
    } cases[] = {{data.size(), true}, {data.size() + 1, true}, {data.size() - 1, false}, {1, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        Bytes out = {7};
        EXPECT_EQ(gzipInflate(packed.data(), packed.size(), c.cap, out), c.ok);
        EXPECT_EQ(out.size(), c.ok ? data.size() : 0u);
    }
}

TEST(GzipInflate, HighlyCompressedStreamIsRefusedPastTheCap) {
    Bytes zeros(16u << 20);  // 16 MiB of zeros packs into about 16 KiB
    Bytes packed = deflateWith(zeros, 31);
    zeros = Bytes();
    ASSERT_LT(packed.size(), 200000u);
    Bytes out;
    EXPECT_FALSE(gzipInflate(packed.data(), packed.size(), 1u << 20, out));
    EXPECT_TRUE(out.empty());
    // Clearing a vector keeps its capacity, so this can reveal a buffer that grew too far before
    // the refusal.
    EXPECT_LE(out.capacity(), 1u << 20);  // never held more than the cap
}

// The output is empty after a failure as well, so only the returned value tells this success
// apart.
TEST(GzipInflate, EmptyStreamFitsACapOfZero) {
    Bytes packed = deflateWith({}, 31);
    Bytes out = {1};
    EXPECT_TRUE(gzipInflate(packed.data(), packed.size(), 0, out));
    EXPECT_TRUE(out.empty());
}

TEST(GzipInflate, EveryTruncationFails) {
    Bytes packed = deflateWith(pattern(3000), 31);
    // The cuts fall in the header, the data and the 8-byte trailer. In the last, all 3000 bytes
    // may already be inflated, yet the call must fail. The cap is far larger, so it cannot be the
    // cause.
    for (size_t len = 0; len < packed.size(); ++len) {
        SCOPED_TRACE(len);
        Bytes out;
        EXPECT_FALSE(gzipInflate(packed.data(), len, 1 << 20, out));
        EXPECT_TRUE(out.empty());
    }
}

TEST(GzipInflate, CorruptPayloadFails) {
    Bytes data = pattern(3000);
    Bytes packed = deflateWith(data, 31);
    struct Case {
        const char* what;
        size_t offset;  // from the end for the trailer, else from the start
        bool fromEnd;
    } cases[] = {
        {"header magic", 0, false},       {"compression method", 2, false}, {"deflate data", 40, false},
        {"checksum in trailer", 8, true}, {"length in trailer", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = packed;
        // XOR with a nonzero value always changes the byte. In gzip the last 8 bytes are a
        // checksum and then the length, 4 bytes each, so offset 8 from the end hits the first and
        // offset 2 the second.
        damaged[c.fromEnd ? damaged.size() - c.offset : c.offset] ^= 0x5a;
        Bytes out;
        EXPECT_FALSE(gzipInflate(damaged.data(), damaged.size(), 1 << 20, out));
        EXPECT_TRUE(out.empty());
    }
    const std::string plain = "these bytes were never compressed";
    Bytes out;
    EXPECT_FALSE(gzipInflate(reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), 1 << 20, out));
    EXPECT_FALSE(gzipInflate(nullptr, 0, 100, out));
    EXPECT_TRUE(out.empty());
}

}  // namespace
