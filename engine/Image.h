#pragma once
#include <string>
#include <vector>

namespace engine {

// Decoded picture: width * height pixels of 8-bit RGBA, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Decodes a PNG file of any colour type and bit depth to 8-bit RGBA. A missing file,
// a file that is not a PNG, or a damaged or truncated one gives false with one log line;
// out is then left empty.
bool loadPng(const std::string& fullPath, Image& out);
// Reads only the header; same failures as loadPng.
bool readPngSize(const std::string& fullPath, int& w, int& h);

}  // namespace engine
