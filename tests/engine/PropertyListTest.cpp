/*
 * Checks the property list reader, which turns XML into a tree of Dictionary, Array and String
 * objects, and the parsers that turn strings such as "{{2,4},{48,50}}" into points, sizes and
 * rectangles. A list that cannot be read has to give null and one reported error naming the file.
 * Trees are autoreleased, so the fixture drains the pool after each test, and it resets the error
 * count before it. The value parsers are tested without the fixture, as they fill a variable of
 * the caller and return whether the text was accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "tests/engine/TempDir.h"

using namespace engine;

namespace {

class PropertyListTest : public testing::Test {
protected:
    void SetUp() override { resetErrorCount(); }
    // The trees stay valid until this drain, so a test can use the returned pointers without
    // retaining them.
    void TearDown() override { AutoreleasePool::shared().drain(); }

    // Nothing is read from disk here; the name serves to identify the list in error messages.
    static Dictionary* parse(const std::string& xml, const std::string& name = "sheet.plist") {
        return parsePropertyList(xml.data(), xml.size(), name);
    }
    // dynamic_cast gives null both for a missing value and for a value of another type, so either
    // one shows up as a failed comparison instead of a crash.
    static std::string text(const Ref* value) {
        auto* s = dynamic_cast<const String*>(value);
        return s ? s->text() : "<not a string>";
    }
};

// Three tests use this list, so a change to it touches the content, ownership and loading checks
// alike. Its metadata part holds the awkward values: a number and a string with spaces round them,
// an escaped ampersand, an empty string element and an array that contains an array, a dictionary
// and an empty array.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>owl_walk_01.png</key>
        <dict>
            <key>frame</key>
            <string>{{2,4},{48,50}}</string>
            <key>offset</key>
            <string>{-1.5,0}</string>
            <key>rotated</key>
            <false/>
            <key>sourceSize</key>
            <string>{52,52}</string>
        </dict>
        <key>owl_walk_02.png</key>
        <dict>
            <key>frame</key>
            <string>{{52,4},{48,50}}</string>
            <key>rotated</key>
            <true/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key>
        <integer> 2 </integer>
        <key>scale</key>
        <real>0.5</real>
        <key>name</key>
        <string>  snow &amp; ice  </string>
        <key>empty</key>
        <string/>
        <key>layers</key>
        <array>
            <string>a</string>
            <array><integer>1</integer><integer>2</integer></array>
            <dict><key>deep</key><true/></dict>
            <array/>
        </array>
    </dict>
</dict>
</plist>
)";

TEST_F(PropertyListTest, BuildsNestedDictionariesArraysAndStrings) {
    Dictionary* root = parse(kSheet);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(errorCount(), 0);
    EXPECT_EQ(root->allKeys(), (std::vector<std::string>{"frames", "metadata"}));

    auto* frames = dynamic_cast<Dictionary*>(root->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->count(), 2u);
    auto* first = dynamic_cast<Dictionary*>(frames->objectForKey("owl_walk_01.png"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first->objectForKey("frame")), "{{2,4},{48,50}}");
    // Booleans and numbers are stored as String objects too: <false/> becomes "false", and
    // boolValue(), intValue() and floatValue() convert it when asked.
    EXPECT_EQ(text(first->objectForKey("rotated")), "false");
    EXPECT_FALSE(stringForKey(first, "rotated")->boolValue());
    auto* second = dynamic_cast<Dictionary*>(frames->objectForKey("owl_walk_02.png"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(text(second->objectForKey("rotated")), "true");
    EXPECT_TRUE(stringForKey(second, "rotated")->boolValue());

    auto* meta = dynamic_cast<Dictionary*>(root->objectForKey("metadata"));
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(text(meta->objectForKey("format")), "2");  // numbers are trimmed
    EXPECT_EQ(stringForKey(meta, "format")->intValue(), 2);
    EXPECT_FLOAT_EQ(stringForKey(meta, "scale")->floatValue(), 0.5f);
    EXPECT_EQ(text(meta->objectForKey("name")), "  snow & ice  ");  // strings are not
    EXPECT_EQ(text(meta->objectForKey("empty")), "");

    auto* layers = dynamic_cast<Array*>(meta->objectForKey("layers"));
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->count(), 4u);
    EXPECT_EQ(text(layers->objectAt(0)), "a");
    auto* inner = dynamic_cast<Array*>(layers->objectAt(1));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->count(), 2u);
    EXPECT_EQ(text(inner->objectAt(1)), "2");
    auto* deep = dynamic_cast<Dictionary*>(layers->objectAt(2));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(text(deep->objectForKey("deep")), "true");
    auto* none = dynamic_cast<Array*>(layers->objectAt(3));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

TEST_F(PropertyListTest, ResultIsAutoreleasedAndOwnsItsTree) {
    Dictionary* root = parse(kSheet);
    ASSERT_NE(root, nullptr);
    // The one reference is the pool's, so a caller that wants to keep the root past the next drain
    // has to retain it.
    EXPECT_EQ(root->refCount(), 1u);
    auto* frames = dynamic_cast<Dictionary*>(root->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->refCount(), 1u);  // held by its parent only
    // This takes the count from 1 to 2. Freeing the root brings it back to 1, and the dictionary
    // must still be whole, with both of its frames.
    frames->retain();
    // Read before the drain because draining empties the pool.
    size_t pooled = AutoreleasePool::shared().size();
    AutoreleasePool::shared().drain();  // frees the root, which lets go of frames
    EXPECT_GE(pooled, 1u);
    EXPECT_EQ(frames->refCount(), 1u);
    EXPECT_EQ(frames->count(), 2u);
    frames->release();
}

// The dictionary stands here without a plist element round it. The second value for k takes the
// place of the first, so the count stays 1.
TEST_F(PropertyListTest, LaterKeyReplacesEarlierAndBareDictIsAccepted) {
    Dictionary* root = parse("<dict><key>k</key><string>1</string><key>k</key><string>2</string></dict>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->count(), 1u);
    EXPECT_EQ(text(root->objectForKey("k")), "2");
}

// Parsing has to get through 2000 nested arrays, and so does freeing them, which happens when
// TearDown drains the pool.
TEST_F(PropertyListTest, DeepNestingIsFine) {
    std::string xml = "<plist><dict><key>a</key>";
    for (int i = 0; i < 2000; ++i) xml += "<array>";
    xml += "<string>bottom</string>";
    for (int i = 0; i < 2000; ++i) xml += "</array>";
    xml += "</dict></plist>";
    Dictionary* root = parse(xml);
    ASSERT_NE(root, nullptr);
    Ref* node = root->objectForKey("a");
    // Each array holds a single element, so 2000 steps through index 0 end at the string. The
    // check inside the loop stops the walk before a missing level is used.
    for (int i = 0; i < 2000; ++i) {
        auto* array = dynamic_cast<Array*>(node);
        ASSERT_NE(array, nullptr);
        node = array->objectAt(0);
    }
    EXPECT_EQ(text(node), "bottom");
}

// Some inputs are not well-formed XML; others are, but break the rules of a list, such as a key
// without a value or a root that is not a dictionary. "two roots" is refused although its first
// dictionary is complete, so what was already built is not handed out. In each case the error must
// be reported once, not again at every open level.
TEST_F(PropertyListTest, MalformedListsGiveNullWithOneLineNamingTheFile) {
    struct Case {
        const char* what;
        const char* xml;
    } cases[] = {
        {"not XML", "frames = {}"},
        {"unclosed", "<plist><dict><key>a</key><string>x</string>"},
        {"empty", ""},
        {"root is an array", "<plist><array><string>a</string></array></plist>"},
        {"root is a string", "<plist><string>a</string></plist>"},
        {"no value at all", "<plist></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"two keys in a row", "<plist><dict><key>a</key><key>b</key><string>x</string></dict></plist>"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>"},
        {"key in an array", "<plist><dict><key>a</key><array><key>b</key></array></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><date>2012-01-01</date></dict></plist>"},
        {"element inside a string", "<plist><dict><key>a</key><string>x<b/></string></dict></plist>"},
        {"element inside a key", "<plist><dict><key>a<true/></key><string>x</string></dict></plist>"},
        {"two roots", "<plist><dict></dict><dict></dict></plist>"},
        {"nested plist", "<plist><dict><key>a</key><plist/></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count adds up over calls, so without the reset the second case would find 2.
        resetErrorCount();
        EXPECT_EQ(parse(c.xml, "zwoptex/mob_owl.plist"), nullptr);
        EXPECT_EQ(errorCount(), 1);
        EXPECT_NE(lastError().find("zwoptex/mob_owl.plist"), std::string::npos) << lastError();
    }
}

TEST_F(PropertyListTest, LoadsFromTheDataRoot) {
    TempDir tmp;
    tmp.write("zwoptex/mob_owl.plist", kSheet);
    // Relative names are looked up under this root, so tmp has to live until both loads are done.
    FileSystem::shared().setDataRoot(tmp.path());
    Dictionary* root = loadPropertyList("zwoptex/mob_owl.plist");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->objectForKey("frames"), nullptr);

    // A missing file ends like malformed text, with null and one error. The count of 1 also shows
    // that the good load before it reported nothing.
    EXPECT_EQ(loadPropertyList("zwoptex/none.plist"), nullptr);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_NE(lastError().find("zwoptex/none.plist"), std::string::npos);
}

TEST(SheetValues, ParsesPointsSizesAndRects) {
    Vec2 v;
    ASSERT_TRUE(parseVec2("{-1.5,0}", v));
    EXPECT_EQ(v, Vec2(-1.5f, 0));
    // Spaces may stand round the braces, the comma and the numbers, and a number may have an
    // exponent: 4e1 is 40.
    ASSERT_TRUE(parseVec2(" { 3 , 4e1 } ", v));
    EXPECT_EQ(v, Vec2(3, 40));
    Size s;
    ASSERT_TRUE(parseSize("{52,48}", s));
    EXPECT_EQ(s, Size(52, 48));
    Rect r;
    ASSERT_TRUE(parseRect("{{2,4},{48,50}}", r));
    EXPECT_EQ(r, Rect(2, 4, 48, 50));
    // The outer and inner braces allow the same spacing, and the origin may be negative or
    // fractional.
    ASSERT_TRUE(parseRect("{ {0.5, -2} , {10,20} }", r));
    EXPECT_EQ(r, Rect(0.5f, -2, 10, 20));
}

// Results are preset to 7 so that a stray write shows. In "{1,2}x" both numbers can be read before
// the extra character is met, so nothing may be stored until the whole text has been accepted.
// Values that are not finite, such as nan and inf, are refused as well, and so is a rectangle
// where a pair is wanted.
TEST(SheetValues, RejectsOtherTextAndLeavesTheResultAlone) {
    const char* pairs[] = {"",      "{}",     "{1}",     "{1,2",    "1,2",     "{1;2}",
                           "{a,b}", "{1,2}x", "{1,2,3}", "{nan,1}", "{1,inf}", "{{1,2},{3,4}}"};
    for (const char* text : pairs) {
        SCOPED_TRACE(text);
        Vec2 v(7, 7);
        EXPECT_FALSE(parseVec2(text, v));
        EXPECT_EQ(v, Vec2(7, 7));
        Size s(7, 7);
        EXPECT_FALSE(parseSize(text, s));
        EXPECT_EQ(s, Size(7, 7));
    }
    // These are near misses: a plain pair, a size with one number, a missing last brace, no comma
    // between the pairs, text after the end and a third pair.
    const char* rects[] = {
        "", "{1,2}", "{{1,2},{3}}", "{{1,2},{3,4}", "{{1,2}{3,4}}", "{{1,2},{3,4}} tail", "{{1,2},{3,4},{5,6}}"};
    for (const char* text : rects) {
        SCOPED_TRACE(text);
        Rect r(7, 7, 7, 7);
        // In "{{1,2},{3}}" the origin is good and the size is not; the origin must not be stored
        // on its own.
        EXPECT_FALSE(parseRect(text, r));
        EXPECT_EQ(r, Rect(7, 7, 7, 7));
    }
}

}  // namespace
