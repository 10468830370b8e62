#pragma once
#include <functional>
#include <string>
#include <vector>

namespace host {

// Fills `rgba` with row y's width x 4 bytes; rows are asked for top to bottom, once each.
using PngRows = std::function<void(int y, unsigned char* rgba)>;

// Writes width x height RGBA pixels (rows top to bottom) as an 8-bit RGBA PNG file.
// False, with one error line, when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
// The same, with the rows made as they are written (no copy of the whole picture).
bool writePng(const std::string& path, int width, int height, const PngRows& rows);

}  // namespace host
