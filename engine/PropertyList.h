#pragma once
#include <cstddef>
#include <string>

#include "engine/Containers.h"
#include "engine/Geometry.h"

namespace engine {

// XML property lists: <dict> becomes a Dictionary, <array> an Array, and <string>,
// <integer>, <real> a String holding the text (numbers trimmed of blanks); <true/> and
// <false/> become the Strings "true" and "false". The root value must be a dict.
// Returns an autoreleased dictionary, or nullptr with one log line on any failure
// (missing file, malformed XML, unknown element, key without value, root not a dict).
Dictionary* loadPropertyList(const std::string& relativePath);
Dictionary* parsePropertyList(const char* data, size_t len, const std::string& nameForLog);

// Sprite-sheet value texts: "{x,y}", "{w,h}" and "{{x,y},{w,h}}", blanks allowed.
// False on any other text, leaving out unchanged.
bool parseVec2(const std::string& text, Vec2& out);
bool parseSize(const std::string& text, Size& out);
bool parseRect(const std::string& text, Rect& out);

}  // namespace engine
