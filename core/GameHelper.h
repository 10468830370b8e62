#pragma once

// Shared helper routines. Each is static inline, so every source file that includes
// this header carries its own private copy; none keeps any state but the one screen
// orientation below.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/JavaBridge.h"
#include "data/SpritePListInfo.h"
#include "engine/Director.h"
#include "engine/DrawPrimitives.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/View.h"

// ---------------------------------------------------------------------------
// Text splitting and comparison

// Appends to pieces every piece of text cut at each whole, non-overlapping occurrence of
// delimiter, left to right; n occurrences give n + 1 pieces, empty ones included. The
// list is not cleared first. An empty (or null) delimiter gives the whole text as one piece.
static inline void SplitString(const std::string& text, const char* delimiter, std::vector<std::string>& pieces) {
    if (delimiter == nullptr || *delimiter == '\0') {
        pieces.push_back(text);
        return;
    }
    const std::size_t length = std::strlen(delimiter);
    std::size_t start = 0;
    for (;;) {
        const std::size_t hit = text.find(delimiter, start, length);
        if (hit == std::string::npos) {
            pieces.push_back(text.substr(start));
            return;
        }
        pieces.push_back(text.substr(start, hit - start));
        start = hit + length;
    }
}

// Exact byte-for-byte equality; a null text equals nothing, not even another null.
static inline bool IsSameText(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return false;
    const std::size_t length = std::strlen(a);
    if (length != std::strlen(b)) return false;
    return std::memcmp(a, b, length) == 0;
}

// ---------------------------------------------------------------------------
// Sprite-frame name codes

// Category of a sprite sheet, from the first word of its base file name.
enum enSpriteCategoryType : int32_t {
    SPRITE_CATEGORY_NONE = 0,
    SPRITE_CATEGORY_CHR = 1,
    SPRITE_CATEGORY_MOB = 2,
    SPRITE_CATEGORY_BOS = 3,
    SPRITE_CATEGORY_GUD = 4,
    SPRITE_CATEGORY_FX = 5,
    SPRITE_CATEGORY_ITM = 6,
};

// Key of a sheet's frame lists. The codes are fixed by the frame-name words below:
// 1-60 motions, 61-92 boss parts, 93-131 effects and bullets, 132-148 items.
enum enSpriteType : int32_t {
    SPRITE_TYPE_NONE = 0,
    SPRITE_TYPE_LAST = 148,
};

// Effect group of an effect frame, from its second word.
enum enEffectGroup : int32_t {
    EFFECT_GROUP_NONE = 0,
    EFFECT_GROUP_CHR = 1,
    EFFECT_GROUP_SNOWBALL = 2,
    EFFECT_GROUP_SNOW = 3,
    EFFECT_GROUP_BULLET = 4,
    EFFECT_GROUP_BOSS = 5,
};

namespace gamehelper_detail {

struct WordCode {
    const char* word;
    int32_t code;
};

// Code of the first entry whose word equals word, else fallback.
template <std::size_t N>
inline int32_t LookupWord(const char* word, const WordCode (&table)[N], int32_t fallback = 0) {
    for (const WordCode& entry : table) {
        if (IsSameText(word, entry.word)) return entry.code;
    }
    return fallback;
}

}  // namespace gamehelper_detail

static inline int32_t GetSpriteCategoryType(const char* word) {
    static constexpr gamehelper_detail::WordCode kTable[] = {
        {"chr", SPRITE_CATEGORY_CHR}, {"chr#", SPRITE_CATEGORY_CHR}, {"mob", SPRITE_CATEGORY_MOB},
        {"bos", SPRITE_CATEGORY_BOS}, {"gud", SPRITE_CATEGORY_GUD},  {"fx", SPRITE_CATEGORY_FX},
        {"itm", SPRITE_CATEGORY_ITM},
    };
    return gamehelper_detail::LookupWord(word, kTable);
}

