#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameHelper.h"
#include "data/ResourceManager.h"
#include "data/SpriteFrameInfo.h"
#include "data/SpritePListInfo.h"
#include "engine/SpriteFrame.h"
#include "tests/support/EngineFixture.h"

namespace {

// A sheet with a table per type, each given its frame names in the order listed.
SpritePListInfo* MakeSheet(int32_t category, const std::vector<std::pair<int32_t, std::vector<std::string>>>& tables) {
    SpritePListInfo* sheet = new SpritePListInfo();
    sheet->SetSpriteCategoryType(category);
    for (const auto& table : tables) {
        SpriteFrameInfo* info = new SpriteFrameInfo("db");
        for (const std::string& name : table.second) info->AddFrameName(name);
        info->SetFrameArraySortting();
        sheet->GetSpriteFrameInfo()->setObject(info, table.first);
        info->release();
    }
    return sheet;
}

TEST(SpriteFrameInfoTest, NamesSortInByteOrder) {
    SpriteFrameInfo info("mov_def");
    for (const char* name : {"m_11.png", "m_2.png", "m_10.png", "m_02.png", "m_1.png"}) info.AddFrameName(name);
    info.SetFrameArraySortting();
    std::vector<std::string> got;
    for (int i = 0; i < info.GetFrameCount(); ++i) got.push_back(info.GetFrameName(i));
    EXPECT_EQ(got, (std::vector<std::string>{"m_02.png", "m_1.png", "m_10.png", "m_11.png", "m_2.png"}));
    EXPECT_EQ(info.GetFrameName(5), "");
    EXPECT_EQ(info.GetFrameName(-1), "");
    EXPECT_EQ(info.GetDBName(), "mov_def");
    info.clear();
    EXPECT_EQ(info.GetFrameCount(), 0);
}

TEST(SpritePListInfoTest, FrameNameByTypeAndIndex) {
    SpritePListInfo* mob = MakeSheet(SPRITE_CATEGORY_MOB, {
        {1, {"mob_jack_idle_01.png", "mob_jack_idle_02.png"}},
        {4, {"mob_jack_mov_def_05.png", "mob_jack_mov_def_01.png", "mob_jack_mov_def_03.png",
             "mob_jack_mov_def_02.png", "mob_jack_mov_def_04.png"}},
        {93, {"mob_jack_odd_01.png"}},
    });
    SpritePListInfo* fx = MakeSheet(SPRITE_CATEGORY_FX, {
        {1, {"fx_other_01.png"}},
        {93, {"fx_snow_def_01.png", "fx_snow_def_02.png"}},
    });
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
        {mob, 4, 5, "mob_jack_mov_def_01.png"},   // past the end: frame 0
        {mob, 4, 7, "mob_jack_mov_def_01.png"},
        {mob, 4, -1, "mob_jack_mov_def_01.png"},
        {mob, 1, 1, "mob_jack_idle_02.png"},
        {mob, 0, 1, "mob_jack_idle_01.png"},      // default table, frame 0 whatever the index
        {mob, 0, 3, "mob_jack_idle_01.png"},
        {mob, 8, 0, ""},                          // a type the sheet lacks
        {fx, 0, 1, "fx_snow_def_01.png"},         // an effect sheet's default is type 93
        {fx, 1, 0, "fx_other_01.png"},
        {bare, 0, 0, ""},                         // no default table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sheet->GetSpriteFrameName(c.type, c.index), c.want) << "type " << c.type << " index " << c.index;
    }
    EXPECT_EQ(mob->GetSpriteFrameCount(4), 5);
    EXPECT_EQ(mob->GetSpriteFrameCount(8), 0);
    mob->release();
    fx->release();
    bare->release();
}

class ResourceManagerTest : public testsupport::EngineTest {};

TEST_F(ResourceManagerTest, RemoveResourceEmptiesTheFrameCacheAndIsSafeWithNothingLoaded) {
    CResourceManager resources;
    resources.RemoveResource();
    ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist"));
    ASSERT_GT(engine::SpriteFrameCache::shared().count(), 0u);
    resources.LoadResourceCache();
    resources.RemoveResource();
    EXPECT_EQ(engine::SpriteFrameCache::shared().count(), 0u);
    resources.RemoveResource();
    EXPECT_EQ(engine::errorCount(), 0);
}

}  // namespace
