/*
 * Checks the sprite sheets on disk against what the game expects of them, using the real resource,
 * frame and database managers. The tables and helpers at the top state the expectation: which
 * sheets exist, and how many frames each sprite type needs at least. The tests then compare the
 * folder with that list, load the sheets through CResourceManager, and look up each table's delay
 * in the animation and effect databases that SetUp loads. In the loading tests the batch node is
 * requested first and the sheet's info is read afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/ResourceManager.h"
#include "data/SpriteBatchNode.h"
#include "data/SpriteFrameInfo.h"
#include "data/SpritePListInfo.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "tests/core/GameFixture.h"

namespace {

// Every sheet the game loads by name.
const char* const kGameSheets[] = {
    "zwoptex/chr_1up.plist",     "zwoptex/chr#_prin.plist",      "zwoptex/mob_bigno.plist",
    "zwoptex/mob_beast.plist",   "zwoptex/mob_firebreath.plist", "zwoptex/mob_ninja.plist",
    "zwoptex/mob_sumo.plist",    "zwoptex/mob_fireball.plist",   "zwoptex/mob_dash.plist",
    "zwoptex/mob_owl.plist",     "zwoptex/mob_jack.plist",       "zwoptex/mob_ghost.plist",
    "zwoptex/mob_snow.plist",    "zwoptex/mob_gud10.plist",      "zwoptex/mob_gud20.plist",
    "zwoptex/mob_gud30.plist",   "zwoptex/mob_gud40.plist",      "zwoptex/mob_gud40fire.plist",
    "zwoptex/mob_gud50.plist",   "zwoptex/fx_01.plist",          "zwoptex/fx_02.plist",
    "zwoptex/fx_50_thorn.plist", "zwoptex/itm_01.plist",         "zwoptex/bos_10.plist",
    "zwoptex/bos_20.plist",      "zwoptex/bos_30.plist",         "zwoptex/bos_40.plist",
    "zwoptex/bos_50.plist",
};

// Sprite type -> the fewest frames the game steps through.
using Needs = std::map<int32_t, int>;

// Gives all the listed types the same minimum; a type listed twice still makes one entry.
Needs Types(std::initializer_list<int32_t> types, int frames = 1) {
    Needs needs;
    for (int32_t t : types) needs[t] = frames;
    return needs;
}

// Keeps the larger minimum where both maps name a type. A type missing from a starts at 0 through
// operator[], so b's count wins: merging type 23 at 2 into the enemy list adds 23 with 2 and
// leaves type 22 at 1. The first map is taken by value, so the caller's list can be merged again
// for another sheet.
Needs Merge(Needs a, const Needs& b) {
    for (const auto& entry : b) a[entry.first] = std::max(a[entry.first], entry.second);
    return a;
}

// Both ends are included: Range(75, 77, 4) asks four frames each of types 75, 76 and 77.
Needs Range(int32_t first, int32_t last, int frames = 1) {
    Needs needs;
    for (int32_t t = first; t <= last; ++t) needs[t] = frames;
    return needs;
}

// What the game shows of each sheet: the state pictures of the character and enemy bases,
// each kind's own list, the boss parts with the frames their motions show, every effect
// and item.
std::map<std::string, Needs> GameNeeds() {
    const Needs enemy = Types({1, 4, 5, 6, 7, 8, 17, 22, 28, 29, 32, 33, 34, 35, 38, 42, 43, 52});
    // Type 120 is left out of the run because the thorn sheet alone is asked for it below.
    const Needs effects = Merge(Range(93, 119), Range(121, 131));
    std::map<std::string, Needs> needs;
    needs["zwoptex/chr_1up.plist"] = Types({1, 4, 5, 6, 7, 8, 17, 22, 23, 28, 32, 34, 36, 37, 38, 39, 40, 41, 42});
    needs["zwoptex/chr#_prin.plist"] = Types({1, 55, 56, 57, 58, 59, 60});
    // This loop has to run before the single assignments below. Ninja and sumo are in it too, and
    // their later lines replace these entries with the enemy list plus their extra types; in the
    // other order the extras would be lost.
    for (const char* kind :
         {"jack", "ghost", "ninja", "sumo", "owl", "gud10", "gud20", "gud30", "gud40", "gud40fire", "gud50"}) {
        needs[std::string("zwoptex/mob_") + kind + ".plist"] = enemy;
    }
    needs["zwoptex/mob_bigno.plist"] = Merge(enemy, Types({23}));
    needs["zwoptex/mob_beast.plist"] = Merge(enemy, Types({9, 10, 11, 12, 13, 14, 15, 20, 21}));
    needs["zwoptex/mob_dash.plist"] = Merge(enemy, Types({23, 30, 31}));
    needs["zwoptex/mob_fireball.plist"] = Merge(enemy, Types({9, 10, 11, 12, 14, 15, 23}));
    needs["zwoptex/mob_firebreath.plist"] = Merge(enemy, Types({23, 24}, 2));
    needs["zwoptex/mob_ninja.plist"] = Merge(enemy, Types({23, 25, 26, 27}, 2));
    needs["zwoptex/mob_sumo.plist"] = Merge(enemy, Types({23}, 2));
    // Built from its own list, not from the enemy one, so a type added to enemy does not reach
    // this sheet. Type 22 needs two frames here against one in the enemy list.
    needs["zwoptex/mob_snow.plist"] =
        Merge(Types({1, 3, 4, 8, 17, 42}), Merge(Types({22}, 2), Types({44, 46, 48, 50}, 2)));
    // The range already asks one frame of type 99; the merge raises that to two.
    needs["zwoptex/fx_01.plist"] = Merge(effects, Types({99}, 2));
    needs["zwoptex/fx_02.plist"] = Merge(effects, Types({99}, 2));
    needs["zwoptex/fx_50_thorn.plist"] = Types({120}, 2);  // normal look and flash
    needs["zwoptex/itm_01.plist"] = Range(132, 148);
    needs["zwoptex/bos_10.plist"] =
        Merge(Types({61, 63, 69}), Merge(Types({62, 65, 66, 68, 71, 72}, 2), Types({64, 67, 70, 73}, 3)));
    needs["zwoptex/bos_20.plist"] = Merge(Types({74}), Range(75, 77, 4));
    needs["zwoptex/bos_30.plist"] = Merge(Types({78}), Range(79, 82, 12));
    needs["zwoptex/bos_40.plist"] = Merge(Types({83}), Range(84, 87, 8));
    needs["zwoptex/bos_50.plist"] = Merge(Types({88, 89, 90, 91}), Types({92}, 2));
    return needs;
}

class GeneratedSheetsTest : public GameTest {
protected:
    // The base set-up runs first, then both databases are loaded, because the delay test reads
    // their dictionaries straight from the manager.
    void SetUp() override {
        GameTest::SetUp();
        CDBManager::GetSingleton()->LoadAnimationDBXML("animationdb.xml");
        CDBManager::GetSingleton()->LoadEffectDBXML("effectdb.xml");
    }
    // Lists the folder itself, not its subfolders, so a sheet nobody has named in kGameSheets
    // still shows up. The prefix is added by hand to give the same form as the names in that list,
    // and the set makes the result independent of directory order.
    static std::set<std::string> SheetsInTheTree() {
        std::set<std::string> sheets;
        for (const auto& entry : std::filesystem::directory_iterator(testsupport::contentDir() + "/zwoptex")) {
            if (entry.path().extension() == ".plist") sheets.insert("zwoptex/" + entry.path().filename().string());
        }
        return sheets;
    }
};

// Comparing sets fails in both directions: a file missing from the folder, and a file the list
// does not name.
TEST_F(GeneratedSheetsTest, TheTreeHoldsExactlyTheSheetsTheGameLoads) {
    EXPECT_EQ(SheetsInTheTree(), std::set<std::string>(std::begin(kGameSheets), std::end(kGameSheets)));
}

TEST_F(GeneratedSheetsTest, EverySheetLoadsQuietlyWithEveryFrameFiledAndAnimated) {
    // Sums the frame names sheet by sheet for the comparison with the cache at the end. A name
    // used by two sheets would count twice here and once in the cache. The sum matches only while
    // the cache keeps the frames of all sheets loaded so far and holds none from elsewhere.
    std::size_t frames = 0;
    for (const std::string& path : SheetsInTheTree()) {
        CSpriteBatchNode* holder = CResourceManager::GetSingleton()->GetBatchNode(path.c_str());
        ASSERT_NE(holder, nullptr) << path;
        // The loop never resets the error count, so one noisy sheet makes the later ones fail here
        // as well; look at the first path reported.
        EXPECT_EQ(engine::errorCount(), 0) << path << ": " << engine::lastError();
        const SpritePListInfo* info = CResourceManager::GetSingleton()->GetPlistInfo(path.c_str());
        ASSERT_NE(info, nullptr);
        EXPECT_NE(info->GetSpriteCategoryType(), SPRITE_CATEGORY_NONE) << path;
        // No frame of ours falls into the table of unknown words.
        EXPECT_EQ(info->GetSpriteFrameInfo()->objectForKey(0), nullptr) << path;
        // The cache's own list of names for the file is the independent count that the filed
        // frames are measured against.
        const std::vector<std::string> names = engine::SpriteFrameCache::shared().frameNamesOfFile(path);
        std::size_t filed = 0;
        for (const auto& entry : *info->GetSpriteFrameInfo()) {
            auto* table = static_cast<SpriteFrameInfo*>(entry.second);
            filed += static_cast<std::size_t>(table->GetFrameCount());
            // Asserted, not expected, because the next lines go through the animation pointer.
            ASSERT_NE(table->GetAnimation(), nullptr) << path << " type " << entry.first;
            EXPECT_EQ(table->GetAnimation()->frames().size(), static_cast<std::size_t>(table->GetFrameCount()))
                << path << " type " << entry.first;
            for (engine::SpriteFrame* frame : table->GetAnimation()->frames()) {
                // A batch draws only sprites of its own picture.
                EXPECT_EQ(frame->texture(), holder->GetSpriteBatchNode()->texture()) << path;
            }
        }
        // The sum over the tables falls short if a frame was dropped and overshoots if one was
        // filed twice.
        EXPECT_EQ(filed, names.size()) << path;
        frames += names.size();
    }
    // Frame names are unique across sheets: the frame cache keys them by name alone.
    EXPECT_EQ(engine::SpriteFrameCache::shared().count(), frames);
}

TEST_F(GeneratedSheetsTest, EverySheetHoldsThePicturesTheGameShowsOfIt) {
    for (const auto& sheet : GameNeeds()) {
        ASSERT_NE(CResourceManager::GetSingleton()->GetBatchNode(sheet.first.c_str()), nullptr) << sheet.first;
        const SpritePListInfo* info = CResourceManager::GetSingleton()->GetPlistInfo(sheet.first.c_str());
        for (const auto& need : sheet.second) {
            // The needs are minimums, so a sheet may hold more frames than asked without failing.
            EXPECT_GE(info->GetSpriteFrameCount(need.first), need.second) << sheet.first << " type " << need.first;
        }
        // Characters and the two effect sheets also hold their default picture (type 0).
        const int32_t category = info->GetSpriteCategoryType();
        // The effect sheets are picked by path and not by category, which keeps this demand off
        // the thorn sheet.
        if (category == SPRITE_CATEGORY_CHR || category == SPRITE_CATEGORY_MOB ||
            sheet.first == "zwoptex/fx_01.plist" || sheet.first == "zwoptex/fx_02.plist") {
            EXPECT_NE(info->GetSpriteFrameName(0, 0), "") << sheet.first;
        }
    }
}

TEST_F(GeneratedSheetsTest, EveryCharacterAndEffectTableFindsItsDelayInTheDatabases) {
    const engine::Dictionary* animations = CDBManager::GetSingleton()->GetAnimationDictionary();
    const engine::Dictionary* effects = CDBManager::GetSingleton()->GetEffectDictionary();
    ASSERT_NE(animations, nullptr);
    ASSERT_NE(effects, nullptr);
    for (const char* path : kGameSheets) {
        ASSERT_NE(CResourceManager::GetSingleton()->GetBatchNode(path), nullptr) << path;
        const SpritePListInfo* info = CResourceManager::GetSingleton()->GetPlistInfo(path);
        const int32_t category = info->GetSpriteCategoryType();
        // Boss sheets are left out: no delay is looked up for them in either database.
        if (category == SPRITE_CATEGORY_BOS) continue;
        for (const auto& entry : *info->GetSpriteFrameInfo()) {
            // The table's name plays two roles. For effects and items it names the record, whose
            // field is "delay"; for the other sheets the record is found by the sheet's base name
            // and this is the field inside it.
            const std::string key = static_cast<SpriteFrameInfo*>(entry.second)->GetDBName();
            const engine::Dictionary* record =
                category == SPRITE_CATEGORY_FX || category == SPRITE_CATEGORY_ITM
                    ? CDBManager::GetSingleton()->GetDB(effects, key.c_str())
                    : CDBManager::GetSingleton()->GetDB(animations, info->GetBaseName().c_str());
            ASSERT_NE(record, nullptr) << path << " type " << entry.first;
            const char* value =
                category == SPRITE_CATEGORY_FX || category == SPRITE_CATEGORY_ITM ? "delay" : key.c_str();
            // Only the presence of the value is checked, not that it reads as a usable number.
            EXPECT_NE(engine::stringForKey(record, value), nullptr)
                << path << " type " << entry.first << " key " << key;
        }
    }
}

}  // namespace