// Motions of the player, the princess, enemies and guards (1-60).
static inline int32_t GetMotionSpriteType(const char* motion, const char* variant) {
    using gamehelper_detail::LookupWord;
    using gamehelper_detail::WordCode;
    if (IsSameText(motion, "idle")) return IsSameText(variant, "sky") ? 8 : 1;
    if (IsSameText(motion, "mov")) {
        static constexpr WordCode kMov[] = {{"def", 4}, {"def01", 4}, {"fast", 5}, {"def02", 5}};
        return LookupWord(variant, kMov);
    }
    if (IsSameText(motion, "push")) {
        static constexpr WordCode kPush[] = {{"def", 6}, {"fast", 7}};
        return LookupWord(variant, kPush);
    }
    if (IsSameText(motion, "trs")) return IsSameText(variant, "def") ? 22 : 0;
    if (IsSameText(motion, "atk")) {
        static constexpr WordCode kAtk[] = {
            {"def", 23},    {"def02", 23},   {"front", 23},   {"suriken", 23}, {"down", 24},  {"spin01", 25},
            {"spin02", 26}, {"spin03", 27},  {"kick", 28},    {"def01", 29},   {"def03", 30}, {"def04", 31},
            {"snowin", 38}, {"super01", 39}, {"super02", 40}, {"super03", 41},
        };
        return LookupWord(variant, kAtk);
    }
    if (IsSameText(motion, "out")) {
        static constexpr WordCode kOut[] = {{"def01", 32}, {"def02", 33},  {"def03", 34},
                                            {"def04", 35}, {"fire01", 36}, {"fire02", 37}};
        return LookupWord(variant, kOut);
    }
    if (IsSameText(motion, "dmg")) {
        // The letter enemies S, N, O and W show their own picture while covered by snow.
        static constexpr WordCode kDmg[] = {{"s01", 44}, {"s02", 44}, {"n01", 46}, {"n02", 46},
                                            {"o01", 48}, {"o02", 48}, {"w01", 50}, {"w02", 50}};
        return LookupWord(variant, kDmg, 43);
    }
    // Motions that never read the variant.
    static constexpr WordCode kPlain[] = {
        {"show", 2},     {"show01", 2},   {"show02", 3},   {"jpup", 8},     {"climb01", 9}, {"climb02", 10},
        {"climb03", 11}, {"climb04", 12}, {"climb05", 13}, {"jpdn01", 14},  {"jpdn02", 15}, {"jpdn03", 16},
        {"fall", 17},    {"fall01", 18},  {"fall02", 19},  {"jpready", 20}, {"land", 21},   {"next", 42},
        {"go", 42},      {"rcv", 52},     {"end01", 55},   {"end02", 56},   {"end03", 57},  {"end04", 58},
        {"god", 59},     {"help", 60},
    };
    return LookupWord(motion, kPlain);
}

static inline int32_t GetOutSpriteType(const char* motion, const char* variant) {
    if (IsSameText(motion, "atk")) return 23;
    if (IsSameText(motion, "out")) {
        static constexpr gamehelper_detail::WordCode kOut[] = {
            {"def01", 32}, {"def02", 33}, {"def03", 34}, {"def04", 35}};
        return gamehelper_detail::LookupWord(variant, kOut);
    }
    return 0;
}

static inline int32_t GetEffectGroup(const char* word) {
    static constexpr gamehelper_detail::WordCode kTable[] = {
        {"chr", EFFECT_GROUP_CHR},      {"snowball", EFFECT_GROUP_SNOWBALL}, {"Snowball", EFFECT_GROUP_SNOWBALL},
        {"mob", EFFECT_GROUP_SNOWBALL}, {"snow", EFFECT_GROUP_SNOW},         {"bullet", EFFECT_GROUP_BULLET},
        {"10", EFFECT_GROUP_BOSS},      {"20", EFFECT_GROUP_BOSS},           {"50", EFFECT_GROUP_BOSS},
        {"help", EFFECT_GROUP_BOSS},    {"god", EFFECT_GROUP_BOSS},
    };
    return gamehelper_detail::LookupWord(word, kTable);
}

