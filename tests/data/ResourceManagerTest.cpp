/*
 * Drives CResourceManager over the generated content and checks what reaches the play field, the
 * sprite frame cache, the texture cache and the log. GetBatchNode loads a sheet and remembers it
 * by path, GetPlistInfo looks up a loaded one, and LoadBatchNode also hangs the batch in the
 * running scene's view layer under a tag. The first two fixtures build that scene by hand, and the
 * last one enters real scenes and lets them trigger the loading. The managers are singletons and
 * the caches are shared, so each test depends on the order of its steps: databases first, then
 * sheets, then removal.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "data/ResourceManager.h"
#include "data/SpriteBatchNode.h"
#include "data/SpriteFrameInfo.h"
#include "data/SpritePListInfo.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "tests/core/GameFixture.h"

namespace {

const char* const kJack = "zwoptex/mob_jack.plist";

// Game managers over the generated content, with a bare scene whose view layer stands in
// for the play field.
class ResourcesTest : public GameTest {
protected:
    // Builds the least a batch needs in order to be placed: a running CBasicScene with a layer
    // under TAG_VIEW_LAYER, which is where Field() looks. The two releases give up the references
    // from new, so the scene owns the layer and the director owns the scene.
    void SetUp() override {
        GameTest::SetUp();
        auto* scene = new CBasicScene();
        auto* field = new CBasicLayer();
        scene->addChild(field, 0, TAG_VIEW_LAYER);
        field->release();
        runScene(scene);
        scene->release();
        // The databases must be filled before a test loads its first sheet, because a table takes
        // its delay from them while the sheet loads and falls back to 0.1 without them.
        LoadDelays();
    }
    static CResourceManager* Resources() { return CResourceManager::GetSingleton(); }
    // Gives null when the running scene is not a CBasicScene. FieldBatches uses the result
    // unchecked, so it may be called only while such a scene is running.
    static engine::Node* Field() {
        auto* scene = dynamic_cast<CBasicScene*>(director().runningScene());
        return scene != nullptr ? scene->GetViewLayer() : nullptr;
    }
    // Tag -> picture of each batch in the play field.
    static std::map<int, std::string> FieldBatches() {
        std::map<int, std::string> batches;
        for (engine::Node* child : Field()->children()) {
            if (auto* batch = dynamic_cast<engine::SpriteBatchNode*>(child)) {
                // A batch is expected to be drawn at the depth given by its tag, so the tag also
                // decides which sheet covers which.
                EXPECT_EQ(batch->zOrder(), batch->tag());
                // Checked before the assignment below, which would silently replace the first
                // entry and hide a duplicate tag.
                EXPECT_EQ(batches.count(batch->tag()), 0u) << "two batches under tag " << batch->tag();
                batches[batch->tag()] = batch->texture()->key();
            }
        }
        return batches;
    }
    static void LoadDelays() {
        CDBManager::GetSingleton()->LoadAnimationDBXML("animationdb.xml");
        CDBManager::GetSingleton()->LoadEffectDBXML("effectdb.xml");
    }
    // Runs fn with the device log captured; returns the lines it wrote.
    template <class Fn>
    static std::string CapturedLog(Fn fn) {
        // Log lines have to go to stderr before the capture starts, since gtest captures only that
        // stream. The switch is turned back afterwards so that later output is not affected.
        engine::setAndroidLogToStderr(true);
        testing::internal::CaptureStderr();
        fn();
        std::string text = testing::internal::GetCapturedStderr();
        engine::setAndroidLogToStderr(false);
        return text;
    }
};

TEST_F(ResourcesTest, ASheetLoadsOnceUnderThePathAsSpelled) {
    // This call does the loading. The GetPlistInfo below merely finds what it stored, so swapping
    // the two would give null.
    CSpriteBatchNode* holder = Resources()->GetBatchNode(kJack);
    ASSERT_NE(holder, nullptr);
    SpritePListInfo* info = Resources()->GetPlistInfo(kJack);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(holder->GetSpriteBatchNode()->texture()->key(), "zwoptex/mob_jack.png");
    EXPECT_EQ(info->GetBaseName(), "mob_jack");
    EXPECT_EQ(info->GetSpriteCategoryType(), SPRITE_CATEGORY_MOB);
    EXPECT_EQ(holder->GetSpriteBatchNode()->parent(), nullptr);  // only LoadBatchNode places it

    // Repeated calls must return the same objects, which shows that the second call is answered
    // from the stored entries and not by a new load.
    EXPECT_EQ(Resources()->GetBatchNode(kJack), holder);
    EXPECT_EQ(Resources()->GetPlistInfo(kJack), info);

    // Another spelling of the same file is another sheet.
    CSpriteBatchNode* again = Resources()->GetBatchNode("zwoptex/./mob_jack.plist");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, holder);
    EXPECT_NE(Resources()->GetPlistInfo("zwoptex/./mob_jack.plist"), info);
    // Asking for the info of a sheet that was not loaded gives null and does not load it, even
    // though the file exists.
    EXPECT_EQ(Resources()->GetPlistInfo("zwoptex/mob_owl.plist"), nullptr);
}

// Where a table's delay comes from: the animation record of the sheet, the effect record
// of the table, or neither.
enum DelaySource { kAnimationRecord, kEffectRecord, kFixed };

TEST_F(ResourcesTest, TablesGetTheirDatabaseDelaysAndAnimationsOfTheCachedFrames) {
    CDBManager* db = CDBManager::GetSingleton();
    // One table of one sheet. The record and key say where the expected delay is looked up, and
    // both stay empty for a fixed delay.
    struct Case {
        const char* sheet;
        int32_t type;
        DelaySource source;
        const char* record;  // the sheet's base name for animation records
        const char* key;
    };
    const Case cases[] = {
        {"zwoptex/mob_bigno.plist", 1, kAnimationRecord, "mob_bigno", "idle"},
        {"zwoptex/mob_bigno.plist", 4, kAnimationRecord, "mob_bigno", "mov_def"},
        {"zwoptex/mob_beast.plist", 5, kAnimationRecord, "mob_beast", "mov_fast"},
        {"zwoptex/mob_beast.plist", 9, kAnimationRecord, "mob_beast", "climb01"},
        {"zwoptex/chr_1up.plist", 28, kAnimationRecord, "chr_1up", "atk_kick"},
        {"zwoptex/chr#_prin.plist", 55, kAnimationRecord, "chr#_prin", "end01"},
        {"zwoptex/fx_01.plist", 93, kEffectRecord, "fx_01", "fx_snow_def"},
        {"zwoptex/fx_02.plist", 99, kEffectRecord, "fx_02", "fx_snowball_white"},
        {"zwoptex/fx_02.plist", 124, kEffectRecord, "fx_02", "fx_bullet_boom"},
        {"zwoptex/fx_02.plist", 113, kEffectRecord, "fx_02", "fx_20_atk"},
        {"zwoptex/itm_01.plist", 132, kEffectRecord, "itm_01", "itm_ppotion"},
        {"zwoptex/bos_30.plist", 79, kFixed, "", ""},  // boss sheets always 0.1
    };
    for (const Case& c : cases) {
        ASSERT_NE(Resources()->GetBatchNode(c.sheet), nullptr) << c.sheet;
        const SpritePListInfo* info = Resources()->GetPlistInfo(c.sheet);
        // The key is checked as well as the delay, because a wrong key could still lead to a delay
        // that happens to match. Tables with a fixed delay are expected to carry an empty key.
        EXPECT_EQ(info->GetSpriteDBName(c.type), c.source == kAnimationRecord || c.source == kEffectRecord ? c.key : "")
            << c.sheet << " type " << c.type;
        // The expected value is read from the database with the same record and key, so the test
        // holds no copy of the numbers and survives a change of the data. For example, type 4 of
        // mob_bigno is compared with the animation record mob_bigno, key mov_def.
        const float delay = c.source == kAnimationRecord ? db->GetAnimationDelay(c.record, c.key)
                            : c.source == kEffectRecord  ? db->GetEffectDelay(c.record, c.key)
                                                         : 0.1f;
        EXPECT_FLOAT_EQ(info->GetSpriteFrameDelay(c.type), delay) << c.sheet << " type " << c.type;
        engine::Animation* animation = info->GetSpriteAnimation(c.type);
        ASSERT_NE(animation, nullptr) << c.sheet << " type " << c.type;
        EXPECT_FLOAT_EQ(animation->delayPerUnit(), delay);
        // Fatal on a mismatch, because the loop below indexes the animation's frames by the
        // table's count.
        ASSERT_EQ(animation->frames().size(), static_cast<std::size_t>(info->GetSpriteFrameCount(c.type)));
        for (int i = 0; i < info->GetSpriteFrameCount(c.type); ++i) {
            // Compares pointers: the animation must hold the very frame objects of the cache, in
            // the order of the table's names, not equal copies.
            EXPECT_EQ(animation->frames()[static_cast<std::size_t>(i)],
                      engine::SpriteFrameCache::shared().spriteFrameByName(info->GetSpriteFrameName(c.type, i)));
        }
    }
    // The databases do hold values other than the default for these tables.
    EXPECT_NE(Resources()->GetPlistInfo("zwoptex/mob_bigno.plist")->GetSpriteFrameDelay(1), 0.1f);
    EXPECT_NE(Resources()->GetPlistInfo("zwoptex/fx_01.plist")->GetSpriteFrameDelay(93), 0.1f);
}

TEST_F(ResourcesTest, WithoutTheDatabasesEveryTableRunsAtATenthOfASecond) {
    // Throws away the records that SetUp loaded. It has to come before the sheets are loaded, as
    // their delays are settled at that point.
    CDBManager::DestroySingleton();
    ASSERT_NE(Resources()->GetBatchNode("zwoptex/mob_bigno.plist"), nullptr);
    ASSERT_NE(Resources()->GetBatchNode("zwoptex/fx_01.plist"), nullptr);
    EXPECT_FLOAT_EQ(Resources()->GetPlistInfo("zwoptex/mob_bigno.plist")->GetSpriteFrameDelay(1), 0.1f);
    EXPECT_FLOAT_EQ(Resources()->GetPlistInfo("zwoptex/fx_01.plist")->GetSpriteFrameDelay(93), 0.1f);
    // The databases' own loading reports a missing file; the sheets add nothing to that.
    EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
}

// Adds a temporary data root with sheets that each fail at a different stage: no picture, no
// frames, XML cut off, or a picture under another name.
class BrokenSheetsTest : public ResourcesTest {
protected:
    void SetUp() override {
        // Runs first because the scene and the databases are set up from the normal data root,
        // which is replaced at the end of this method.
        ResourcesTest::SetUp();
        const std::string frames =
            "<key>frames</key><dict><key>bad_x_idle_01.png</key><dict><key>frame</key>"
            "<string>{{0,0},{4,4}}</string></dict></dict>";
        // Valid frames, but no mob_nopicture.png is written next to them, so the load fails at the
        // picture.
        m_data.write("zwoptex/mob_nopicture.plist", Plist(frames));
        m_data.write("zwoptex/mob_noframes.plist", Plist("<key>metadata</key><dict/>"));
        // Written without Plist(), which would close the tags and make the XML well formed.
        m_data.write("zwoptex/mob_broken.plist", "<plist><dict><key>frames</key>");
        // Frames over a picture of another name: the frame cache takes them, the batch (over
        // the sheet's own name) cannot be made.
        std::string picture;
        // Read while the normal root is still active, since the picture does not exist in the
        // temporary directory under this path.
        ASSERT_TRUE(engine::FileSystem::shared().readFile("engine/test_picture.png", picture));
        m_data.write("zwoptex/other.png", picture);
        m_data.write(
            "zwoptex/mob_otherpicture.plist",
            Plist(frames + "<key>metadata</key><dict><key>textureFileName</key><string>other.png</string></dict>"));
        // Must stay the last step: from here on, file lookups go to the temporary directory, where
        // only the files written above exist.
        engine::FileSystem::shared().setDataRoot(m_data.path());
    }
    // Wraps the body in the outer dict, so callers pass bare key and value pairs and can join
    // several of them, as the frames and metadata of mob_otherpicture are.
    static std::string Plist(const std::string& body) {
        return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
    }
    // A member and not a local of SetUp, so that the directory object lives as long as the test
    // body that loads from it.
    TempDir m_data;
};

TEST_F(BrokenSheetsTest, AMissingOrBrokenSheetGivesNullWithOneLineAndIsTriedAgainLater) {
    for (const char* path : {"zwoptex/mob_missing.plist", "zwoptex/mob_nopicture.plist", "zwoptex/mob_noframes.plist",
                             "zwoptex/mob_broken.plist", "zwoptex/mob_otherpicture.plist", ""}) {
        // Starts the count anew for each path, so that the check for exactly one error is not
        // disturbed by the errors of the LoadBatchNode call in the previous round.
        engine::resetErrorCount();
        EXPECT_EQ(Resources()->GetBatchNode(path), nullptr) << path;
        EXPECT_EQ(engine::errorCount(), 1) << path << ": " << engine::lastError();
        // A failed load must leave no entry behind, as an entry would make a later call return the
        // broken sheet instead of trying again.
        EXPECT_EQ(Resources()->GetPlistInfo(path), nullptr) << path;
        // Goes through the placing call as well. Tag 17 has to stay free after each failure, which
        // also lets every path in the loop use the same tag.
        Resources()->LoadBatchNode(path, 17);
        EXPECT_EQ(Field()->getChildByTag(17), nullptr) << path;
    }
    EXPECT_EQ(Resources()->GetBatchNode(nullptr), nullptr);
    EXPECT_EQ(Resources()->GetPlistInfo(nullptr), nullptr);
    // mob_otherpicture is the telling case: its frames do enter the cache before its batch fails,
    // so the manager has to take them out again.
    EXPECT_EQ(engine::SpriteFrameCache::shared().count(), 0u);  // nothing half-loaded stays
    // Clears the errors provoked on purpose, so that they do not remain counted after the test
    // body.
    engine::resetErrorCount();
}

// Shows that the tag is tested before anything is loaded: the second call finds 24 taken, and the
// third leaves no info for mob_owl, although that sheet would load without trouble.
TEST_F(ResourcesTest, ABatchGoesIntoThePlayFieldOncePerTag) {
    Resources()->LoadBatchNode(kJack, 24);
    Resources()->LoadBatchNode(kJack, 24);
    // A tag already taken, even by another sheet, loads nothing.
    Resources()->LoadBatchNode("zwoptex/mob_owl.plist", 24);
    EXPECT_EQ(FieldBatches(), (std::map<int, std::string>{{24, "zwoptex/mob_jack.png"}}));
    EXPECT_EQ(Resources()->GetPlistInfo("zwoptex/mob_owl.plist"), nullptr);
    // The node in the play field is the one the manager's holder refers to, not a second batch
    // made for display.
    EXPECT_EQ(Field()->getChildByTag(24), Resources()->GetBatchNode(kJack)->GetSpriteBatchNode());
}

// Loads three sheets but places only two. The logged counts go from 3 to 0, so they cover what the
// manager stores and not what is on screen.
TEST_F(ResourcesTest, RemovingResourcesTakesTheBatchesOutAndLogsTheCountsBeforeAndAfter) {
    Resources()->LoadBatchNode(kJack, 24);
    Resources()->LoadBatchNode("zwoptex/mob_ghost.plist", 25);
    // Loaded without being placed, so the removal also has to cope with a batch that has no
    // parent.
    Resources()->GetBatchNode("zwoptex/itm_01.plist");
    engine::SpriteBatchNode* jackBatch = Resources()->GetBatchNode(kJack)->GetSpriteBatchNode();
    // Keeps the batch alive through RemoveResource, which drops the other references, so that its
    // parent and its child can still be inspected afterwards.
    jackBatch->retain();
    auto* sprite = CreateSpriteOfType(*Resources()->GetPlistInfo(kJack), 1);
    ASSERT_NE(sprite, nullptr);
    // Gives the batch a child, to show that the batch is taken out as a whole and is not emptied
    // first.
    jackBatch->addChild(sprite);

    // The expected text holds two pairs of lines, plist then node, written before and after the
    // removal. The comparison is exact, so one more log line inside RemoveResource breaks it.
    const std::string log = CapturedLog([] { Resources()->RemoveResource(); });
    EXPECT_EQ(log,
              "engine: @@@ count plist 3\nengine: @@@ count node 3\n"
              "engine: @@@ count plist 0\nengine: @@@ count node 0\n");
    EXPECT_TRUE(FieldBatches().empty());
    EXPECT_EQ(jackBatch->parent(), nullptr);
    EXPECT_EQ(sprite->parent(), jackBatch);  // display sprites leave the play field with their batch
    EXPECT_EQ(engine::SpriteFrameCache::shared().count(), 0u);
    EXPECT_EQ(Resources()->GetPlistInfo(kJack), nullptr);
    // Balances the retain above, now that the checks on the removed batch are done.
    jackBatch->release();

    // The next use loads the sheet afresh.
    Resources()->LoadBatchNode(kJack, 24);
    ASSERT_NE(Resources()->GetPlistInfo(kJack), nullptr);
    EXPECT_NE(Field()->getChildByTag(24), jackBatch);
    // The frames have to be back in the cache as well. A sheet whose info returned without them
    // would give names that lead to no frame.
    EXPECT_NE(engine::SpriteFrameCache::shared().spriteFrameByName(
                  Resources()->GetPlistInfo(kJack)->GetSpriteFrameName(1, 0)),
              nullptr);
    // Destroying the manager logs nothing, unlike RemoveResource, yet it clears the play field
    // too.
    EXPECT_EQ(CapturedLog([] { CResourceManager::DestroySingleton(); }), "");
    EXPECT_TRUE(FieldBatches().empty());  // the manager's end takes them out as well
}

// Two delays exist for each table: the one stored in the table and the one inside its animation. A
// rebuild sets the second to 0.2 for all tables and leaves the first as the databases gave it, so
// afterwards the two may differ.
TEST_F(ResourcesTest, RebuildingReloadsTheFramesAtAFifthOfASecondAndKeepsTheStoredDelays) {
    Resources()->GetBatchNode("zwoptex/mob_bigno.plist");
    Resources()->GetBatchNode("zwoptex/fx_01.plist");
    // Empties the cache behind the manager's back, so the frames found later can only come from
    // the rebuild.
    engine::SpriteFrameCache::shared().removeSpriteFrames();

    Resources()->AllPlistToFrameCacheAndAnimation();
    for (const char* path : {"zwoptex/mob_bigno.plist", "zwoptex/fx_01.plist"}) {
        SpritePListInfo* info = Resources()->GetPlistInfo(path);
        // Walks all tables of the sheet and not just one type, because the rebuild replaces the
        // animation of each of them.
        for (const auto& entry : *info->GetSpriteFrameInfo()) {
            auto* table = static_cast<SpriteFrameInfo*>(entry.second);
            ASSERT_NE(table->GetAnimation(), nullptr);
            EXPECT_FLOAT_EQ(table->GetAnimation()->delayPerUnit(), 0.2f);
            ASSERT_EQ(table->GetAnimation()->frames().size(), static_cast<std::size_t>(table->GetFrameCount()));
            // The new animation must point at the frames now in the cache, not at those dropped
            // before the rebuild.
            EXPECT_EQ(table->GetAnimation()->frames()[0],
                      engine::SpriteFrameCache::shared().spriteFrameByName(table->GetFrameName(0)));
        }
    }
    EXPECT_FLOAT_EQ(Resources()->GetPlistInfo("zwoptex/mob_bigno.plist")->GetSpriteFrameDelay(1),
                    CDBManager::GetSingleton()->GetAnimationDelay("mob_bigno", "idle"));
    EXPECT_FLOAT_EQ(Resources()->GetPlistInfo("zwoptex/fx_01.plist")->GetSpriteFrameDelay(93),
                    CDBManager::GetSingleton()->GetEffectDelay("fx_01", "fx_snow_def"));
}

// Scenes through the scene manager, as the game runs them.
class SceneResourcesTest : public GameTest {
protected:
    // Creates no scene of its own, unlike ResourcesTest, as the tests enter real ones. The
    // databases still have to be ready first, because entering a scene may load sheets.
    void SetUp() override {
        GameTest::SetUp();
        CDBManager::GetSingleton()->LoadAnimationDBXML("animationdb.xml");
        CDBManager::GetSingleton()->LoadEffectDBXML("effectdb.xml");
    }
    static engine::Node* Field() {
        auto* scene = dynamic_cast<CBasicScene*>(director().runningScene());
        return scene != nullptr ? scene->GetViewLayer() : nullptr;
    }
    static std::map<int, std::string> FieldBatches() {
        std::map<int, std::string> batches;
        for (engine::Node* child : Field()->children()) {
            // A second batch under the same tag would overwrite the first here without notice,
            // which is why the test of the game scene also compares the number of children.
            if (auto* batch = dynamic_cast<engine::SpriteBatchNode*>(child))
                batches[batch->tag()] = batch->texture()->key();
        }
        return batches;
    }
    // Enters the game scene at a level and runs until its resource step has run.
    void EnterGameAt(int level) {
        // Set before the scene is entered, since the scene's resource step chooses the sheets by
        // the current level.
        game()->SetCurrentLevel(level);
        Enter(SCENE_GAME);
        // Stops at the first frame that shows a batch. The limit of three ends the wait when
        // nothing is loaded, and the caller's comparison then fails instead of the test hanging.
        for (int i = 0; i < 3 && FieldBatches().empty(); ++i) frames(1);
    }
};

// Adds the six sheets expected at every level to those of one world. An insert keeps an existing
// entry, so a world that used one of these tags would win. Level 0 has five sheets of its own and
// so expects 11 batches.
std::map<int, std::string> WithCommonSheets(std::map<int, std::string> world) {
    world.insert({{34, "zwoptex/chr_1up.png"},
                  {24, "zwoptex/mob_jack.png"},
                  {25, "zwoptex/mob_ghost.png"},
                  {31, "zwoptex/itm_01.png"},
                  {33, "zwoptex/fx_01.png"},
                  {32, "zwoptex/fx_02.png"}});
    return world;
}

TEST_F(SceneResourcesTest, TheGameSceneLoadsTheCommonSheetsAndThoseOfTheCurrentWorld) {
    struct Case {
        int level;
        std::map<int, std::string> world;
    };
    // Levels count from 0 with ten to a world, so 29 is the last level of the third world and 30
    // the first of the fourth. This pair catches a boundary that is off by one.
    const Case cases[] = {
        {0,
         {{17, "zwoptex/mob_bigno.png"},
          {18, "zwoptex/mob_beast.png"},
          {19, "zwoptex/mob_firebreath.png"},
          {3, "zwoptex/mob_gud10.png"},
          {9, "zwoptex/bos_10.png"}}},
        {10,
         {{17, "zwoptex/mob_bigno.png"},
          {18, "zwoptex/mob_beast.png"},
          {19, "zwoptex/mob_firebreath.png"},
          {20, "zwoptex/mob_ninja.png"},
          {4, "zwoptex/mob_gud20.png"},
          {10, "zwoptex/bos_20.png"}}},
        {29,
         {{17, "zwoptex/mob_bigno.png"},
          {18, "zwoptex/mob_beast.png"},
          {19, "zwoptex/mob_firebreath.png"},
          {20, "zwoptex/mob_ninja.png"},
          {16, "zwoptex/mob_sumo.png"},
          {5, "zwoptex/mob_gud30.png"},
          {11, "zwoptex/bos_30.png"}}},
        // World 4 has no fire breath; the fireball thrower and both guard sheets instead.
        {30,
         {{17, "zwoptex/mob_bigno.png"},
          {18, "zwoptex/mob_beast.png"},
          {20, "zwoptex/mob_ninja.png"},
          {21, "zwoptex/mob_fireball.png"},
          {7, "zwoptex/mob_gud40.png"},
          {6, "zwoptex/mob_gud40fire.png"},
          {12, "zwoptex/bos_40.png"}}},
        // The last stage's thorn ceiling and princesses bring their sheets when they are spawned.
        {49,
         {{22, "zwoptex/mob_dash.png"},
          {23, "zwoptex/mob_owl.png"},
          {8, "zwoptex/mob_gud50.png"},
          {13, "zwoptex/bos_50.png"},
          {1, "zwoptex/fx_50_thorn.png"},
          {2, "zwoptex/chr#_prin.png"}}},
    };
    for (const Case& c : cases) {
        EnterGameAt(c.level);
        EXPECT_EQ(FieldBatches(), WithCommonSheets(c.world)) << "level " << c.level;
        // The number pictures are plain textures without a batch, so FieldBatches cannot show them
        // and the texture cache is asked instead.
        EXPECT_NE(engine::TextureCache::shared().textureForKey("Ui/num/ui_game_num_sco.png"), nullptr);
        EXPECT_NE(engine::TextureCache::shared().textureForKey("Ui/num/ui_game_num_stg.png"), nullptr);
        // Loading again adds nothing: one batch per tag.
        const std::size_t children = Field()->childrenCount();
        // Called by hand while the game scene is running. All its tags are taken by now, so the
        // number of children must stay the same.
        CResourceManager::GetSingleton()->LoadResourceCache();
        EXPECT_EQ(Field()->childrenCount(), children);
        // Also prepares the next round, which then enters the game scene afresh and has to load
        // its own sheets.
        Enter(SCENE_MENU);  // leaving the game scene unloads every sheet
        EXPECT_EQ(CResourceManager::GetSingleton()->GetPlistInfo("zwoptex/chr_1up.plist"), nullptr);
    }
}

TEST_F(SceneResourcesTest, TheLoadingScenePreloadsTheSoundsAndTheStageSelectionPictures) {
    // Drops the calls recorded during the setup, so that the counts below belong to the loading
    // scene alone.
    audio().clear();
    Enter(SCENE_LOADING);
    const std::vector<std::string> music = AudioCalls("preloadMusic");
    // Fatal on a mismatch, because the loop below reads eight entries. It expects the music in
    // index order, entry i being the name the database gives for i.
    ASSERT_EQ(music.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(music[static_cast<std::size_t>(i)],
                  std::string("preloadMusic ") + CDBManager::GetSingleton()->GetBgmName(i));
    }
    const std::vector<std::string> effects = AudioCalls("preloadEffect");
    ASSERT_EQ(effects.size(), 33u);
    // One sample from the middle is enough to catch a shifted order: the call at position 18 must
    // name effect 18.
    EXPECT_EQ(effects[18], std::string("preloadEffect ") + CDBManager::GetSingleton()->GetEffectName(18));
    for (const char* picture :
         {"Ui/stage/ui_map_bg.png", "Ui/stage/ui_sc_had_stg05_bobl_11.png", "Ui/stage/ui_sc_img_side_r.png",
          "Ui/btn/ui_sc_btn_lock.png", "Ui/btn/ui_sc_btn_stg_10.png"}) {
        EXPECT_NE(engine::TextureCache::shared().textureForKey(picture), nullptr) << picture;
    }
    // A lower bound and not an exact count, so other textures in the cache do not fail the test.
    EXPECT_GE(engine::TextureCache::shared().count(), 107u);
}

TEST_F(SceneResourcesTest, OtherScenesLoadNothing) {
    for (enSceneState scene : {SCENE_MENU, SCENE_HELP, SCENE_STAGE}) {
        // The scene is entered before the calls are cleared and the textures counted, so the
        // comparison covers LoadResourceCache alone and not what the scene loads for itself.
        Enter(scene);
        audio().clear();
        const std::size_t textures = engine::TextureCache::shared().count();
        CResourceManager::GetSingleton()->LoadResourceCache();
        EXPECT_TRUE(audio().calls().empty()) << scene;
        EXPECT_EQ(engine::TextureCache::shared().count(), textures) << scene;
        // Compared with zero rather than with an earlier count: neither entering these scenes nor
        // the call may bring in sheet frames.
        EXPECT_EQ(engine::SpriteFrameCache::shared().count(), 0u) << scene;
    }
}

}  // namespace
