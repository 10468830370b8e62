/*
 * Checks the reader that turns a database XML file into a dictionary of named records with string
 * fields. Most tests write a small file into a temporary directory that serves as the data root,
 * parse it by name and flatten the result into standard maps, so whole results compare at once.
 * One test calls the parser callbacks by hand to control how text is cut up. The engine's error
 * and assertion counters show whether trouble was reported.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/DBXMLParser.h"
#include "engine/Containers.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "tests/engine/TempDir.h"

namespace {

using Record = std::map<std::string, std::string>;
using Records = std::map<std::string, Record>;

// The string fields of every record, for whole-result comparisons.
Records Flatten(const engine::Dictionary* root) {
    Records out;
    for (const auto& entry : *root) {
        // Creates the record even if no field follows, so that empty records appear in the
        // comparison too.
        Record& record = out[entry.first];
        for (const auto& field : *static_cast<const engine::Dictionary*>(entry.second)) {
            // Fields that are not strings are left out, so a comparison made through this function
            // says nothing about them.
            if (auto* text = dynamic_cast<const engine::String*>(field.second)) record[field.first] = text->text();
        }
    }
    return out;
}

class DBXMLParserTest : public testing::Test {
protected:
    void SetUp() override {
        // The data root is shared by the whole process, so the old one is kept and put back in
        // TearDown. Otherwise later tests would look for their files in this directory.
        m_sOldRoot = engine::FileSystem::shared().dataRoot();
        engine::FileSystem::shared().setDataRoot(m_Dir.path());
        engine::resetErrorCount();
        engine::resetAssertionCount();
    }
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        engine::FileSystem::shared().setDataRoot(m_sOldRoot);
    }

    engine::Dictionary* Read(const std::string& name, const std::string& xml) {
        m_Dir.write(name, xml);
        return CDBInfo::formatWithDBXMLFile(name.c_str());
    }
    Records ReadRecords(const std::string& body) {
        engine::Dictionary* root =
            Read("db.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KElo>" + body + "</KElo>");
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one. An empty result stands in for null and
        // lets the caller go on.
        EXPECT_NE(root, nullptr);
        return root ? Flatten(root) : Records{};
    }

    TempDir m_Dir;
    std::string m_sOldRoot;
};

TEST_F(DBXMLParserTest, RecordsAreNamedByTheirDescAndKeepFieldTextsAsTheyStand) {
    const Records got = ReadRecords(R"(
  <Data id="ignored">
    <desc_>chr_1up</desc_>
    <id_>7</id_>
    <n_nHP kind="x">3</n_nHP>
    <sJumpSound>  Sounds/fx_jump_00_01.wav </sJumpSound>
    <n_nHP>4</n_nHP>
    <empty></empty>
  </Data>
  <Data><desc_>mob_bigno</desc_><nMvSpd>80</nMvSpd><nSlope>20</nSlope></Data>
  <Data><desc_>mob_bigno</desc_><nMvSpd>95</nMvSpd></Data>
)");
    // The repeated n_nHP keeps its last text, 4. The empty element leaves no field, attributes are
    // ignored, spaces around a value stay, and desc_ names the record without becoming a field.
    const Records want = {
        {"chr_1up", {{"id_", "7"}, {"n_nHP", "4"}, {"sJumpSound", "  Sounds/fx_jump_00_01.wav "}}},
        // The second record of a name replaces the first whole.
        {"mob_bigno", {{"nMvSpd", "95"}}},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(engine::errorCount(), 0);
}

TEST_F(DBXMLParserTest, ElementPlacementRules) {
    struct Case {
        const char* label;
        const char* body;
        Records want;
    };
    // A record begins where its desc_ ends, and later fields go to the latest record even after
    // its Data has closed. That is why "a" before desc_ is lost while "late" still lands in "r".
    // In the true and false case bLoop has no text of its own and leaves no field.
    const Case cases[] = {
        {"fields before desc_ are lost", "<Data><a>1</a><desc_>r</desc_><b>2</b></Data>", {{"r", {{"b", "2"}}}}},
        {"Data without desc_ makes no record", "<Data><a>1</a></Data><Data><desc_>r</desc_></Data>", {{"r", {}}}},
        {"an element after a closed Data joins the last record",
         "<Data><desc_>r</desc_><a>1</a></Data><late>2</late>",
         {{"r", {{"a", "1"}, {"late", "2"}}}}},
        {"true and false store under their own names",
         "<Data><desc_>r</desc_><bLoop><true/></bLoop><false/></Data>",
         {{"r", {{"true", "1"}, {"false", "0"}}}}},
        {"a field holding elements keeps its text before the first",
         "<Data><desc_>r</desc_><outer>kept<inner>x</inner>dropped</outer></Data>",
         {{"r", {{"outer", "kept"}, {"inner", "x"}}}}},
        {"a root alone gives no records", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ReadRecords(c.body), c.want);
    }
    EXPECT_EQ(engine::errorCount(), 0);
}

TEST_F(DBXMLParserTest, ArrayEndIsReportedAndItsTextKept) {
    const Records got = ReadRecords("<Data><desc_>r</desc_><array>5</array><b>6</b></Data>");
    EXPECT_EQ(got, (Records{{"r", {{"array", "5"}, {"b", "6"}}}}));
    // The assertion is counted and does not stop the parse, so the field b after the array is
    // still read.
    EXPECT_EQ(engine::assertionCount(), 1);
    EXPECT_EQ(engine::lastAssertion(), "The plist file is wrong!");
}

// The parser hands over text in pieces at entities, line breaks, CDATA borders and its
// own buffer borders; the value is the text of all of them.
TEST_F(DBXMLParserTest, TextSplitAcrossCallbacksIsKeptWhole) {
    const std::string longValue(40000, 'q');
    const Records got = ReadRecords(
        "<Data><desc_>Snow &amp; Ice</desc_>"
        "<sName>fx&#95;snow&lt;1&gt;</sName>"
        "<sLines>first\nsecond\r\nthird</sLines>"
        "<sMixed>a<![CDATA[<b>]]>c</sMixed>"
        "<sLong>" +
        longValue + "</sLong></Data>");
    // The character reference &#95; is an underscore, XML turns the \r\n into a single \n, and the
    // <b> inside CDATA is text and opens no element.
    const Records want = {
        {"Snow & Ice",
         {{"sName", "fx_snow<1>"}, {"sLines", "first\nsecond\nthird"}, {"sMixed", "a<b>c"}, {"sLong", longValue}}}};
    EXPECT_EQ(got, want);
}

TEST_F(DBXMLParserTest, TextFedInPiecesByHandIsJoined) {
    CDBInfo reader;
    reader.startElement("KElo", nullptr);
    reader.startElement("Data", nullptr);
    reader.startElement("desc_", nullptr);
    // The name comes in two pieces as well, so the record can only be named once desc_ ends.
    reader.characters("mob_", 4);
    reader.characters("jack", 4);
    reader.endElement("desc_");
    reader.startElement("fDelay", nullptr);
    // Only the given length counts, since parser text has no terminator: three characters of
    // "0.1xx" and then "5" make 0.15.
    reader.characters("0.1xx", 3);
    reader.characters("5", 1);
    reader.endElement("fDelay");
    reader.endElement("Data");
    reader.endElement("KElo");
    EXPECT_EQ(Flatten(reader.GetRootDict()), (Records{{"mob_jack", {{"fDelay", "0.15"}}}}));
}

TEST_F(DBXMLParserTest, UnusableFilesGiveNoRecordsAndOneLineNamingTheFile) {
    struct Case {
        const char* label;
        const char* file;
        const char* content;  // null: the file is not written
    };
    // The root must be KElo, in that case and at the top. A file that breaks off after a complete
    // record still gives null, so callers get all of a file or nothing.
    const Case cases[] = {
        {"missing", "missing.xml", nullptr},
        {"empty", "empty.xml", ""},
        {"other root", "plist.xml", "<plist><Data><desc_>r</desc_><a>1</a></Data></plist>"},
        {"KElo below another root", "wrapped.xml", "<Root><KElo><Data><desc_>r</desc_></Data></KElo></Root>"},
        {"root name in another case", "lower.xml", "<kelo><Data><desc_>r</desc_></Data></kelo>"},
        {"malformed after good records", "broken.xml", "<KElo><Data><desc_>r</desc_><a>1</a></Data><Data>"},
        {"mismatched tags", "mismatch.xml", "<KElo><Data><desc_>r</Data></KElo>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.content) m_Dir.write(c.file, c.content);
        // Cleared for each case, so that the single error counted below belongs to this file.
        engine::resetErrorCount();
        EXPECT_EQ(CDBInfo::formatWithDBXMLFile(c.file), nullptr);
        EXPECT_EQ(engine::errorCount(), 1);
        EXPECT_NE(engine::lastError().find(c.file), std::string::npos) << engine::lastError();
    }
}

}  // namespace
