// A boss sheet that lacks the picture of a part: the miss is reported once per part and the
// boss goes through its motions, flashes and defeat pictures without it.
#include <gtest/gtest.h>

#include <string>

#include "bosses/Boss10Object.h"
#include "bosses/Boss30Object.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "tests/bosses/BossFixture.h"
#include "tests/engine/TempDir.h"

namespace {

class BossPartPictureTest : public bosstest::BossTest {
protected:
    // A copy of the boss's sheet in a folder of its own, without the frames whose names
    // start with any of the prefixes; the boss is spawned with it.
    template <class T>
    T* BossWithout(enBossType type, const std::string& sheet, std::initializer_list<const char*> prefixes) {
        engine::FileSystem& files = engine::FileSystem::shared();
        std::string plist, png;
        EXPECT_TRUE(files.readFile("zwoptex/" + sheet + ".plist", plist));
        EXPECT_TRUE(files.readFile("zwoptex/" + sheet + ".png", png));
        for (const char* prefix : prefixes) {
            // Each frame is "<key>name</key>" followed by its <dict>...</dict>.
            for (std::size_t at; (at = plist.find(std::string("<key>") + prefix)) != std::string::npos;) {
                const std::size_t end = plist.find("</dict>", at);
                plist.erase(at, end + 7 - at);
            }
        }
        m_dir.write("zwoptex/" + sheet + ".plist", plist);
        m_dir.write("zwoptex/" + sheet + ".png", png);
        // The effects the boss makes as it starts.
        for (const char* file : {"zwoptex/fx_02.plist", "zwoptex/fx_02.png"}) {
            std::string bytes;
            EXPECT_TRUE(files.readFile(file, bytes)) << file;
            m_dir.write(file, bytes);
        }
        const std::string content = files.dataRoot();
        files.setDataRoot(m_dir.path());
        T* boss = Boss<T>(type, {336, 300}, DIRECTION_LEFT);
        files.setDataRoot(content);
        return boss;
    }
    TempDir m_dir;
};

TEST_F(BossPartPictureTest, TheStage10BossGoesOnWithoutItsOutAndHitPictures) {
    Arena(9);
    engine::resetErrorCount();
    auto* boss = BossWithout<CBoss10Object>(BOSS_TYPE_10, "bos_10", {"bos_10_out", "bos_10_horn_hit"});
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(engine::errorCount(), 3) << "the out part, its flash and the horn's flash";
    for (int state = BOSS10_STATE_IDLE; state <= BOSS10_STATE_OUT; ++state) {
        boss->UpdateMotion(state);
        boss->HitVisibleSprite();
    }
    Step(120);
    engine::resetErrorCount();
}

TEST_F(BossPartPictureTest, TheStage30BossesGoOnWithoutTwoColours) {
    Arena(29);
    engine::resetErrorCount();
    auto* boss = BossWithout<CBoss30Object>(BOSS_TYPE_30, "bos_30", {"bos_30_pink", "bos_30_blue"});
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(engine::errorCount(), 2);
    for (int index = 0; index < boss->GetPatternCount(); ++index) {
        boss->PatternChange(index);
        boss->HitVisibleSprite(1.0f / 60);
    }
    Step(120);
    engine::resetErrorCount();
}

}  // namespace
