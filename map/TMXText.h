#pragma once

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

// Number reading shared by the stage-map classes: the C library's rules for texts, with
// results kept inside their types whatever a file holds.
namespace tmx {

inline int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// atoi's reading (blanks, sign, digits up to the first other character; nothing gives 0).
inline int toInt(const std::string& text) {
    errno = 0;
    return clampToInt(std::strtoll(text.c_str(), nullptr, 10));
}

// strtod's reading; missing or empty gives 0.
inline double toReal(const std::string& text) { return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr); }

// strtod's reading narrowed to a float without leaving the float range.
inline float toFloat(const std::string& text) {
    const double v = toReal(text);
    if (std::isnan(v)) return static_cast<float>(v);
    return static_cast<float>(std::max(-static_cast<double>(FLT_MAX), std::min(static_cast<double>(FLT_MAX), v)));
}

// Conversion toward zero that stays defined for any value (NaN gives 0).
inline int truncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace tmx