// Effects and bullets (93-131); only "boom" and "atk" read the variant.
static inline int32_t GetEffectSpriteType(const char* effect, const char* variant, int32_t group) {
    using gamehelper_detail::LookupWord;
    using gamehelper_detail::WordCode;
    switch (group) {
        case EFFECT_GROUP_CHR: {
            static constexpr WordCode kChr[] = {{"show", 106}, {"out", 107}};
            return LookupWord(effect, kChr);
        }
        case EFFECT_GROUP_SNOWBALL: {
            static constexpr WordCode kSnowball[] = {{"ing01", 96}, {"ing02", 97}, {"ing03", 98}, {"white", 99},
                                                     {"Blue", 100}, {"s", 101},    {"n", 102},    {"o", 103},
                                                     {"w", 104},    {"out", 105}};
            return LookupWord(effect, kSnowball);
        }
        case EFFECT_GROUP_SNOW: {
            static constexpr WordCode kSnow[] = {{"def", 93}, {"pow", 94}, {"dmg", 95}};
            return LookupWord(effect, kSnow);
        }
        case EFFECT_GROUP_BULLET: {
            if (IsSameText(effect, "boom")) {
                static constexpr WordCode kBoom[] = {{"fire01", 124}, {"fire02", 125}};
                return LookupWord(variant, kBoom);
            }
            static constexpr WordCode kBullet[] = {{"fire01", 108},  {"fire02", 109},   {"fire03", 110},
                                                   {"suriken", 121}, {"sumofire", 122}, {"fireball", 123}};
            return LookupWord(effect, kBullet);
        }
        case EFFECT_GROUP_BOSS: {
            if (IsSameText(effect, "atk")) {
                static constexpr WordCode kAtk[] = {{"left01", 113},  {"left02", 114},  {"left03", 115},
                                                    {"right01", 116}, {"right02", 117}, {"right03", 118}};
                return LookupWord(variant, kAtk);
            }
            static constexpr WordCode kBoss[] = {
                {"boble01", 111},  {"boble02", 112},    {"dmg", 119},  {"thorn", 120}, {"bubble01", 126},
                {"bubble02", 127}, {"bubbleboom", 128}, {"fire", 129}, {"help", 130},  {"god", 131}};
            return LookupWord(effect, kBoss);
        }
        default: return 0;
    }
}

// Boss index from the boss's stage number; an unknown word reads as boss 0.
static inline int32_t GetBossIndex(const char* word) {
    static constexpr gamehelper_detail::WordCode kTable[] = {{"10", 0}, {"20", 1}, {"30", 2}, {"40", 3}, {"50", 4}};
    return gamehelper_detail::LookupWord(word, kTable);
}

// Boss parts (61-92). "center" never reads the variant.
static inline int32_t GetBossPartSpriteType(const char* part, const char* variant, int32_t bossIndex) {
    using gamehelper_detail::LookupWord;
    using gamehelper_detail::WordCode;
    switch (bossIndex) {
        case 0: {
            if (IsSameText(part, "center")) return 61;
            static constexpr WordCode kParts[] = {{"horn", 62}, {"body", 63}, {"leg", 64},
                                                  {"jaw", 65},  {"head", 66}, {"out", 67}};
            const int32_t code = LookupWord(part, kParts);
            // The hit picture of each part sits six codes further on.
            return (code != 0 && IsSameText(variant, "hit")) ? code + 6 : code;
        }
        case 1: {
            if (IsSameText(part, "center")) return 74;
            if (IsSameText(part, "prov")) {
                static constexpr WordCode kProv[] = {{"def", 75}, {"hit", 77}};
                return LookupWord(variant, kProv);
            }
            if (IsSameText(part, "out")) return IsSameText(variant, "def") ? 76 : 0;
            return 0;
        }
        case 2: {
            static constexpr WordCode kParts[] = {
                {"center", 78}, {"yellow", 79}, {"pink", 80}, {"blue", 81}, {"gray", 82}};
            return LookupWord(part, kParts);
        }
        case 3: {
            static constexpr WordCode kParts[] = {
                {"center", 83}, {"green", 84}, {"blue", 85}, {"pink", 86}, {"gray", 87}};
            return LookupWord(part, kParts);
        }
        case 4: {
            if (IsSameText(part, "center")) return 88;
            if (IsSameText(part, "face")) {
                if (IsSameText(variant, "hit")) return 90;
                if (IsSameText(variant, "out")) return 91;
                return 89;
            }
            return IsSameText(part, "jaw") ? 92 : 0;
        }
        default: return 0;
    }
}

