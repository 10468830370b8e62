#pragma once
#include <string>
#include <vector>

namespace host {

// Writes width x height RGBA pixels (rows top to bottom) as an 8-bit RGBA PNG file.
// False, with one error line, when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace host
