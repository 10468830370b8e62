#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Decoded picture: width * height pixels of 8-bit RGBA, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Most pixels a decoded picture may have (a 4096 x 4096 picture, 64 MiB of RGBA); no
// side may pass 16384 either. Larger headers are refused.
constexpr size_t kMaxPicturePixels = 4096 * 4096;

// Decodes a PNG file of any colour type and bit depth to 8-bit RGBA. A missing file,
// a file that is not a PNG, a damaged or truncated one, one whose picture passes the
// limits above or whose image data is far too short for its header gives false with
// one log line; out is then left empty.
bool loadPng(const std::string& fullPath, Image& out);
// The same for a file already in memory; nameForLog names it in the log line.
bool decodePng(const std::string& bytes, const std::string& nameForLog, Image& out);
// Reads only the header; same failures as loadPng.
bool readPngSize(const std::string& fullPath, int& w, int& h);

}  // namespace engine
