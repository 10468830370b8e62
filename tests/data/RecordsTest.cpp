/*
 * Pins down how CDBManager turns XML records into the game's structs: which key is chosen for a
 * difficulty, how text becomes a number, what stays untouched and what is reported. Each test
 * writes a small database into a temporary data root, loads it through one of the fixture's
 * helpers, fills a struct and compares fields. Fields are usually preset to a value the record
 * does not hold, so that "left alone" can be told from "written". The engine's error counter is
 * shared state that SetUp clears, and most tests end by checking how many lines were logged.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "data/DBManager.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "tests/engine/TempDir.h"

namespace {

// enLevelDifficulty
const int kNone = 0;
// The numbers do not rise with difficulty: easy is 2 and normal is 1, so they must not be compared
// by size. The trajectory test casts them to enLevelDifficulty, so they have to match that enum.
const int kNormal = 1;
const int kEasy = 2;
const int kHard = 3;

using Fields = std::vector<std::pair<std::string, std::string>>;
using Records = std::vector<std::pair<std::string, Fields>>;

// Writes one Data element per record, with the record's name in its desc_ child and one child
// element per field. For example {"hp", {{"n_nHP", "3"}}} becomes
// <Data><desc_>hp</desc_><n_nHP>3</n_nHP></Data>. Text goes in without escaping, so names and
// values must not contain markup characters such as & or <. Fields keep the order given.
std::string DatabaseXml(const Records& records) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KElo>\n";
    for (const auto& record : records) {
        xml += "<Data><desc_>" + record.first + "</desc_>";
        for (const auto& field : record.second)
            xml += "<" + field.first + ">" + field.second + "</" + field.first + ">";
        xml += "</Data>\n";
    }
    return xml + "</KElo>\n";
}

// A database manager over small databases of the test's own, written under a fresh data root.
class RecordsTest : public testing::Test {
protected:
    // The old root is saved before it is replaced, since TearDown has to put it back for the tests
    // that follow. Clearing the error count lets a test state exact totals.
    void SetUp() override {
        m_sOldRoot = engine::FileSystem::shared().dataRoot();
        engine::FileSystem::shared().setDataRoot(m_Dir.path());
        engine::resetErrorCount();
    }
    // The data root goes back to the old one while m_Dir still exists. The game manager is
    // destroyed because the trajectory test sets a difficulty on it, which would otherwise carry
    // over into the next test.
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        engine::FileSystem::shared().setDataRoot(m_sOldRoot);
        CGameManager::DestroySingleton();
    }
    // Writes the records and loads them straight away. Each of these helpers has a file name of
    // its own, so one test can load several kinds of database side by side; the names also appear
    // in the error lines that the tests search for.
    void Characters(const Records& records) {
        m_Dir.write("sb.xml", DatabaseXml(records));
        m_DB.LoadDBXML("sb.xml");
    }
    void Animations(const Records& records) {
        m_Dir.write("anim.xml", DatabaseXml(records));
        m_DB.LoadAnimationDBXML("anim.xml");
    }
    void Effects(const Records& records) {
        m_Dir.write("fx.xml", DatabaseXml(records));
        m_DB.LoadEffectDBXML("fx.xml");
    }
    void Trajectories(const Records& records) {
        m_Dir.write("etc.xml", DatabaseXml(records));
        m_DB.LoadEtcDBXML("etc.xml");
    }
    // May be called again within a test: it overwrites boss.xml and loads it anew into the same
    // manager, and the new values are the ones expected afterwards.
    void Bosses(const Records& records) {
        m_Dir.write("boss.xml", DatabaseXml(records));
        m_DB.LoadBossDBXML("boss.xml");
    }

    TempDir m_Dir;
    std::string m_sOldRoot;
    CDBManager m_DB;
};

// ---------------------------------------------------------------------------
// Characters

TEST_F(RecordsTest, CharacterKeysFollowTheirOwnPrefixRule) {
    // A missing key falls back from hard to easy to normal, so "noHard" gives 2 on hard and
    // "normalOnly" gives 1 on all three. The fallback ends there: the plain nHP of 9 is never the
    // answer. nSlope works the other way round, reading the plain key alone at any of the tested
    // difficulties.
    Characters({
        {"all", {{"n_nHP", "1"}, {"e_nHP", "2"}, {"h_nHP", "3"}, {"nHP", "9"}}},
        {"noHard", {{"n_nHP", "1"}, {"e_nHP", "2"}}},
        {"normalOnly", {{"n_nHP", "1"}}},
        {"plainOnly", {{"nHP", "9"}, {"nMvSpd", "9"}}},
        // Plain-key fields ignore prefixed keys.
        {"slope", {{"n_nSlope", "5"}, {"e_nSlope", "5"}, {"h_nSlope", "5"}}},
        {"slopePlain", {{"nSlope", "40"}, {"n_nSlope", "5"}}},
    });
    struct Case {
        const char* record;
        int difficulty;
        int hp;     // -1: unchanged
        int slope;  // -1: unchanged
    };
    const Case cases[] = {
        {"all", kNormal, 1, -1},
        {"all", kEasy, 2, -1},
        {"all", kHard, 3, -1},
        {"noHard", kHard, 2, -1},
        {"noHard", kEasy, 2, -1},
        {"noHard", kNormal, 1, -1},
        {"normalOnly", kHard, 1, -1},
        {"normalOnly", kEasy, 1, -1},
        {"normalOnly", kNormal, 1, -1},
        // Normal never reads the plain key, and neither does any other difficulty.
        {"plainOnly", kNormal, -1, -1},
        {"plainOnly", kHard, -1, -1},
        {"slope", kNormal, -1, -1},
        {"slope", kHard, -1, -1},
        {"slopePlain", kNormal, -1, 40},
        {"slopePlain", kHard, -1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " at difficulty " + std::to_string(c.difficulty));
        // A new struct for each case, preset to -1, a value none of the records holds, so a field
        // that was not written is recognised.
        sCharacterData data;
        data.nHP = -1;
        data.nMvSpd = -1;
        data.nSlope = -1;
        m_DB.GetCharacterDB(c.record, data, c.difficulty);
        EXPECT_EQ(data.nHP, c.hp);
        EXPECT_EQ(data.nSlope, c.slope);
        // Only "plainOnly" gives a speed, and under the plain key, so it must never arrive.
        EXPECT_EQ(data.nMvSpd, -1);
    }
    // A field missing under all its keys is normal and logs nothing.
    EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
}

TEST_F(RecordsTest, CharacterValuesAreConvertedByTheFieldsType) {
    // Each entry exercises one conversion: fractions, blanks, overflow, exponents, nan, signs and
    // text. Prefixed and plain keys are mixed because the fields differ in which of the two they
    // read.
    Characters({{"chr_1up",
                 {
                     {"n_nHP", "1.5"},
                     {"n_nMvSpd", "-2.9"},
                     {"n_nMvSpd2", "abc"},
                     {"n_nJump", " 12 "},
                     {"n_nJpSpd", "99999999999"},
                     {"n_nJpSpd2", "-99999999999"},
                     {"n_fAtDly", "0.25"},
                     {"n_nSwRcv", "7e2"},
                     {"nJumpHeight", "500"},
                     {"fMelTime", "1e60"},
                     {"fBomTime", "nan"},
                     {"fBulAngle", "-1e60"},
                     {"fTimeWarp", "2.5"},
                     {"nSlope", "+40"},
                     {"sDeadSound", "Sounds/a.wav"},
                     {"sAtkSound", " Sounds/b.wav "},
                 }}});
    sCharacterData data;
    // These three have no entry in the record and are preset so that the end of the test can show
    // them unchanged.
    data.fJumpDelay = 0.75f;
    data.bSpeed = true;
    data.sJumpSound = "kept";
    m_DB.GetCharacterDB("chr_1up", data, kNormal);
    // Fractions are cut towards zero, not rounded: "1.5" gives 1 and "-2.9" gives -2.
    EXPECT_EQ(data.nHP, 1);
    EXPECT_EQ(data.nMvSpd, -2);
    EXPECT_EQ(data.nMvSpd2, 0);  // not a number
    EXPECT_EQ(data.nJump, 12);
    // Whole numbers too large for an int stop at its limits instead of wrapping round.
    EXPECT_EQ(data.nJpSpd, INT_MAX);
    EXPECT_EQ(data.nJpSpd2, INT_MIN);
    EXPECT_FLOAT_EQ(data.fAtDly, 0.25f);
    EXPECT_EQ(data.nSwRcv, 7);        // a whole number stops at the first character that is not a digit
    EXPECT_EQ(data.nJumpHeight, 97);  // the game's own, whatever the record says
    // 1e60 is beyond a float, so it is held at the largest finite one, with the sign kept for
    // -1e60 below. The nan in between becomes 0, so neither infinity nor nan reaches the game's
    // arithmetic.
    EXPECT_FLOAT_EQ(data.fMelTime, 3.40282347e38f);
    EXPECT_EQ(data.fBomTime, 0.0f);
    EXPECT_FLOAT_EQ(data.fBulAngle, -3.40282347e38f);
    EXPECT_FLOAT_EQ(data.fTimeWarp, 2.5f);
    EXPECT_EQ(data.nSlope, 40);
    EXPECT_EQ(data.sDeadSound, "Sounds/a.wav");
    // Text keeps its blanks, unlike the number " 12 ", which was read as 12.
    EXPECT_EQ(data.sAtkSound, " Sounds/b.wav ");
    // Fields the record never fills.
    EXPECT_FLOAT_EQ(data.fJumpDelay, 0.75f);
    EXPECT_TRUE(data.bSpeed);
    EXPECT_EQ(data.sJumpSound, "kept");
    // abc, the two whole numbers past an int, 1e60, nan and -1e60 are each told once.
    EXPECT_EQ(engine::errorCount(), 6);
}

// A value that is no number or out of its field's range, and a frame delay of 0 or below,
// is told in one line naming the file, the record and the key, once however often the
// record is read; the field reads as the rules above say.
TEST_F(RecordsTest, BadValuesAreToldOnceNamingTheFileRecordAndKey) {
    // The "good" record shows what is not reported: "7e2" in a whole-number field passes silently
    // although reading stops at the 7, while "1e39" is out of range.
    Characters({
        {"hp", {{"n_nHP", "abc"}}},
        {"speed", {{"n_nMvSpd", "1e39"}}},
        {"jump", {{"n_nJump", "nan"}}},
        {"delay", {{"n_fAtDly", "inf"}}},
        {"good", {{"n_nHP", "3"}, {"n_fAtDly", "0.5"}, {"n_nMvSpd", "7e2"}}},
    });
    const struct {
        const char* record;
        const char* key;
        const char* said;  // null: nothing wrong
    } cases[] = {
        {"hp", "nHP", "no number"},          {"speed", "nMvSpd", "out of range"}, {"jump", "nJump", "no number"},
        {"delay", "fAtDly", "out of range"}, {"good", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // Reset for each record, so the count below belongs to this record alone.
        engine::resetErrorCount();
        // The same value is read three times into new structs, and only the first read may log.
        for (int read = 0; read < 3; ++read) {
            sCharacterData data;
            m_DB.GetCharacterDB(c.record, data, kNormal);
        }
        EXPECT_EQ(engine::errorCount(), c.said ? 1 : 0);
        // With nothing logged there is no line to look into.
        if (c.said == nullptr) continue;
        const std::string line = engine::lastError();
        // The key is expected in quotes and without its difficulty prefix: the record holds n_nHP,
        // the line says 'nHP'.
        for (const std::string& part : {std::string("sb.xml"), "'" + std::string(c.record) + "'",
                                        "'" + std::string(c.key) + "'", std::string(c.said)})
            EXPECT_NE(line.find(part), std::string::npos) << line;
    }

    // A delay of 0 or below is reported but still returned as written, so -0.5 comes back as -0.5
    // and is not replaced by the 0.1 fallback. Callers have to cope with such values themselves.
    Animations({{"chr_1up", {{"idle", "0"}, {"walk", "-0.5"}, {"jump", "0.05"}}}});
    Effects({{"eff_snow", {{"delay", "0"}}}});
    const struct {
        const char* key;
        float delay;
        int lines;
    } delays[] = {{"idle", 0.0f, 1}, {"walk", -0.5f, 1}, {"jump", 0.05f, 0}};
    for (const auto& d : delays) {
        SCOPED_TRACE(d.key);
        engine::resetErrorCount();
        // Asked twice on purpose: the second call must return the same delay without logging
        // again.
        EXPECT_FLOAT_EQ(m_DB.GetAnimationDelay("chr_1up", d.key), d.delay);
        EXPECT_FLOAT_EQ(m_DB.GetAnimationDelay("chr_1up", d.key), d.delay);
        EXPECT_EQ(engine::errorCount(), d.lines);
        if (d.lines > 0) {
            EXPECT_NE(engine::lastError().find("anim.xml record 'chr_1up'"), std::string::npos);
        }
    }
    engine::resetErrorCount();
    // GetEffectDelay and GetEffectDB both meet the same bad value, and together they log one line.
    // The 5 preset below shows that the 0 really is written into the struct.
    EXPECT_FLOAT_EQ(m_DB.GetEffectDelay("", "eff_snow"), 0.0f);
    sEffectData effect;
    effect.delay = 5.0f;
    m_DB.GetEffectDB("", "eff_snow", effect);
    EXPECT_FLOAT_EQ(effect.delay, 0.0f);
    EXPECT_EQ(engine::errorCount(), 1);
    EXPECT_NE(engine::lastError().find("fx.xml record 'eff_snow': 'delay'"), std::string::npos) << engine::lastError();
}

TEST_F(RecordsTest, AMissingCharacterIsReportedOnceAndChangesNothing) {
    Characters({{"mob_bigno", {{"n_nHP", "40"}}}});
    sCharacterData data;
    data.nHP = 5;
    // Preset to 96 because a record that is found forces 97; staying at 96 proves that the fixed
    // jump height is applied only after a successful lookup.
    data.nJumpHeight = 96;
    m_DB.GetCharacterDB("mob_nobody", data, kHard);
    EXPECT_EQ(data.nHP, 5);
    EXPECT_EQ(data.nJumpHeight, 96);
    EXPECT_EQ(engine::errorCount(), 1);
    EXPECT_NE(engine::lastError().find("mob_nobody"), std::string::npos);

    // A manager with no database loaded behaves as if the record were missing: one more line, and
    // the data stays as it was.
    CDBManager unloaded;
    unloaded.GetCharacterDB("mob_bigno", data, kNormal);
    EXPECT_EQ(data.nHP, 5);
    EXPECT_EQ(engine::errorCount(), 2);
}

// ---------------------------------------------------------------------------
// Animation delays and effects

TEST_F(RecordsTest, AnimationDelayFallsBackToATenthOfASecond) {
    // The fallback is for a key that is absent. "idle" is present but unreadable, so it gives 0,
    // whereas "fall" exists only as e_fall and gives 0.1.
    Animations({{"mob_bigno", {{"mov_def", "0.08"}, {"idle", "x"}, {"e_fall", "0.3"}}}});
    EXPECT_FLOAT_EQ(m_DB.GetAnimationDelay("mob_bigno", "mov_def"), 0.08f);
    EXPECT_FLOAT_EQ(m_DB.GetAnimationDelay("mob_bigno", "idle"), 0.0f);  // present, but not a number
    EXPECT_FLOAT_EQ(m_DB.GetAnimationDelay("mob_bigno", "fall"), 0.1f);  // delays are never prefixed
    EXPECT_FLOAT_EQ(m_DB.GetAnimationDelay("mob_bigno", "jpup"), 0.1f);
    // The "x" is told; a missing list is the sheet's matter, not an error.
    EXPECT_EQ(engine::errorCount(), 1);
    // Here the whole record is missing, which is logged, unlike a single missing key in a record
    // that exists.
    EXPECT_FLOAT_EQ(m_DB.GetAnimationDelay("mob_nobody", "mov_def"), 0.1f);
    EXPECT_EQ(engine::errorCount(), 2);
}

TEST_F(RecordsTest, EffectRecordsFillOnlyWhatTheyGive) {
    Effects({
        {"fx_snowball_white", {{"delay", "0.08"}, {"sStartSound", "Sounds/k.wav"}, {"sEndSound", "Sounds/b.wav"}}},
        {"fx_snow_def", {{"sEventSound", "Sounds/e.wav"}}},
    });
    sEffectData data;
    data.delay = 0.5f;
    data.sEventSound = "kept";
    // The first argument names no sheet written by this test, and null is passed further down; the
    // effect is found by its own name.
    m_DB.GetEffectDB("zwoptex/unused.plist", "fx_snowball_white", data);
    EXPECT_FLOAT_EQ(data.delay, 0.08f);
    EXPECT_EQ(data.sStartSound, "Sounds/k.wav");
    EXPECT_EQ(data.sEventSound, "kept");
    EXPECT_EQ(data.sEndSound, "Sounds/b.wav");

    sEffectData noDelay;
    noDelay.delay = 0.5f;
    m_DB.GetEffectDB(nullptr, "fx_snow_def", noDelay);
    // With no delay in the record, GetEffectDB leaves the caller's 0.5 in place, while
    // GetEffectDelay below answers 0.1 for the same record. The fallback belongs to that getter
    // alone.
    EXPECT_FLOAT_EQ(noDelay.delay, 0.5f);
    EXPECT_EQ(noDelay.sEventSound, "Sounds/e.wav");
    EXPECT_FLOAT_EQ(m_DB.GetEffectDelay("fx_01", "fx_snow_def"), 0.1f);
    EXPECT_FLOAT_EQ(m_DB.GetEffectDelay("fx_01", "fx_snowball_white"), 0.08f);
    EXPECT_EQ(engine::errorCount(), 0);

    // Starts as a copy of a filled struct, so the check shows that an unknown effect does not
    // clear earlier values. The two lookups of the unknown name log one line each, which makes the
    // final count 2.
    sEffectData missing = data;
    m_DB.GetEffectDB(nullptr, "fx_nothing", missing);
    EXPECT_EQ(missing.sStartSound, data.sStartSound);
    EXPECT_FLOAT_EQ(m_DB.GetEffectDelay("fx_01", "fx_nothing"), 0.1f);
    EXPECT_EQ(engine::errorCount(), 2);
}

// ---------------------------------------------------------------------------
// Trajectories

TEST_F(RecordsTest, TrajectoryKindsNameTheirRecords) {
    // Each record name is its enumerator's name in lower case: TRANS_DYING03_01 is "dying03_01".
    struct Case {
        int kind;
        const char* name;
    };
    // The list samples the families of names and both edges: 0, 53 and negative kinds give an
    // empty name, so a caller never receives null.
    const Case cases[] = {
        {TRANS_NONE, ""},
        {TRANS_SNOWBULLETDEF, "snowbulletdef"},
        {TRANS_SURIKENBULLET, "surikenbullet"},
        {TRANS_SUMOFIREBULLET_04, "sumofirebullet_04"},
        {TRANS_FIREBALLBULLET, "fireballbullet"},
        {TRANS_OWL_01, "owl_01"},
        {TRANS_BOSS10_01, "boss10_01"},
        {TRANS_BOSS20_06, "boss20_06"},
        {TRANS_BOSS30_01, "boss30_01"},
        {TRANS_BOSS40_01, "boss40_01"},
        {TRANS_BOSS50_01, "boss50_01"},
        {TRANS_BOSS50_12, "boss50_12"},
        {TRANS_DYING01_01, "dying01_01"},
        {TRANS_DYING02_04, "dying02_04"},
        {TRANS_DYING03_01, "dying03_01"},
        {53, ""},
        {-1, ""},
        {INT_MIN, ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(m_DB.GetTransTypeName(c.kind), c.name) << c.kind;
    // Kinds 1 to 52 must have names that are neither empty nor shared. Each name is compared with
    // the lower kinds only, which covers every pair once. A new trajectory kind means moving this
    // limit and the 53 used as an outside value.
    for (int kind = 1; kind <= 52; ++kind) {
        const std::string name = m_DB.GetTransTypeName(kind);
        EXPECT_FALSE(name.empty()) << kind;
        for (int other = 1; other < kind; ++other) EXPECT_NE(name, m_DB.GetTransTypeName(other));
    }
}

TEST_F(RecordsTest, OnlyTheStraightEnemyShotsAreReadPerDifficulty) {
    // Two groups are mixed here. The two fire bullets and the suriken read prefixed keys only; the
    // snow bullets and the owl read plain keys only. A record written in the wrong style for its
    // kind is therefore ignored, as with the suriken's fPower of 300 and the 400 of snowbulletdef.
    Trajectories({
        {"firebulletfront", {{"n_fPower", "240"}, {"fXEnd", "192"}}},
        {"firebulletdown", {{"n_fPower", "200"}, {"e_fPower", "170"}, {"h_fYEnd", "192"}, {"n_fYEnd", "144"}}},
        {"surikenbullet", {{"fPower", "300"}}},
        {"snowbulletdef", {{"n_fPower", "400"}, {"e_fAngle", "190"}, {"h_fXEnd", "176"}}},
        {"snowbulletpow", {{"fPower", "460"}, {"fAngle", "190"}, {"fTimeX", "2"}}},
        {"owl_01", {{"fPower", "110"}, {"n_fAngleSec", "60"}}},
    });
    struct Case {
        int kind;
        int difficulty;  // the game's
        float power;     // -1: unchanged
        float yEnd;
    };
    // firebulletdown shows the fallback working field by field: on hard the power has no h_ key
    // and takes easy's 170, while the end height has one and takes 192. On easy it is the end
    // height that falls back, to normal's 144.
    const Case cases[] = {
        {TRANS_FIREBULLETFRONT, kNormal, 240, 96}, {TRANS_FIREBULLETFRONT, kEasy, 240, 96},
        {TRANS_FIREBULLETFRONT, kHard, 240, 96},   {TRANS_FIREBULLETDOWN, kNormal, 200, 144},
        {TRANS_FIREBULLETDOWN, kEasy, 170, 144},   {TRANS_FIREBULLETDOWN, kHard, 170, 192},
        {TRANS_SURIKENBULLET, kNormal, -1, 96},    {TRANS_SURIKENBULLET, kHard, -1, 96},
        {TRANS_SNOWBULLETDEF, kNormal, -1, 96},    {TRANS_SNOWBULLETDEF, kHard, -1, 96},
        {TRANS_SNOWBULLETPOW, kHard, 460, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(m_DB.GetTransTypeName(c.kind)) + " at difficulty " + std::to_string(c.difficulty));
        // GetEtcDB takes no difficulty; it follows the one held by the game manager, so this has
        // to be set before the fill.
        CGameManager::GetSingleton()->SetLeveLDifficulty(static_cast<enLevelDifficulty>(c.difficulty));
        sTransObjectInfo info;
        // Power starts at 0 in a new struct, so -1 marks "not written". fYEnd needs no preset: 96
        // is its starting value, and in the table it means that no key was read.
        info.fPower = -1;
        m_DB.GetEtcDB(c.kind, info);
        EXPECT_FLOAT_EQ(info.fPower, c.power);
        EXPECT_FLOAT_EQ(info.fYEnd, c.yEnd);
    }

    // From here on the difficulty is still hard, left by the last case in the loop.
    sTransObjectInfo front;
    m_DB.GetEtcDB(TRANS_FIREBULLETFRONT, front);
    EXPECT_FLOAT_EQ(front.fXEnd, 0.0f);  // a plain key is not read for a per-difficulty kind

    // Its only angle and end position are under e_ and h_ keys, so both stay at 0 even on hard.
    sTransObjectInfo prefixedOnly;
    m_DB.GetEtcDB(TRANS_SNOWBULLETDEF, prefixedOnly);
    EXPECT_FLOAT_EQ(prefixedOnly.fAngle, 0.0f);
    EXPECT_FLOAT_EQ(prefixedOnly.fXEnd, 0.0f);

    sTransObjectInfo pow;
    m_DB.GetEtcDB(TRANS_SNOWBULLETPOW, pow);
    EXPECT_FLOAT_EQ(pow.fAngle, 190.0f);
    EXPECT_FLOAT_EQ(pow.fTimeX, 2.0f);

    // The plain power is read, but the angle speed is given only as n_fAngleSec and stays at 0.
    sTransObjectInfo owl;
    m_DB.GetEtcDB(TRANS_OWL_01, owl);
    EXPECT_FLOAT_EQ(owl.fPower, 110.0f);
    EXPECT_FLOAT_EQ(owl.fAngleSec, 0.0f);
    EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
}

TEST_F(RecordsTest, AFillKeepsWhatTheRecordLeavesOutAndTheFlyersFlags) {
    // Only three keys are given, so the other fields show what a fill leaves alone.
    Trajectories({{"dying02_01", {{"fPower", "260"}, {"fAngle", "300"}, {"fYResi1", "1000"}}}});
    // The starting values matter because a key missing from a record leaves them in force: an end
    // height of 96 and a time factor of 1, not 0.
    sTransObjectInfo fresh;
    EXPECT_FLOAT_EQ(fresh.fYEnd, 96.0f);
    EXPECT_FLOAT_EQ(fresh.fTimeX, 1.0f);
    EXPECT_FLOAT_EQ(fresh.fPower, 0.0f);
    EXPECT_FALSE(fresh.bPassXTrans || fresh.bReachXEnd || fresh.bReachYEnd);

    sTransObjectInfo reused;
    // Values from an earlier use survive a new fill, including the reached-the-end flag. Code that
    // reuses a struct for another flight has to reset them itself.
    reused.fXEnd = 55;
    reused.fTargetY = 7;
    reused.bReachXEnd = true;
    m_DB.GetEtcDB(TRANS_DYING02_01, reused);
    EXPECT_FLOAT_EQ(reused.fPower, 260.0f);
    EXPECT_FLOAT_EQ(reused.fAngle, 300.0f);
    EXPECT_FLOAT_EQ(reused.fYResi1, 1000.0f);
    EXPECT_FLOAT_EQ(reused.fXEnd, 55.0f);
    EXPECT_FLOAT_EQ(reused.fTargetY, 7.0f);
    EXPECT_FLOAT_EQ(reused.fYEnd, 96.0f);
    EXPECT_TRUE(reused.bReachXEnd);
    EXPECT_EQ(engine::errorCount(), 0);

    // No kind fills nothing quietly; a kind without a record, or no kind at all, is reported.
    const sTransObjectInfo before = reused;
    // TRANS_NONE is silent; the other three log one line each, giving the 3 below. The casts to
    // int give the braced list a single element type, which the loop needs in order to compile.
    for (int kind : {int(TRANS_NONE), int(TRANS_DYING02_02), 53, -4}) m_DB.GetEtcDB(kind, reused);
    EXPECT_FLOAT_EQ(reused.fPower, before.fPower);
    EXPECT_FLOAT_EQ(reused.fXEnd, before.fXEnd);
    EXPECT_EQ(engine::errorCount(), 3);
}

// ---------------------------------------------------------------------------
// Bosses

TEST_F(RecordsTest, BossHitPointsArePerDifficultyAndSetTheCurrentOnes) {
    // Hit points use the prefixed keys with the same fallback as characters: hard has no h_nHP and
    // takes easy's 40. The other keys here are plain and hold for any difficulty.
    Bosses({
        {"boss30", {{"e_nHP", "40"}, {"n_nHP", "30"}, {"YEnd", "480"}, {"XMvSpd3", "120"}, {"YMvSpd3", "60"}}},
        {"boss10", {{"nHP", "12"}, {"MvSpd", "240"}}},
    });
    struct Case {
        int difficulty;
        int hp;
    };
    // kNone has no prefix to try, so the hit points stay at -1 while the plain keys are still
    // filled.
    for (const Case& c : {Case{kHard, 40}, Case{kEasy, 40}, Case{kNormal, 30}, Case{kNone, -1}}) {
        sBoss30Info info;
        // Both are preset because one key has to set two fields: the full hit points and the
        // current ones.
        info.nHP = info.hp = -1;
        m_DB.GetBoss30DB(info, c.difficulty);
        EXPECT_EQ(info.nHP, c.hp) << c.difficulty;
        EXPECT_EQ(info.hp, c.hp) << c.difficulty;
        EXPECT_FLOAT_EQ(info.YEnd, 480.0f);
        EXPECT_FLOAT_EQ(info.XMvSpd3, 120.0f);
        EXPECT_FLOAT_EQ(info.YMvSpd3, 60.0f);
    }
    // A plain nHP is not read; the other keys are.
    sBoss10Info ten;
    // With no hit points found, the current 3 must survive; it is not overwritten by the 0 in nHP.
    ten.hp = 3;
    m_DB.GetBoss10DB(ten, kNormal);
    EXPECT_EQ(ten.nHP, 0);
    EXPECT_EQ(ten.hp, 3);
    EXPECT_FLOAT_EQ(ten.MvSpd, 240.0f);
    EXPECT_EQ(engine::errorCount(), 0);
}

TEST_F(RecordsTest, BossValuesOfTheirOwnReading) {
    Bosses({
        {"boss40", {{"n_nHP", "10.9"}, {"XMove", "12.7"}, {"MvSpd", "80.5"}, {"delay02", "9"}, {"delay08", "0.4"}}},
        {"boss50", {{"n_nHP", "8"}, {"MvSpd2", "3.9"}, {"MvSpd", "3.9"}, {"DownY", "-60"}}},
        {"boss20", {{"n_nHP", "8"}, {"MvSpd2", "3.9"}, {"FireX06", "96"}, {"FireY06", "24"}}},
    });
    sBoss40Info forty;
    m_DB.GetBoss40DB(forty, kNormal);
    EXPECT_EQ(forty.nHP, 10);
    EXPECT_EQ(forty.XMove, 12);  // a decimal with its fraction cut off
    EXPECT_FLOAT_EQ(forty.MvSpd, 80.5f);
    EXPECT_FLOAT_EQ(forty.delay08, 0.4f);

    sBoss50Info fifty;
    // Read on hard with only a normal key, so the fallback reaches n_nHP.
    m_DB.GetBoss50DB(fifty, kHard);
    EXPECT_EQ(fifty.hp, 8);
    EXPECT_FLOAT_EQ(fifty.MvSpd2, 3.0f);  // read as a whole number
    EXPECT_FLOAT_EQ(fifty.MvSpd, 3.9f);
    EXPECT_FLOAT_EQ(fifty.DownY, -60.0f);

    // The same text "3.9" under the same key gives 3.9 here and 3 for boss50, so the way MvSpd2 is
    // read depends on the boss.
    sBoss20Info twenty;
    m_DB.GetBoss20DB(twenty, kEasy);
    EXPECT_FLOAT_EQ(twenty.MvSpd2, 3.9f);  // an ordinary decimal elsewhere
    EXPECT_FLOAT_EQ(twenty.FireX06, 96.0f);
    EXPECT_FLOAT_EQ(twenty.FireY06, 24.0f);

    struct Cut {
        const char* text;
        int want;
    };
    // XMove is read as a decimal first and cut afterwards, so an exponent counts: "1e12" runs into
    // INT_MAX, where a whole-number field would stop after the 1.
    for (const Cut& c : {Cut{"-12.7", -12}, Cut{"1e12", INT_MAX}, Cut{"-1e12", INT_MIN}, Cut{"nan", 0}}) {
        Bosses({{"boss40", {{"XMove", c.text}}}});
        sBoss40Info info;
        // A preset of 5 shows that nan writes a 0 and does not leave the field alone.
        info.XMove = 5;
        m_DB.GetBoss40DB(info, kNormal);
        EXPECT_EQ(info.XMove, c.want) << c.text;
    }
    EXPECT_EQ(engine::errorCount(), 1);  // the nan
}

TEST_F(RecordsTest, AMissingBossRecordLeavesTheInfoAsItWas) {
    // The database is loaded and holds a different boss, so it is the record that is missing, not
    // the file.
    Bosses({{"boss10", {{"n_nHP", "6"}}}});
    sBoss20Info info;
    info.hp = 4;
    info.MvSpd = 1.5f;
    m_DB.GetBoss20DB(info, kNormal);
    EXPECT_EQ(info.hp, 4);
    EXPECT_FLOAT_EQ(info.MvSpd, 1.5f);
    EXPECT_EQ(engine::errorCount(), 1);
    EXPECT_NE(engine::lastError().find("boss20"), std::string::npos);
}

TEST_F(RecordsTest, PatternCountIsTheNumberOfXPositionsGiven) {
    // The count is the number of pX keys present, not the highest slot used. Pattern 06 gives
    // slots 1 and 3 and counts 2; pattern 05 has heights but no pX and counts 0. Gaps are not
    // closed up: pattern 07 counts 1 although its values lie in slots 2 and 3, so a loop over
    // count alone would miss them.
    Bosses({
        {"boss10_pattern01", {}},
        {"boss10_pattern02", {{"pX01", "560"}, {"pY01", "250"}, {"floor01", "3"}, {"type01", "2"}}},
        {"boss10_pattern03", {{"pX01", "1"}, {"pY01", "100"}, {"pX02", "2"}, {"pY02", "150"}}},
        {"boss10_pattern04", {{"pX01", "1"}, {"pX02", "2"}, {"pX03", "3"}, {"type03", "6"}}},
        {"boss10_pattern05", {{"pY01", "100"}, {"pY02", "150"}, {"floor01", "2"}}},
        {"boss10_pattern06", {{"pX01", "1"}, {"pX03", "3"}}},
        {"boss10_pattern07", {{"pX02", "2"}, {"pY03", "60.5"}, {"floor03", "4.8"}}},
    });
    struct Case {
        int index;
        int count;
        float y[3];
        int floor[3];
        int type[3];
    };
    // A 7 means the slot was not written. Heights arrive 50 lower than in the record: 250 gives
    // 200 and 60.5 gives 10.5. Floors are cut to whole numbers, so 4.8 gives 4.
    const Case cases[] = {
        {0, 0, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}},     {1, 1, {200, 7, 7}, {3, 7, 7}, {2, 7, 7}},
        {2, 2, {50, 100, 7}, {7, 7, 7}, {7, 7, 7}},  {3, 3, {7, 7, 7}, {7, 7, 7}, {7, 7, 6}},
        {4, 0, {50, 100, 7}, {2, 7, 7}, {7, 7, 7}},  {5, 2, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}},
        {6, 1, {7, 7, 10.5f}, {7, 7, 4}, {7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(m_DB.GetPatternName(c.index));
        sBossPattern pattern;
        // Preset to 9 so that a count of 0 has to be written, as it must be for the empty first
        // pattern.
        pattern.count = 9;
        for (int i = 0; i < 3; ++i) {
            pattern.pY[i] = 7;
            pattern.floor[i] = 7;
            pattern.type[i] = 7;
        }
        m_DB.GetBossPattern(c.index, pattern);
        EXPECT_EQ(pattern.count, c.count);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(pattern.pY[i], c.y[i]) << i;
            EXPECT_EQ(pattern.floor[i], c.floor[i]) << i;
            EXPECT_EQ(pattern.type[i], c.type[i]) << i;
        }
    }
    EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
}

TEST_F(RecordsTest, PatternNamesAndIndexesOutsideThem) {
    // Indexes start at 0 and the names at 01, so index 9 is pattern10 and the last valid one.
    // Outside that range the name is empty, not null.
    EXPECT_STREQ(m_DB.GetPatternName(0), "boss10_pattern01");
    EXPECT_STREQ(m_DB.GetPatternName(9), "boss10_pattern10");
    EXPECT_STREQ(m_DB.GetPatternName(10), "");
    EXPECT_STREQ(m_DB.GetPatternName(-1), "");

    Bosses({{"boss10_pattern10", {{"pX01", "1"}}}});
    sBossPattern pattern;
    pattern.count = 2;
    pattern.pX[0] = 5;
    // All three leave the pattern as it was and log one line each. The count stays at 2, unlike a
    // record that exists but is empty, which sets it to 0.
    for (int index : {10, -1, 3}) m_DB.GetBossPattern(index, pattern);  // 3: no such record
    EXPECT_EQ(pattern.count, 2);
    EXPECT_FLOAT_EQ(pattern.pX[0], 5.0f);
    EXPECT_EQ(engine::errorCount(), 3);
    // The highest index still loads after the failed calls, and the old count of 2 is replaced,
    // not added to.
    m_DB.GetBossPattern(9, pattern);
    EXPECT_EQ(pattern.count, 1);
}

}  // namespace
