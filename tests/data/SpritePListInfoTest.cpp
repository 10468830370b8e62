/*
 * Checks how a sheet files its frame names into tables by type and how it answers questions about
 * them. AddFrame splits a name into words, picks a type and a database key by the sheet's
 * category, and keeps the table in byte order; the getters then work by type and index. Sheets
 * hold names and not frames, so GetSpriteFrame depends on what the shared frame cache holds at
 * that moment. MakeSheet fills tables directly to test the getters alone, while SheetOf goes
 * through AddFrame to test the filing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameHelper.h"
#include "data/SpriteFrameInfo.h"
#include "data/SpritePListInfo.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace {

// A sheet with a table per type, each given its frame names in the order listed.
SpritePListInfo* MakeSheet(int32_t category, const std::vector<std::pair<int32_t, std::vector<std::string>>>& tables) {
    // The caller owns the returned sheet and has to release it. The types are given by the caller,
    // so the words in the names play no part here.
    SpritePListInfo* sheet = new SpritePListInfo();
    sheet->SetSpriteCategoryType(category);
    for (const auto& table : tables) {
        SpriteFrameInfo* info = new SpriteFrameInfo("db");
        for (const std::string& name : table.second) info->AddFrameName(name);
        // Frames are added unsorted, and index lookups rely on sorted names, so the sort has to
        // follow the last AddFrameName.
        info->SetFrameArraySortting();
        sheet->GetSpriteFrameInfo()->setObject(info, table.first);
        // The dictionary holds its own reference by now, so the one from new is given up and the
        // table lives as long as the sheet keeps it.
        info->release();
    }
    return sheet;
}

// Names are compared byte by byte and not by number: m_02 comes before m_1 because 0 is less than
// 1, m_1.png before m_10.png because the dot is less than 0, and m_2 comes last, after m_11. Frame
// numbers therefore need leading zeros to play in order.
TEST(SpriteFrameInfoTest, NamesSortInByteOrder) {
    SpriteFrameInfo info("mov_def");
    for (const char* name : {"m_11.png", "m_2.png", "m_10.png", "m_02.png", "m_1.png"}) info.AddFrameName(name);
    info.SetFrameArraySortting();
    std::vector<std::string> got;
    for (int i = 0; i < info.GetFrameCount(); ++i) got.push_back(info.GetFrameName(i));
    EXPECT_EQ(got, (std::vector<std::string>{"m_02.png", "m_1.png", "m_10.png", "m_11.png", "m_2.png"}));
    // An index outside the table, on either side, gives an empty name. The fallback to frame 0
    // belongs to the sheet, not to the table.
    EXPECT_EQ(info.GetFrameName(5), "");
    EXPECT_EQ(info.GetFrameName(-1), "");
    EXPECT_EQ(info.GetDBName(), "mov_def");
    info.clear();
    EXPECT_EQ(info.GetFrameCount(), 0);
}

// Covers the two fallbacks of the sheet. An index out of range gives frame 0 of the same table, so
// type 4 with index 7 gives the first of its five names. Type 0 stands for the default table and
// gives its frame 0 whatever the index.
TEST(SpritePListInfoTest, FrameNameByTypeAndIndex) {
    // Holds both 1 and 93, as the effect sheet below does, so the default is seen to follow the
    // category and not whichever table happens to exist. The names of type 4 are listed out of
    // order to show that index 0 means the first sorted name.
    SpritePListInfo* mob = MakeSheet(
        SPRITE_CATEGORY_MOB, {
                                 {1, {"mob_jack_idle_01.png", "mob_jack_idle_02.png"}},
                                 {4,
                                  {"mob_jack_mov_def_05.png", "mob_jack_mov_def_01.png", "mob_jack_mov_def_03.png",
                                   "mob_jack_mov_def_02.png", "mob_jack_mov_def_04.png"}},
                                 {93, {"mob_jack_odd_01.png"}},
                             });
    SpritePListInfo* fx = MakeSheet(SPRITE_CATEGORY_FX, {
                                                            {1, {"fx_other_01.png"}},
                                                            {93, {"fx_snow_def_01.png", "fx_snow_def_02.png"}},
                                                        });
    // Has a table, but not the default one for its category, so type 0 must give an empty name and
    // not fall back to type 4.
    SpritePListInfo* bare = MakeSheet(SPRITE_CATEGORY_CHR, {{4, {"chr_1up_mov_def_01.png"}}});
    struct Case {
        const SpritePListInfo* sheet;
        int32_t type;
        int index;
        const char* want;
    };
    const Case cases[] = {
        {mob, 4, 0, "mob_jack_mov_def_01.png"},
        {mob, 4, 4, "mob_jack_mov_def_05.png"},
        {mob, 4, 5, "mob_jack_mov_def_01.png"},  // past the end: frame 0
        {mob, 4, 7, "mob_jack_mov_def_01.png"},
        {mob, 4, -1, "mob_jack_mov_def_01.png"},
        {mob, 1, 1, "mob_jack_idle_02.png"},
        {mob, 0, 1, "mob_jack_idle_01.png"},  // default table, frame 0 whatever the index
        {mob, 0, 3, "mob_jack_idle_01.png"},
        {mob, 8, 0, ""},                   // a type the sheet lacks
        {fx, 0, 1, "fx_snow_def_01.png"},  // an effect sheet's default is type 93
        {fx, 1, 0, "fx_other_01.png"},
        {bare, 0, 0, ""},  // no default table
    };
    // Every name but one has a frame in the cache; the frame looked up is the cache's.
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    // Names wanted by several cases are added repeatedly, and the last frame added under a name is
    // the one that stays. The expected frame is therefore looked up only in the next loop, when
    // the cache is complete.
    for (const Case& c : cases)
        if (*c.want && std::string(c.want) != "mob_jack_idle_02.png")
            cache.addSpriteFrame(engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 1, 1)), c.want);
    for (const Case& c : cases) {
        EXPECT_EQ(c.sheet->GetSpriteFrameName(c.type, c.index), c.want) << "type " << c.type << " index " << c.index;
        // For mob_jack_idle_02.png the sheet knows the name but the cache has no frame, so both
        // sides are null. An empty name must give null as well.
        EXPECT_EQ(c.sheet->GetSpriteFrame(c.type, c.index), *c.want ? cache.spriteFrameByName(c.want) : nullptr)
            << "type " << c.type << " index " << c.index;
    }
    // Frames the cache takes away or puts in anew are followed.
    engine::SpriteFrame* other = engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 2, 2));
    cache.addSpriteFrame(other, "mob_jack_mov_def_01.png");
    // The sheet returns the replacement at once, which shows that it looks the name up on each
    // call and keeps no pointer from earlier.
    EXPECT_EQ(mob->GetSpriteFrame(4, 0), other);
    cache.addSpriteFrame(other, "mob_jack_idle_02.png");
    EXPECT_EQ(mob->GetSpriteFrame(1, 1), other);
    cache.removeSpriteFrames();
    EXPECT_EQ(mob->GetSpriteFrame(4, 0), nullptr);
    // Frees the frames made by create that are still waiting in the pool. It comes after the last
    // use of other, which may not be touched from here on.
    engine::AutoreleasePool::shared().drain();
    // The count comes from the table of names, so emptying the frame cache does not change it.
    EXPECT_EQ(mob->GetSpriteFrameCount(4), 5);
    EXPECT_EQ(mob->GetSpriteFrameCount(8), 0);
    mob->release();
    fx->release();
    bare->release();
}

// A sheet of a category with the frame names added in the order given.
SpritePListInfo* SheetOf(int32_t category, const std::vector<std::string>& names) {
    // Leaves the choice of type, key and position to AddFrame. The order of the names matters,
    // since the first frame of a type fixes the table's key. The caller releases the sheet.
    SpritePListInfo* sheet = new SpritePListInfo();
    sheet->SetSpriteCategoryType(category);
    for (const std::string& name : names) sheet->AddFrame(name);
    return sheet;
}

// The names of the table stored under a type (type 0 included), in table order.
std::vector<std::string> TableNames(const SpritePListInfo& sheet, int32_t type) {
    std::vector<std::string> names;
    // Reads the dictionary directly because the sheet's getters take type 0 as a request for the
    // default table, whereas here it means the table of unrecognised names. A missing table gives
    // an empty list.
    auto* table = dynamic_cast<SpriteFrameInfo*>(sheet.GetSpriteFrameInfo()->objectForKey(type));
    for (int i = 0; table != nullptr && i < table->GetFrameCount(); ++i) names.push_back(table->GetFrameName(i));
    return names;
}

// A character name of five words has the third and fourth joined as its key, while other lengths
// give the third word alone: mob_jack_mov_def_01 gives mov_def, but chr_1up_mov_def gives mov,
// though both are type 4. Effects use up to three leading words, items the first two, and boss
// sheets an empty key. A name that is long enough but matches no type is still kept, in table 0.
TEST(SpritePListInfoTest, FramesAreFiledByTheirWordsWithTheCategorysDatabaseKey) {
    struct Case {
        int32_t category;
        const char* name;
        int32_t type;
        const char* dbName;
    };
    const Case cases[] = {
        {SPRITE_CATEGORY_MOB, "mob_jack_mov_def_01.png", 4, "mov_def"},
        {SPRITE_CATEGORY_MOB, "mob_jack_idle_01.png", 1, "idle"},
        {SPRITE_CATEGORY_MOB, "mob_jack_idle_sky_01.png", 8, "idle_sky"},
        {SPRITE_CATEGORY_MOB, "mob_jack_dmg_s01_01.png", 44, "dmg_s01"},
        {SPRITE_CATEGORY_MOB, "mob_jack_mov_Def_01.png", 0, "mov_Def"},  // case matters: table 0
        {SPRITE_CATEGORY_CHR, "chr_1up_idle_01.png", 1, "idle"},
        {SPRITE_CATEGORY_CHR, "chr_1up_mov_def.png", 4, "mov"},             // four words: the motion alone
        {SPRITE_CATEGORY_CHR, "chr_1up_atk_kick_01_extra.png", 28, "atk"},  // six words: the motion alone
        {SPRITE_CATEGORY_GUD, "gud_x_fall_01.png", 17, "fall"},
        {SPRITE_CATEGORY_NONE, "odd_x_land_01.png", 21, "land"},
        {SPRITE_CATEGORY_FX, "fx_snow_def_01.png", 93, "fx_snow_def"},
        {SPRITE_CATEGORY_FX, "fx_snow_def.png", 93, "fx_snow_def"},  // three words: t1 is the variant
        {SPRITE_CATEGORY_FX, "fx_bullet_boom_fire02_03.png", 125, "fx_bullet_boom"},
        {SPRITE_CATEGORY_FX, "fx_bullet_boom_03.png", 0, "fx_bullet_boom"},
        {SPRITE_CATEGORY_FX, "fx_20_atk_left01_01.png", 113, "fx_20_atk"},
        {SPRITE_CATEGORY_FX, "fx_snowball_Blue_01.png", 100, "fx_snowball_Blue"},
        {SPRITE_CATEGORY_FX, "fx_snowball_blue_01.png", 0, "fx_snowball_blue"},
        {SPRITE_CATEGORY_FX, "fx_50_thorn_02.png", 120, "fx_50_thorn"},
        {SPRITE_CATEGORY_FX, "fx_30_fire_01.png", 0, "fx_30_fire"},  // group 0
        {SPRITE_CATEGORY_FX, "fx_chr.png", 0, "fx_chr"},             // two words: no effect word
        {SPRITE_CATEGORY_ITM, "itm_ppotion_01.png", 132, "itm_ppotion"},
        {SPRITE_CATEGORY_ITM, "itm_p10000.png", 147, "itm_p10000"},
        {SPRITE_CATEGORY_BOS, "bos_30_center.png", 78, ""},
        {SPRITE_CATEGORY_BOS, "bos_10_head_hit_01.png", 72, ""},
        {SPRITE_CATEGORY_BOS, "bos_10_center_hit_01.png", 61, ""},
        {SPRITE_CATEGORY_BOS, "bos_99_horn_01.png", 62, ""},  // unknown boss reads as boss 0
        {SPRITE_CATEGORY_BOS, "bos_50_face_out_01.png", 91, ""},
    };
    for (const Case& c : cases) {
        // Each name gets a sheet of its own, so the result cannot depend on a table or key left by
        // another name.
        SpritePListInfo* sheet = SheetOf(c.category, {c.name});
        EXPECT_EQ(TableNames(*sheet, c.type), std::vector<std::string>{c.name}) << c.name;
        auto* table = dynamic_cast<SpriteFrameInfo*>(sheet->GetSpriteFrameInfo()->objectForKey(c.type));
        // The marker text keeps a missing table apart from a table with an empty key, which is the
        // correct result for boss sheets.
        EXPECT_EQ(table ? table->GetDBName() : "<no table>", c.dbName) << c.name;
        // One name must create one table. This catches a frame that is filed under its type and in
        // table 0 as well.
        EXPECT_EQ(sheet->GetSpriteFrameInfo()->count(), 1u) << c.name;
        sheet->release();
    }
}

// A name with too few words creates no table, not even table 0. Three words are too few for
// mob_jack_idle, and one is too few for an effect or an item. For bosses it depends on the part:
// bos_10_horn is skipped, while bos_30_center, also three words, is filed in the test above.
TEST(SpritePListInfoTest, NamesTooShortForTheirCategoryAreSkipped) {
    struct Case {
        int32_t category;
        const char* name;
    };
    const Case cases[] = {
        {SPRITE_CATEGORY_MOB, "mob_jack_idle.png"},
        {SPRITE_CATEGORY_CHR, "chr_1up"},
        {SPRITE_CATEGORY_NONE, "a_b_c.png"},
        {SPRITE_CATEGORY_FX, "fx.png"},
        {SPRITE_CATEGORY_ITM, "itm.png"},
        {SPRITE_CATEGORY_BOS, "bos_10_horn.png"},
        {SPRITE_CATEGORY_BOS, "bos_10.png"},
        {SPRITE_CATEGORY_MOB, ""},
        {SPRITE_CATEGORY_FX, ".png"},
    };
    for (const Case& c : cases) {
        SpritePListInfo* sheet = SheetOf(c.category, {c.name});
        EXPECT_EQ(sheet->GetSpriteFrameInfo()->count(), 0u) << c.name;
        sheet->release();
    }
}

// Sorting and naming are separate: a new frame moves to its sorted place, but the table's key is
// set once, by the first frame added.
TEST(SpritePListInfoTest, TablesStayInByteOrderAndKeepTheirFirstDatabaseKey) {
    SpritePListInfo* sheet = SheetOf(SPRITE_CATEGORY_CHR, {
                                                              "chr_1up_mov_def_11.png",
                                                              "chr_1up_mov_def.png",
                                                              "chr_1up_mov_def_02.png",
                                                              "chr_1up_mov_def_10.png",
                                                              "chr_1up_mov_def_1.png",
                                                              "chr_1up_mov_def_2.png",
                                                              "chr_1up_mov_def01_05.png",
                                                          });
    // The dot sorts before the digits and the digits before the underscore, so mov_def.png comes
    // first, then mov_def01_05.png, then the names that go on with an underscore.
    EXPECT_EQ(TableNames(*sheet, 4),
              (std::vector<std::string>{"chr_1up_mov_def.png", "chr_1up_mov_def01_05.png", "chr_1up_mov_def_02.png",
                                        "chr_1up_mov_def_1.png", "chr_1up_mov_def_10.png", "chr_1up_mov_def_11.png",
                                        "chr_1up_mov_def_2.png"}));
    // The first frame of the type named the table's key.
    EXPECT_EQ(sheet->GetSpriteDBName(4), "mov_def");
    sheet->release();

    // The same type with the short name added first: four words give the key mov, and the
    // five-word name that follows does not change it to mov_def.
    sheet = SheetOf(SPRITE_CATEGORY_CHR, {"chr_1up_mov_def.png", "chr_1up_mov_def_01.png"});
    EXPECT_EQ(sheet->GetSpriteDBName(4), "mov");
    EXPECT_EQ(sheet->GetSpriteFrameCount(4), 2);
    // Clear removes the tables themselves and not just their names, so the dictionary is empty
    // afterwards too.
    sheet->Clear();
    EXPECT_EQ(sheet->GetSpriteFrameCount(4), 0);
    EXPECT_EQ(sheet->GetSpriteFrameInfo()->count(), 0u);
    sheet->release();
}

// Sets a delay and an animation on the one table that exists, then asks for a type that does not.
// Callers can therefore query a type without first testing whether the sheet has it.
TEST(SpritePListInfoTest, TypesTheSheetLacksGiveZeroEmptyOrNull) {
    SpritePListInfo* sheet = SheetOf(SPRITE_CATEGORY_MOB, {"mob_jack_idle_01.png"});
    auto* table = dynamic_cast<SpriteFrameInfo*>(sheet->GetSpriteFrameInfo()->objectForKey(1));
    ASSERT_NE(table, nullptr);
    // Made by create and so left to the autorelease pool, which is drained at the end of the test.
    // An animation without frames is enough here, as only the pointer and the delay are compared.
    engine::Animation* animation = engine::Animation::create({}, 0.3f);
    table->SetDelay(0.3f);
    table->SetAnimation(animation);

    // Exact comparison is fine for these floats, because the value is stored and read back without
    // any arithmetic.
    EXPECT_EQ(sheet->GetSpriteFrameDelay(1), 0.3f);
    EXPECT_EQ(sheet->GetSpriteAnimation(1), animation);
    // Changes the number in the table only. Code that needs an animation to run at the new speed
    // cannot rely on this call.
    sheet->SetSpriteFrameDelay(1, 0.05f);
    EXPECT_EQ(sheet->GetSpriteFrameDelay(1), 0.05f);
    EXPECT_EQ(animation->delayPerUnit(), 0.3f);  // the built animation keeps its own delay

    sheet->SetSpriteFrameDelay(4, 1.0f);  // no such table: nothing happens
    // The setter above must not create the table it failed to find, so type 4 still has no frames.
    EXPECT_EQ(sheet->GetSpriteFrameCount(4), 0);
    EXPECT_EQ(sheet->GetSpriteFrameDelay(4), 0.0f);
    EXPECT_EQ(sheet->GetSpriteAnimation(4), nullptr);
    EXPECT_EQ(sheet->GetSpriteDBName(4), "");
    EXPECT_EQ(sheet->GetSpriteFrameName(4, 0), "");
    sheet->release();
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