// Items (132-148).
static inline int32_t GetItemSpriteType(const char* item) {
    static constexpr gamehelper_detail::WordCode kTable[] = {
        {"ppotion", 132}, {"rpotion", 133}, {"spotion", 134}, {"superpotion", 135}, {"p100", 136},  {"p200", 137},
        {"p300", 138},    {"p400", 139},    {"p600", 140},    {"p800", 141},        {"p1000", 142}, {"p1200", 143},
        {"p1500", 144},   {"p2000", 145},   {"psumo", 146},   {"p10000", 147},      {"snow", 148},
    };
    return gamehelper_detail::LookupWord(item, kTable);
}

// Category of a sheet path such as "zwoptex/mob_jack.plist": the first "_" word of the
// base name without its extension.
static inline int32_t GetSheetCategoryType(const std::string& sheetPath) {
    std::vector<std::string> pieces;
    SplitString(sheetPath, ".", pieces);
    std::vector<std::string> folders;
    SplitString(pieces.front(), "/", folders);
    std::vector<std::string> words;
    SplitString(folders.back(), "_", words);
    return GetSpriteCategoryType(words.front().c_str());
}

// ---------------------------------------------------------------------------
// Geometry. Single precision throughout (except the distance); rectangles have their
// origin at the lower-left corner, y pointing up.

// True when segment a1-a2 meets segment b1-b2, ends included; only then is the meeting
// point written to out. Parallel or collinear segments, and segments that start at the
// same point, give false.
static inline bool IntersectSegments(const engine::Vec2& a1, const engine::Vec2& a2, const engine::Vec2& b1,
                                     const engine::Vec2& b2, engine::Vec2& out) {
    const float d = (b2.y - b1.y) * (a2.x - a1.x) - (b2.x - b1.x) * (a2.y - a1.y);
    if (d == 0.0f) return false;
    const float nA = (b2.x - b1.x) * (a1.y - b1.y) - (b2.y - b1.y) * (a1.x - b1.x);
    const float nB = (a2.x - a1.x) * (a1.y - b1.y) - (a2.y - a1.y) * (a1.x - b1.x);
    const float tA = nA / d;
    const float tB = nB / d;
    if (tA < 0.0f || tA > 1.0f || tB < 0.0f || tB > 1.0f) return false;
    if (nA == 0.0f && nB == 0.0f) return false;
    out.x = a1.x + (a2.x - a1.x) * tA;
    out.y = a1.y + (a2.y - a1.y) * tA;
    return true;
}

