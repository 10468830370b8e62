/*
 * Turns property-list XML into a tree of Dictionary, Array and String objects, and reads
 * brace-delimited number texts into vectors, sizes and rectangles. parsePropertyList feeds the
 * buffer to a PlistBuilder, whose element callbacks grow the tree with a stack of open containers.
 * The first structural error is kept as text and turns later callbacks into no-ops; it is reported
 * after parsing if the XML itself was well-formed. The text parsers share a small cursor and write
 * their output only once the whole text has matched.
 */
#include "engine/PropertyList.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Sax.h"

namespace engine {
namespace {

// Blanks inside the text stay; a text of blanks only gives an empty string.
std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

// Containers are attached at their start tag, so their children find them on top of m_stack; text
// elements collect characters and take effect at their end tag. In a dict with key "a" and integer
// " 5 ", the key waits in the frame until the integer ends, then the String "5" is set under "a".
class PlistBuilder : public SaxHandler {
public:
    // Frees a partial tree after a failure; after takeRoot m_root is null and nothing is released.
    ~PlistBuilder() override { safeRelease(m_root); }

    void startElement(const char* name, const char** /*attrs*/) override {
        if (!m_error.empty()) return;
        if (m_collecting) return fail(std::string("element <") + name + "> inside <" + m_textElement + ">");
        if (std::strcmp(name, "plist") == 0) {
            if (m_sawPlist || !m_stack.empty() || m_root) return fail("misplaced <plist>");
            m_sawPlist = true;
        } else if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            const bool isArray = name[0] == 'a';
            Ref* container = isArray ? static_cast<Ref*>(new Array()) : new Dictionary();
            // Only an attached container may become the top frame; when attach fails it has
            // already released it.
            if (attach(container)) m_stack.push_back(Frame{container, isArray});
        } else if (std::strcmp(name, "key") == 0) {
            Dictionary* dict = topDict();
            if (!dict) return fail("<key> outside a dict");
            if (m_stack.back().hasKey) return fail("key '" + m_stack.back().key + "' has no value");
            startText("key");
        } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "integer") == 0 ||
                   std::strcmp(name, "real") == 0) {
            // A literal is stored because m_textElement is read after this call, when the parser's
            // name may be gone.
            startText(name[0] == 's' ? "string" : name[0] == 'i' ? "integer" : "real");
        } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            attach(new String(name));
        } else {
            fail(std::string("unknown element <") + name + ">");
        }
    }

    void endElement(const char* name) override {
        if (!m_error.empty()) return;
        // Nested elements fail in startElement, so an end tag seen while collecting closes the
        // text element itself.
        if (m_collecting) {
            m_collecting = false;
            if (m_textElement[0] == 'k') {
                m_stack.back().key = m_text;
                m_stack.back().hasKey = true;
            } else if (m_textElement[0] == 's') {
                attach(new String(m_text));
            } else {
                attach(new String(trimmed(m_text)));
            }
        } else if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            // hasKey is set only in dict frames, so this catches a dict that closes right after a
            // key.
            if (!m_stack.empty() && m_stack.back().hasKey) return fail("key '" + m_stack.back().key + "' has no value");
            if (!m_stack.empty()) m_stack.pop_back();
        }
    }

    void characters(const char* text, int len) override {
        if (m_error.empty() && m_collecting) m_text.append(text, static_cast<size_t>(len));
    }

    const std::string& error() const { return m_error; }
    // Hands the root over to the caller (one reference), or nullptr.
    Ref* takeRoot() {
        Ref* root = m_root;
        m_root = nullptr;
        return root;
    }

