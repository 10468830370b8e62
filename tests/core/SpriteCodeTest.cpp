/*
 * Pins down the number that each word in a sprite sheet's file and frame names stands for. The
 * first tests feed single words to the lookup functions, grouped by motion, effect, boss and item;
 * the last two go through whole paths and frame names, where the category decides which words are
 * read. Words are compared whole and in their exact case, and an unknown or null word gives 0. For
 * a boss index 0 is also a real result, and for a frame name 0 is a table of its own, distinct
 * from being skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameHelper.h"
#include "data/SpritePListInfo.h"

namespace {

// Null needs its own branch because a std::string cannot be made from it. The quotes keep an empty
// word apart from null in a failure message.
std::string Show(const char* word) { return word ? std::string("\"") + word + "\"" : std::string("null"); }

struct WordCase {
    const char* word;
    int32_t code;
};

// The two words that together pick a code. Where a lookup ignores the variant, the tables mostly
// put "x" there.
struct PairCase {
    const char* word;
    const char* variant;
    int32_t code;
};

TEST(SpriteCodeTest, SheetCategoryWords) {
    // "chr" and "chr#" are two spellings of one category. Neither a longer word such as "mobs" nor
    // a shorter one such as "mo" matches.
    const WordCase cases[] = {
        {"chr", 1}, {"chr#", 1},  {"mob", 2},  {"bos", 3}, {"gud", 4},     {"fx", 5}, {"itm", 6},
        {"CHR", 0}, {"chr#x", 0}, {"mobs", 0}, {"mo", 0},  {"zwoptex", 0}, {"", 0},   {nullptr, 0},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(Show(c.word));
        EXPECT_EQ(GetSpriteCategoryType(c.word), c.code);
    }
}

TEST(SpriteCodeTest, MotionWords) {
    // How much the variant counts depends on the motion. For "land" it is ignored, even when null.
    // For "idle" only "sky" matters and everything else gives 1. "dmg" falls back to 43, while
    // "mov", "push", "trs", "atk" and "out" give 0 for a variant they do not list. Several pairs
    // share a code: "idle" with "sky" and "jpup" are both 8, and "mov" gives 5 for "fast" and for
    // "def02".
    const PairCase cases[] = {
        {"idle", "def", 1},
        {"idle", "sky", 8},
        {"idle", "Sky", 1},
        {"idle", "", 1},
        {"idle", nullptr, 1},
        {"show", "x", 2},
        {"show01", "x", 2},
        {"show02", "x", 3},
        {"mov", "def", 4},
        {"mov", "def01", 4},
        {"mov", "fast", 5},
        {"mov", "def02", 5},
        {"mov", "def03", 0},
        {"mov", "", 0},
        {"mov", nullptr, 0},
        {"push", "def", 6},
        {"push", "fast", 7},
        {"push", "def01", 0},
        {"jpup", "x", 8},
        {"climb01", "x", 9},
        {"climb02", "x", 10},
        {"climb03", "x", 11},
        {"climb04", "x", 12},
        {"climb05", "x", 13},
        {"jpdn01", "x", 14},
        {"jpdn02", "x", 15},
        {"jpdn03", "x", 16},
        {"fall", "x", 17},
        {"fall01", "x", 18},
        {"fall02", "x", 19},
        {"jpready", "x", 20},
        {"land", "x", 21},
        {"land", nullptr, 21},
        {"trs", "def", 22},
        {"trs", "fast", 0},
        {"atk", "def", 23},
        {"atk", "def02", 23},
        {"atk", "front", 23},
        {"atk", "suriken", 23},
        {"atk", "down", 24},
        {"atk", "spin01", 25},
        {"atk", "spin02", 26},
        {"atk", "spin03", 27},
        {"atk", "kick", 28},
        {"atk", "def01", 29},
        {"atk", "def03", 30},
        {"atk", "def04", 31},
        {"atk", "snowin", 38},
        {"atk", "super01", 39},
        {"atk", "super02", 40},
        {"atk", "super03", 41},
        {"atk", "fire01", 0},
        {"atk", nullptr, 0},
        {"out", "def01", 32},
        {"out", "def02", 33},
        {"out", "def03", 34},
        {"out", "def04", 35},
        {"out", "fire01", 36},
        {"out", "fire02", 37},
        {"out", "def", 0},
        {"next", "x", 42},
        {"go", "x", 42},
        {"dmg", "s01", 44},
        {"dmg", "s02", 44},
        {"dmg", "n01", 46},
        {"dmg", "n02", 46},
        {"dmg", "o01", 48},
        {"dmg", "o02", 48},
        {"dmg", "w01", 50},
        {"dmg", "w02", 50},
        {"dmg", "s03", 43},
        {"dmg", "S01", 43},
        {"dmg", "", 43},
        {"dmg", nullptr, 43},
        {"rcv", "x", 52},
        {"end01", "x", 55},
        {"end02", "x", 56},
        {"end03", "x", 57},
        {"end04", "x", 58},
        {"god", "x", 59},
        {"help", "x", 60},
        // Unknown motions: other case, prefixes, extensions, numbers past the table.
        {"Idle", "def", 0},
        {"idl", "def", 0},
        {"idle01", "sky", 0},
        {"climb06", "x", 0},
        {"jpdn", "x", 0},
        {"end05", "x", 0},
        {"sky", "idle", 0},
        {"", "def", 0},
        {nullptr, "def", 0},
        {nullptr, nullptr, 0},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(Show(c.word) + " " + Show(c.variant));
        EXPECT_EQ(GetMotionSpriteType(c.word, c.variant), c.code);
    }
}

TEST(SpriteCodeTest, OutWords) {
    // A narrower lookup than the motion one: "atk" gives 23 whatever the variant is, and "out"
    // knows only def01 to def04. "out" with "fire01" is 0 here but 36 as a motion.
    const PairCase cases[] = {
        {"atk", "anything", 23}, {"atk", nullptr, 23},  {"out", "def01", 32}, {"out", "def02", 33},
        {"out", "def03", 34},    {"out", "def04", 35},  {"out", "fire01", 0}, {"out", nullptr, 0},
        {"idle", "def", 0},      {nullptr, "def01", 0},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(Show(c.word) + " " + Show(c.variant));
        EXPECT_EQ(GetOutSpriteType(c.word, c.variant), c.code);
    }
}

TEST(SpriteCodeTest, EffectGroupWords) {
    // Several words lead to one group: "snowball", "Snowball" and "mob" all give 2. The capital is
    // accepted for that word only, since "SNOW" gives 0. Of the numbers, 10, 20 and 50 belong to
    // group 5, while 30 and 40 have none.
    const WordCase cases[] = {
        {"chr", 1}, {"snowball", 2}, {"Snowball", 2},  {"mob", 2},  {"snow", 3},  {"bullet", 4},
        {"10", 5},  {"20", 5},       {"50", 5},        {"help", 5}, {"god", 5},   {"30", 0},
        {"40", 0},  {"SNOW", 0},     {"snowballs", 0}, {"", 0},     {nullptr, 0},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(Show(c.word));
        EXPECT_EQ(GetEffectGroup(c.word), c.code);
    }
}

TEST(SpriteCodeTest, EffectWordsByGroup) {
    // A word has meaning only inside its group: "out" is 107 in group 1, 105 in group 2 and
    // unknown in group 3. The variant is read for just two words, "boom" in group 4 and "atk" in
    // group 5, and has to be a listed one there. Group 2 wants "Blue" with its capital but "s"
    // without.
    const struct {
        int32_t group;
        const char* word;
        const char* variant;
        int32_t code;
    } cases[] = {
        {1, "show", "x", 106},
        {1, "out", "x", 107},
        {1, "def", "x", 0},
        {2, "ing01", "x", 96},
        {2, "ing02", "x", 97},
        {2, "ing03", "x", 98},
        {2, "white", "x", 99},
        {2, "Blue", "x", 100},
        {2, "s", "x", 101},
        {2, "n", "x", 102},
        {2, "o", "x", 103},
        {2, "w", "x", 104},
        {2, "out", "x", 105},
        {2, "blue", "x", 0},
        {2, "S", "x", 0},
        {2, "show", "x", 0},
        {3, "def", "x", 93},
        {3, "pow", "x", 94},
        {3, "dmg", "x", 95},
        {3, "def", "", 93},
        {3, "ing01", "x", 0},
        {4, "fire01", "x", 108},
        {4, "fire02", "x", 109},
        {4, "fire03", "x", 110},
        {4, "suriken", "x", 121},
        {4, "sumofire", "x", 122},
        {4, "fireball", "x", 123},
        {4, "boom", "fire01", 124},
        {4, "boom", "fire02", 125},
        {4, "boom", "fire03", 0},
        {4, "boom", "", 0},
        {4, "boom", nullptr, 0},
        {4, "fire", "x", 0},
        {5, "boble01", "x", 111},
        {5, "boble02", "x", 112},
        {5, "atk", "left01", 113},
        {5, "atk", "left02", 114},
        {5, "atk", "left03", 115},
        {5, "atk", "right01", 116},
        {5, "atk", "right02", 117},
        {5, "atk", "right03", 118},
        {5, "atk", "left04", 0},
        {5, "atk", "", 0},
        {5, "atk", nullptr, 0},
        {5, "dmg", "x", 119},
        {5, "thorn", "x", 120},
        {5, "bubble01", "x", 126},
        {5, "bubble02", "x", 127},
        {5, "bubbleboom", "x", 128},
        {5, "fire", "x", 129},
        {5, "help", "", 130},
        {5, "god", "", 131},
        {5, "fireball", "x", 0},
        // Groups outside 1-5 know no word.
        {0, "show", "x", 0},
        {0, "def", "x", 0},
        {6, "def", "x", 0},
        {-1, "thorn", "x", 0},
        {1, nullptr, "x", 0},
        {3, nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + " " + Show(c.word) + " " + Show(c.variant));
        // The group is the last argument, although it stands first in the table.
        EXPECT_EQ(GetEffectSpriteType(c.word, c.variant, c.group), c.code);
    }
}

TEST(SpriteCodeTest, BossIndexWords) {
    // Unknown words and null give 0, the same as "10", so a caller cannot tell them from the first
    // boss.
    const WordCase cases[] = {
        {"10", 0}, {"20", 1}, {"30", 2}, {"40", 3}, {"50", 4}, {"60", 0}, {"1", 0}, {"", 0}, {nullptr, 0},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(Show(c.word));
        EXPECT_EQ(GetBossIndex(c.word), c.code);
    }
}

TEST(SpriteCodeTest, BossPartWordsByIndex) {
    // For boss 0 a "hit" variant adds 6 to the plain code, as in horn 62 and 68 or head 66 and 72.
    // Any other variant, "Hit" included, reads as plain, and "center" has no hit code. Boss 1 is
    // stricter: "prov" takes only "def" and "hit". Bosses 2 and 3 share colour words but not
    // codes, with blue 81 for one and 85 for the other. For boss 4 a "face" without a variant
    // counts as plain, 89.
    const struct {
        int32_t boss;
        const char* part;
        const char* variant;
        int32_t code;
    } cases[] = {
        {0, "center", "x", 61}, {0, "center", "hit", 61}, {0, "center", nullptr, 61},
        {0, "horn", "def", 62}, {0, "body", "def", 63},   {0, "leg", "def", 64},
        {0, "jaw", "def", 65},  {0, "head", "def", 66},   {0, "out", nullptr, 67},
        {0, "horn", "hit", 68}, {0, "body", "hit", 69},   {0, "leg", "hit", 70},
        {0, "jaw", "hit", 71},  {0, "head", "hit", 72},   {0, "out", "hit", 73},
        {0, "head", "Hit", 66}, {0, "face", "hit", 0},    {0, "eye", "hit", 0},
        {1, "center", "x", 74}, {1, "prov", "def", 75},   {1, "prov", "hit", 77},
        {1, "prov", "out", 0},  {1, "prov", nullptr, 0},  {1, "out", "def", 76},
        {1, "out", "hit", 0},   {1, "head", "def", 0},    {2, "center", nullptr, 78},
        {2, "yellow", "x", 79}, {2, "pink", "x", 80},     {2, "blue", "x", 81},
        {2, "gray", "x", 82},   {2, "green", "x", 0},     {3, "center", nullptr, 83},
        {3, "green", "x", 84},  {3, "blue", "x", 85},     {3, "pink", "x", 86},
        {3, "gray", "x", 87},   {3, "yellow", "x", 0},    {4, "center", "hit", 88},
        {4, "face", "def", 89}, {4, "face", nullptr, 89}, {4, "face", "hit", 90},
        {4, "face", "out", 91}, {4, "jaw", "hit", 92},    {4, "head", "def", 0},
        {-1, "center", "x", 0}, {5, "center", "x", 0},    {0, nullptr, "hit", 0},
        {2, "", "x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.boss) + " " + Show(c.part) + " " + Show(c.variant));
        // The boss index goes last in the call, as the group does for effects.
        EXPECT_EQ(GetBossPartSpriteType(c.part, c.variant, c.boss), c.code);
    }
}

TEST(SpriteCodeTest, ItemWords) {
    // Whole words are compared, not beginnings: "p10000" is 147, while "p10" and "p100000" are
    // unknown.
    const WordCase cases[] = {
        {"ppotion", 132}, {"rpotion", 133}, {"spotion", 134}, {"superpotion", 135}, {"p100", 136},  {"p200", 137},
        {"p300", 138},    {"p400", 139},    {"p600", 140},    {"p800", 141},        {"p1000", 142}, {"p1200", 143},
        {"p1500", 144},   {"p2000", 145},   {"psumo", 146},   {"p10000", 147},      {"snow", 148},  {"p500", 0},
        {"p10", 0},       {"p100000", 0},   {"Snow", 0},      {"potion", 0},        {"", 0},        {nullptr, 0},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(Show(c.word));
        EXPECT_EQ(GetItemSpriteType(c.word), c.code);
    }
}

TEST(SpriteCodeTest, SheetPathCategory) {
    // The category word starts after the last slash, or at the beginning when there is none, and
    // ends at the first underscore. Later words do not count, so "mob_gud10" is category 2 and not
    // 4. "a/b/fx" works without an extension, but "mobjack" is one unknown word.
    const struct {
        const char* path;
        int32_t category;
    } cases[] = {
        {"zwoptex/chr_1up.plist", 1},
        {"zwoptex/chr#_prin.plist", 1},
        {"zwoptex/mob_owl.plist", 2},
        {"zwoptex/mob_gud10.plist", 2},
        {"zwoptex/bos_10.plist", 3},
        {"zwoptex/fx_50_thorn.plist", 5},
        {"zwoptex/itm_01.plist", 6},
        {"gud_x.plist", 4},
        {"a/b/fx", 5},
        {"zwoptex/mobjack.plist", 0},
        {"zwoptex/.plist", 0},
        {"zwoptex/", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetSheetCategoryType(c.path), c.category);
    }
}

// The sprite type under which a sheet of the category files the frame, or -1 when it
// skips the name, as the resource manager's frame tables do.
int32_t FiledType(int32_t category, const char* name) {
    // A fresh sheet for each name, so that it holds one table at most and the first key is the
    // whole answer.
    SpritePListInfo sheet;
    // Has to come before AddFrame, which reads the name by the rules of the category set here.
    sheet.SetSpriteCategoryType(category);
    sheet.AddFrame(name);
    const std::vector<long> keys = sheet.GetSpriteFrameInfo()->allKeys();
    return keys.empty() ? -1 : static_cast<int32_t>(keys.front());
}

TEST(SpriteCodeTest, FrameNameCodesByCategory) {
    // Words are split at underscores, counted from 0 and end at the first dot, so
    // "mob_a_mov_def.01.png" reads as "mov" with "def" and gives 4. In
    // "fx_bullet_boom_fire02_01.png" word 1 selects group 4, and "boom" with "fire02" gives 125.
    // "fx_god_01.png" has three words, so "01" is taken as the effect and gives 0. A boss name
    // needs a variant, except for "center": "bos_10_center.png" is 61 while "bos_10_head.png" is
    // skipped.
    const struct {
        int32_t category;
        const char* name;
        int32_t code;  // -1: the name is too short for its category and is skipped
    } cases[] = {
        // Motions read words 2 and 3, whatever the category's name says.
        {2, "mob_jack_mov_def_01.png", 4},
        {2, "mob_jack_mov_fast_01_extra.png", 5},
        {1, "chr_1up_idle_01.png", 1},
        {1, "chr_1up_idle_sky.png", 8},
        {0, "x_y_land_01.png", 21},
        {4, "gud_x_jpup_01.png", 8},
        {2, "mob_a_mov_def.01.png", 4},
        // Names too short for the words the category reads are skipped.
        {2, "mob_jack_dmg.png", -1},
        {2, "mob_jack_mov.png", -1},
        {2, "mob_jack.png", -1},
        {2, "mob", -1},
        {2, "", -1},
        // Words no table lists go to table 0.
        {2, "mob_jack_wave_def_01.png", 0},
        // Effects: the group from word 1, then by the number of words.
        {5, "fx_snow_def_01.png", 93},
        {5, "fx_snow_def.png", 93},
        {5, "fx_bullet_boom_fire02_01.png", 125},
        {5, "fx_bullet_boom_fire01.png", 124},
        {5, "fx_bullet_boom.png", 0},  // exactly three words: the variant is word 1
        {5, "fx_10_atk_left01_01.png", 113},
        {5, "fx_30_atk_left01_01.png", 0},  // group 0
        {5, "fx_help.png", 130},            // two words: word 1 is the effect word
        {5, "fx_god_01.png", 0},
        {5, "fx.png", -1},
        {5, "", -1},
        // Items read word 1.
        {6, "itm_ppotion_01.png", 132},
        {6, "itm_p10000.png", 147},
        {6, "itm.png", -1},
        // Bosses: index from word 1, part word 2, variant word 3.
        {3, "bos_10_head_hit_01.png", 72},
        {3, "bos_10_head_def_01.png", 66},
        {3, "bos_10_center.png", 61},
        {3, "bos_20_prov_hit.png", 77},
        {3, "bos_30_blue_01.png", 81},
        {3, "bos_40_blue_01.png", 85},
        {3, "bos_50_face_out_01.png", 91},
        {3, "bos_99_head_hit.png", 72},  // unknown boss word reads as boss 0
        {3, "bos_10_head.png", -1},
        {3, "bos_20_prov.png", -1},
        {3, "bos_10.png", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + " " + c.name);
        // Expecting -1 means that no table was made at all, whereas 0 means that the frame was
        // filed under table 0.
        EXPECT_EQ(FiledType(c.category, c.name), c.code);
    }
}

}  // namespace
