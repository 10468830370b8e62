/*
 * Feeds XML from memory and from files to the parser and compares the events a handler receives.
 * Recorder turns the callbacks into lines of text, and parse runs it over a buffer and flushes the
 * text still pending. Failures are judged by the return value together with the shared error count
 * and last error line, which SetUp clears before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Sax.h"
#include "tests/engine/TempDir.h"

using namespace engine;

namespace {

// Writes each event as a line; consecutive text pieces are joined into one "text:" event
// and counted, as a handler must do since expat may split text anywhere.
class Recorder : public SaxHandler {
public:
    void startElement(const char* name, const char** attrs) override {
        flush();
        std::string e = std::string("start ") + name;
        // The attributes come as one flat array of names and values in turn, closed by a null
        // pointer, hence the step of two.
        for (int i = 0; attrs[i]; i += 2) e += std::string(" ") + attrs[i] + "=" + attrs[i + 1];
        events.push_back(e);
    }
    void endElement(const char* name) override {
        flush();
        events.push_back(std::string("end ") + name);
    }
    void characters(const char* text, int len) override {
        // The piece is not null-terminated, so only the given length may be read.
        pending.append(text, static_cast<size_t>(len));
        ++pieces;
    }
    void flush() {
        // Tags with no text between them must not produce an empty text event.
        if (pending.empty()) return;
        events.push_back("text:" + pending);
        pending.clear();
    }

    std::vector<std::string> events;
    std::string pending;
    int pieces = 0;
};

bool parse(const std::string& xml, Recorder& r, const std::string& name = "buffer.xml") {
    bool ok = parseXmlBuffer(xml.data(), xml.size(), r, name);
    // A parse that stops early may leave text that no later tag would flush.
    r.flush();
    return ok;
}

class SaxTest : public testing::Test {
protected:
    void SetUp() override { resetErrorCount(); }
};

// The declaration and the line break after it give no event, and a self-closing tag gives both a
// start and an end. The entity in the attribute arrives already decoded.
TEST_F(SaxTest, DeliversEventsInDocumentOrderWithAttributes) {
    Recorder r;
    ASSERT_TRUE(
        parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<KElo><Data id=\"3\" kind='a&lt;b'><desc_>owl</desc_><empty/></Data></KElo>",
              r));
    std::vector<std::string> expected = {"start KElo",  "start Data id=3 kind=a<b",
                                         "start desc_", "text:owl",
                                         "end desc_",   "start empty",
                                         "end empty",   "end Data",
                                         "end KElo"};
    EXPECT_EQ(r.events, expected);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(SaxTest, TextSplitAcrossCallbacksJoinsToTheWholeText) {
    struct Case {
        const char* what;
        std::string body;      // as written in the file
        std::string expected;  // as the handler should see it joined
    };
    std::string longText;
    // Each round adds 7 bytes, 5 ASCII and a two-byte letter, so the text is 35000 bytes long.
    for (int i = 0; i < 5000; ++i) longText += "snow\xc3\xa9 ";  // multi-byte characters across piece borders
    const Case cases[] = {
        {"entities", "a &amp; b &#65;&lt;", "a & b A<"},
        {"line breaks", "one\ntwo\nthree", "one\ntwo\nthree"},
        {"longer than a read piece", longText, longText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r;
        ASSERT_TRUE(parse("<v>" + c.body + "</v>", r));
        // Start, joined text and end: any more would mean that a piece had slipped out as an event
        // of its own.
        ASSERT_EQ(r.events.size(), 3u);
        EXPECT_EQ(r.events[1], "text:" + c.expected);
        EXPECT_GT(r.pieces, 1);  // the case really splits, so joining is exercised
    }
}

// Empty and blank input count as failures too, as does a second root element. Each case must log
// exactly once, so the counter is reset inside the loop.
TEST_F(SaxTest, MalformedXmlFailsWithOneLineNamingTheFileAndLine) {
    const char* cases[] = {
        "",
        "   ",
        "<a>",
        "<a><b></a></b>",
        "<a></a><b></b>",
        "<a x=1></a>",
        "<a>&unknown;</a>",
        "not xml at all",
        "<a>\n\n<b>\n</a>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        resetErrorCount();
        Recorder r;
        EXPECT_FALSE(parse(xml, r, "maps/broken.tmx"));
        EXPECT_EQ(errorCount(), 1);
        EXPECT_NE(lastError().find("maps/broken.tmx"), std::string::npos) << lastError();
        EXPECT_NE(lastError().find("line"), std::string::npos) << lastError();
    }
    resetErrorCount();
    Recorder r;
    EXPECT_FALSE(parse("<a>\n\n<b>\n</a>", r, "x.xml"));
    EXPECT_NE(lastError().find("line 4"), std::string::npos) << lastError();
}

TEST_F(SaxTest, ParsesDataFilesThroughTheDataRoot) {
    TempDir tmp;
    tmp.write("db/etc.xml", "<KElo><Data><desc_>a</desc_></Data></KElo>");
    tmp.write("db/bad.xml", "<KElo><Data>");
    FileSystem::shared().setDataRoot(tmp.path());

    Recorder ok;
    EXPECT_TRUE(parseXmlFile("db/etc.xml", ok));
    EXPECT_EQ(ok.events.front(), "start KElo");

    Recorder bad;
    EXPECT_FALSE(parseXmlFile("db/bad.xml", bad));
    // SetUp set the count to zero and the good file added nothing, so the one error is from the
    // truncated file.
    EXPECT_EQ(errorCount(), 1);
    EXPECT_NE(lastError().find("db/bad.xml"), std::string::npos);

    // One path has no file and the other climbs out of the data root. Both must fail before the
    // handler sees any event.
    for (const char* path : {"db/none.xml", "../etc.xml"}) {
        SCOPED_TRACE(path);
        resetErrorCount();
        Recorder r;
        EXPECT_FALSE(parseXmlFile(path, r));
        EXPECT_TRUE(r.events.empty());
        EXPECT_EQ(errorCount(), 1);
        EXPECT_NE(lastError().find(path), std::string::npos);
    }
}

}  // namespace
