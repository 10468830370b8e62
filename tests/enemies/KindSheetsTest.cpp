// The generated sheets and records of the eight kinds carry what their code shows and reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ResourceManager.h"
#include "data/SpritePListInfo.h"
#include "tests/support/EnemyStageFixture.h"

using enemytest::EnemyStageTest;

namespace {

using KindSheetsTest = EnemyStageTest;

// One table drives both tests: its sheet name is the file name under zwoptex/ for the picture
// check and the key of the character record for the speed and power check. The picture test wants
// at least one frame for each listed sprite type, and the record test wants positive values at
// difficulties 1 to 3.
struct KindSheet {
    const char* sheet;
    // Kept by hand: a type that a kind shows but that is not listed here goes unchecked.
    std::vector<int> spriteTypes;
    bool attacks;  // reads nAtPwr
};

const KindSheet kKindSheets[] = {
    {"mob_bigno", {1, 4, 8, 17, 22, 23, 29, 32, 33, 34, 35, 43, 52}, false},
    {"mob_beast", {1, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 17, 20, 21, 22, 32, 33, 34, 35, 43, 52}, false},
    {"mob_dash", {1, 4, 8, 17, 22, 23, 29, 30, 31, 32, 33, 34, 43, 52}, false},
    {"mob_fireball", {1, 4, 8, 9, 10, 11, 12, 14, 15, 17, 22, 23, 32, 33, 34, 43, 52}, true},
    {"mob_firebreath", {1, 4, 8, 17, 22, 23, 24, 32, 33, 34, 35, 43, 52}, true},
    {"mob_ghost", {1, 2}, false},
    {"mob_jack", {1, 2, 3, 8, 22, 23}, false},
    {"mob_ninja", {1, 4, 8, 17, 22, 23, 25, 26, 27, 32, 33, 34, 43, 52}, true},
};

TEST_F(KindSheetsTest, EverySpriteTypeAKindShowsHasFrames) {
    for (const KindSheet& kind : kKindSheets) {
        const std::string path = std::string("zwoptex/") + kind.sheet + ".plist";
        // A missing sheet ends the whole test here, while an empty sprite type below is reported
        // and the loop goes on.
        ASSERT_NE(CResourceManager::GetSingleton()->GetBatchNode(path.c_str()), nullptr) << path;
        SpritePListInfo* info = CResourceManager::GetSingleton()->GetPlistInfo(path.c_str());
        ASSERT_NE(info, nullptr) << path;
        for (int type : kind.spriteTypes)
            EXPECT_GT(info->GetSpriteFrameCount(type), 0) << kind.sheet << " type " << type;
    }
    // The FireBall's held fireball.
    ASSERT_NE(CResourceManager::GetSingleton()->GetBatchNode("zwoptex/fx_02.plist"), nullptr);
    EXPECT_GT(CResourceManager::GetSingleton()->GetPlistInfo("zwoptex/fx_02.plist")->GetSpriteFrameCount(123), 0);
}

TEST_F(KindSheetsTest, EveryKindHasItsRecordAtEveryDifficulty) {
    for (const KindSheet& kind : kKindSheets) {
        for (int difficulty : {1, 2, 3}) {
            sCharacterData record;
            CDBManager::GetSingleton()->GetCharacterDB(kind.sheet, record, difficulty);
            EXPECT_GT(record.nMvSpd, 0) << kind.sheet << " " << difficulty;
            // The checks narrow by kind: mob_ghost needs only nMvSpd, and mob_jack also nJpSpd.
            // Both leave before the nAtPwr check, so setting attacks to true in either row would
            // have no effect.
            if (std::string(kind.sheet) == "mob_ghost") continue;
            EXPECT_GT(record.nJpSpd, 0) << kind.sheet << " " << difficulty;
            if (std::string(kind.sheet) == "mob_jack") continue;
            EXPECT_GT(record.nSwRcv, 0) << kind.sheet << " " << difficulty;
            if (kind.attacks) {
                EXPECT_GT(record.nAtPwr, 0) << kind.sheet << " " << difficulty;
            }
        }
    }
    sCharacterData beast;
    CDBManager::GetSingleton()->GetCharacterDB("mob_beast", beast, 1);
    // The second speed must be strictly greater than the first; this is compared at difficulty 1
    // only.
    EXPECT_GT(beast.nMvSpd2, beast.nMvSpd);
}

}  // namespace