private:
    struct Frame {
        Ref* container = nullptr;
        bool isArray = false;
        std::string key = {};
        bool hasKey = false;
    };

    void fail(const std::string& why) {
        if (m_error.empty()) m_error = why;
    }

    void startText(const char* literalName) {
        m_collecting = true;
        m_textElement = literalName;
        m_text.clear();
    }

    Dictionary* topDict() const {
        if (m_stack.empty() || m_stack.back().isArray) return nullptr;
        return static_cast<Dictionary*>(m_stack.back().container);
    }

    // Places a new value (its creation reference is consumed) where the document puts it.
    bool attach(Ref* value) {
        // The root keeps its creation reference in m_root; nested values give theirs up once
        // inserted.
        if (m_stack.empty()) {
            if (m_root) {
                value->release();
                fail("more than one top-level value");
                return false;
            }
            m_root = value;
            return true;
        }
        Frame& top = m_stack.back();
        if (top.isArray) {
            static_cast<Array*>(top.container)->add(value);
        } else {
            if (!top.hasKey) {
                value->release();
                fail("value without a key in a dict");
                return false;
            }
            static_cast<Dictionary*>(top.container)->setObject(value, top.key);
            // The key is used up, so the next value needs a new one.
            top.hasKey = false;
        }
        value->release();
        return true;
    }

    Ref* m_root = nullptr;
    std::vector<Frame> m_stack;  // containers are owned by the tree under m_root
    bool m_sawPlist = false;
    bool m_collecting = false;
    const char* m_textElement = "";  // a literal naming the text element being read
    std::string m_text;
    std::string m_error;
};

// Cursor over a sprite-sheet value text.
struct Scanner {
    const char* p;
    void skipBlanks() {
        while (*p == ' ' || *p == '\t') ++p;
    }
    bool expect(char c) {
        skipBlanks();
        if (*p != c) return false;
        ++p;
        return true;
    }
    bool number(float& out) {
        skipBlanks();
        char* end = nullptr;
        errno = 0;
        float v = std::strtof(p, &end);
        // Rejects text without a number, out-of-range values, and the inf and nan spellings that
        // strtof accepts. The cursor and out change only after this check.
        if (end == p || errno == ERANGE || !std::isfinite(v)) return false;
        p = end;
        out = v;
        return true;
    }
    bool pair(float& a, float& b) { return expect('{') && number(a) && expect(',') && number(b) && expect('}'); }
    bool atEnd() {
        skipBlanks();
        return *p == '\0';
    }
};

}  // namespace

Dictionary* parsePropertyList(const char* data, size_t len, const std::string& nameForLog) {
    PlistBuilder builder;
    if (!parseXmlBuffer(data, len, builder, nameForLog)) return nullptr;  // already logged
    if (!builder.error().empty()) {
        reportError("property list '%s' is malformed: %s", nameForLog.c_str(), builder.error().c_str());
        return nullptr;
    }
    // Taking the root stops the builder's destructor from releasing it, so each path below has to
    // dispose of it.
    Ref* root = builder.takeRoot();
    auto* dict = dynamic_cast<Dictionary*>(root);
    // A plist without a value leaves root null, which also ends here; safeRelease ignores it.
    if (!dict) {
        safeRelease(root);
        reportError("property list '%s' has no dict at its root", nameForLog.c_str());
        return nullptr;
    }
    return autoreleased(dict);
}

Dictionary* loadPropertyList(const std::string& relativePath) {
    std::string content;
    if (!FileSystem::shared().readFile(relativePath, content)) return nullptr;
    return parsePropertyList(content.data(), content.size(), relativePath);
}

bool parseVec2(const std::string& text, Vec2& out) {
    Scanner s{text.c_str()};
    float x, y;
    // The scanner stops at the first NUL, so the length comparison rejects text that carries one,
    // along with whatever follows it.
    if (!s.pair(x, y) || !s.atEnd() || text.size() != std::strlen(text.c_str())) return false;
    out = Vec2(x, y);
    return true;
}

bool parseSize(const std::string& text, Size& out) {
    Vec2 v;
    if (!parseVec2(text, v)) return false;
    out = Size(v.x, v.y);
    return true;
}

bool parseRect(const std::string& text, Rect& out) {
    Scanner s{text.c_str()};
    float x, y, w, h;
    // For "{{2,3},{64,32}}" the outer braces enclose two pairs, giving x 2, y 3, w 64 and h 32.
    if (!(s.expect('{') && s.pair(x, y) && s.expect(',') && s.pair(w, h) && s.expect('}')) || !s.atEnd() ||
        text.size() != std::strlen(text.c_str()))
        return false;
    out = Rect(x, y, w, h);
    return true;
}

}  // namespace engine