static inline float GetPointDistance(engine::Vec2 a, engine::Vec2 b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

static inline bool IsCircleOverlap(const engine::Vec2& c1, float r1, const engine::Vec2& c2, float r2) {
    return GetPointDistance(c1, c2) < r1 + r2;
}

// Overlapping or touching; returns at the first separating test.
static inline bool IsRectOverlap(const engine::Rect& a, const engine::Rect& b) {
    if (a.origin.x > b.origin.x + b.size.width) return false;
    if (a.origin.y > b.origin.y + b.size.height) return false;
    if (a.origin.x + a.size.width < b.origin.x) return false;
    if (a.origin.y + a.size.height < b.origin.y) return false;
    return true;
}

// The distance from c to the rectangle's nearest corner.
static inline float GetNearestCornerDistance(const engine::Vec2& c, const engine::Rect& rect) {
    const float left = rect.origin.x;
    const float right = rect.origin.x + rect.size.width;
    const float bottom = rect.origin.y;
    const float top = rect.origin.y + rect.size.height;
    return std::fmin(std::fmin(GetPointDistance(c, {left, bottom}), GetPointDistance(c, {right, bottom})),
                     std::fmin(GetPointDistance(c, {right, top}), GetPointDistance(c, {left, top})));
}

// The circle reaches into the rectangle across a side while lying within the rectangle's
// band the other way, or a corner lies within r of the centre. A circle wider than the
// rectangle's band that reaches no corner does not count.
static inline bool IsCircleRectOverlap(const engine::Vec2& c, float r, const engine::Rect& rect) {
    const float left = rect.origin.x;
    const float right = rect.origin.x + rect.size.width;
    const float bottom = rect.origin.y;
    const float top = rect.origin.y + rect.size.height;
    if (c.x + r >= left && c.y - r >= bottom && c.x - r <= right && c.y + r <= top) return true;
    if (c.x - r >= left && c.y + r >= bottom && c.x + r <= right && c.y - r <= top) return true;
    const float m = GetNearestCornerDistance(c, rect);
    return m <= r;
}

static inline bool IsRectCornersOutsideCircle(const engine::Vec2& c, float r, const engine::Rect& rect) {
    const float left = rect.origin.x;
    const float right = rect.origin.x + rect.size.width;
    const float bottom = rect.origin.y;
    const float top = rect.origin.y + rect.size.height;
    if (c.x + r <= left && c.y - r <= bottom && c.x - r >= right && c.y + r >= top) return true;
    if (c.x - r <= left && c.y + r <= bottom && c.x + r >= right && c.y - r >= top) return true;
    const float m = GetNearestCornerDistance(c, rect);
    return m >= r;
}

// The bottom of a is at or above the top of b.
static inline bool IsRectAbove(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.y >= b.origin.y + b.size.height;
}

static inline int ReturnZero(intptr_t, intptr_t, intptr_t, intptr_t) { return 0; }

// Negative when s lies left of the directed line p->q, positive right of it, 0 on it.
static inline float GetLineSide(engine::Vec2 p, engine::Vec2 q, engine::Vec2 s) {
    return (q.y - p.y) * s.x - (q.x - p.x) * s.y + (q.x * p.y - q.y * p.x);
}

// Here the rectangle's origin y is its top edge: true when any corner lies left of p->q.
static inline bool IsRectCornerLeftOfLine(const engine::Vec2& p, const engine::Vec2& q, const engine::Rect& rect) {
    const float x = rect.origin.x;
    const float y = rect.origin.y;
    const float w = rect.size.width;
    const float h = rect.size.height;
    const engine::Vec2 corners[] = {{x, y}, {x + w, y}, {x + w, y - h}, {x, y - h}};
    for (const engine::Vec2& corner : corners) {
        if (GetLineSide(p, q, corner) < 0.0f) return true;
    }
    return false;
}

static inline engine::Vec2 AddPoints(const engine::Vec2& a, const engine::Vec2& b) {
    return engine::Vec2(a.x + b.x, a.y + b.y);
}

// Displacement along one axis of a thrown body: k is the cosine (x) or sine (y) of the
// flight angle, g the acceleration along that axis.
static inline float GetArcDisplacement(float speed, float factor, float acceleration, float time) {
    return ((speed * factor) * time) + (((acceleration * 0.5f) * time) * time);
}

// ---------------------------------------------------------------------------
// Director, window and orientation

// The current screen orientation (an enScreenOrientation value, 0 portrait). One value for
// the whole process: only CGameManager::SetGameDeviceOrientation writes it.
inline int32_t g_nScreenOrientation = 0;

static inline engine::Director* GetDirector() { return &engine::Director::shared(); }

// The director's window size in points.
static inline engine::Size GetWinSize() { return GetDirector()->winSize(); }

// Null while no scene runs yet.
static inline engine::Scene* GetRunningScene() { return GetDirector()->runningScene(); }

static inline int32_t GetOrientation() { return g_nScreenOrientation; }

// Asks the Java activity to turn the screen (it receives orientation + 1) and resizes the
// drawing surface and the projection: short side by long side for 0, long by short otherwise.
static inline void ApplyDeviceOrientation(int32_t orientation) {
    const engine::Size win = GetWinSize();
    const int w = static_cast<int>(win.width);
    const int h = static_cast<int>(win.height);
    loglog("winwin", orientation, w, h);
    setScreenOrientation(orientation + 1);
    int width = 0;
    int height = 0;
    if (orientation == 0) {
        loglog("orientation portrait", 1, 0, 0);
        width = h < w ? h : w;
        height = h < w ? w : h;
    } else {
        loglog("orientation landscape", 2, 0, 0);
        width = h < w ? w : h;
        height = h < w ? h : w;
    }
    const engine::Size frame(static_cast<float>(width), static_cast<float>(height));
    if (engine::View* view = GetDirector()->view()) view->setFrameSize(frame);
    GetDirector()->reshapeProjection(frame);
}

// The design size of an orientation: 640 x 960 standing (0, 1), 960 x 640 lying (2, 3);
// the zero size for any other value.
static inline engine::Size ViewSizeOf(int32_t orientation) {
    if (orientation == 0 || orientation == 1) return engine::Size(640.0f, 960.0f);
    if (orientation == 2 || orientation == 3) return engine::Size(960.0f, 640.0f);
    return engine::Size();
}

static inline float ViewRatioOf(const engine::Size& win) { return win.height / win.width; }

// The x and y factors from the design size to the window, for an orientation: standing on a
// window taller than 3:2, the width's factor both ways. Any other orientation gives otherwise.
static inline engine::Vec2 ViewScaleOf(int32_t orientation, const engine::Size& win, const engine::Vec2& otherwise) {
    if (orientation == 0 || orientation == 1) {
        if (ViewRatioOf(win) > 1.5f) return engine::Vec2(win.width / 640.0f, win.width / 640.0f);
        return engine::Vec2(win.width / 640.0f, win.height / 960.0f);
    }
    if (orientation == 2 || orientation == 3) return engine::Vec2(win.width / 960.0f, win.height / 640.0f);
    return otherwise;
}

static inline engine::Size GetViewSize() { return ViewSizeOf(GetOrientation()); }
static inline float GetDeviceViewRatio() { return ViewRatioOf(GetWinSize()); }
static inline engine::Vec2 GetViewScale() { return ViewScaleOf(GetOrientation(), GetWinSize(), engine::Vec2()); }

static inline bool ReturnFalse(intptr_t, intptr_t) { return false; }

// a + b held within the int range: counters of points and credits stop at the limit.
static inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

// ---------------------------------------------------------------------------
// Debug outlines (from a node's draw step) and sprites from a sheet's frame

// The line width (and colour) stay set after the call.
static inline void DrawRectOutline(const engine::Rect& rect, engine::Color3B colour, float lineWidth) {
    const float x = rect.origin.x;
    const float y = rect.origin.y;
    const float w = rect.size.width;
    const float h = rect.size.height;
    engine::setLineWidth(lineWidth);
    engine::setDrawColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
    engine::drawLine(engine::Vec2(x, y), engine::Vec2(x + w, y));
    engine::drawLine(engine::Vec2(x + w, y), engine::Vec2(x + w, y + h));
    engine::drawLine(engine::Vec2(x + w, y + h), engine::Vec2(x, y + h));
    engine::drawLine(engine::Vec2(x, y + h), engine::Vec2(x, y));
}

// A closed outline of segments points starting at the given angle, with no line to the centre.
static inline void DrawCircleOutline(const engine::Vec2& centre, float radius, intptr_t, float lineWidth,
                                     float angleDegrees, unsigned segments) {
    engine::setLineWidth(lineWidth);
    if (segments == 0) return;
    const float start = angleDegrees * 0.017453292f;
    const float step = 2.0f * 3.14159265358979f / static_cast<float>(segments);
    std::vector<engine::Vec2> points;
    points.reserve(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float a = start + step * static_cast<float>(i);
        points.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    engine::drawPolygon(points.data(), segments, true);
}

// The sprite of the first frame of a type in a loaded sheet; null when the sheet lacks the
// type or its frames are not in the sprite-frame cache.
static inline engine::Sprite* CreateSpriteOfType(const SpritePListInfo& sheet, int32_t type) {
    const std::string name = sheet.GetSpriteFrameName(type, 0);
    if (name.empty()) return nullptr;
    return engine::Sprite::createWithSpriteFrameName(name);
}
