/*
 * Builds a two-level dictionary, record name to fields, from the callbacks of one SAX parse.
 * Element starts set a state and a key, character data gathers in a buffer, and FlushText files it
 * when the next element starts or the current one ends. The handlers share that state, so the
 * flush must come before either of them changes it.
 */
#include "data/DBXMLParser.h"

#include <cstring>

#include "engine/Log.h"

namespace {

const char* const kRootElement = "KElo";

}  // namespace

CDBInfo::~CDBInfo() { engine::safeRelease(m_pRootDict); }

engine::Dictionary* CDBInfo::formatWithDBXMLFile(const char* fileName) {
    CDBInfo* reader = new CDBInfo();
    if (!reader->initWithDBXMLFile(fileName)) {
        reader->release();
        return nullptr;
    }
    engine::Dictionary* root = reader->m_pRootDict;
    // The reader's own reference goes with the reader; this one goes at the pool's drain.
    root->retain();
    root->autorelease();
    reader->autorelease();
    return root;
}

bool CDBInfo::initWithDBXMLFile(const char* fileName) {
    m_sPath = fileName ? fileName : "";
    return parseXMLFile(m_sPath);
}

bool CDBInfo::parseXMLFile(const std::string& path) {
    // The engine reports a missing, empty or malformed file itself, naming it.
    if (!engine::parseXmlFile(path, *this)) return false;
    // m_sDocumentRoot holds the outermost element, so a KElo nested in some other root is refused
    // even though startElement has already built a dictionary for it; the destructor releases that
    // dictionary.
    if (m_sDocumentRoot != kRootElement || m_pRootDict == nullptr) {
        engine::reportError("database '%s' has root element <%s>, not <%s>: no records read", path.c_str(),
                            m_sDocumentRoot.c_str(), kRootElement);
        return false;
    }
    return true;
}

void CDBInfo::startElement(const char* name, const char** attrs) {
    (void)attrs;
    // The buffered text belongs to the enclosing element, so it is filed under the old state and
    // key before they are overwritten.
    FlushText();
    if (m_nDepth++ == 0) m_sDocumentRoot = name;

    if (std::strcmp(name, kRootElement) == 0) {
        // A later KElo leaves the first one as the root.
        if (m_pRootDict == nullptr) m_pRootDict = new engine::Dictionary();
        m_eState = STATE_ROOT;
    } else if (std::strcmp(name, "Data") == 0) {
        m_pCurrentDict = engine::Dictionary::create();
    } else if (std::strcmp(name, "desc_") == 0) {
        m_eState = STATE_RECORD_NAME;
        m_sCurrentKey = "desc_";
    } else {
        m_eState = STATE_FIELD;
        m_sCurrentKey = name;
    }
}

void CDBInfo::endElement(const char* name) {
    FlushText();
    --m_nDepth;

    if (std::strcmp(name, "array") == 0) {
        engine::assertReport(false, __FILE__, __func__, __LINE__, "The plist file is wrong!");
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        if (m_pCurrentDict != nullptr)
            m_pCurrentDict->setObject(engine::String::create(name[0] == 't' ? "1" : "0"), m_sCurrentKey);
    }
    // Line breaks and indentation between elements arrive in this state, and characters drops
    // them.
    m_eState = STATE_NONE;
}

void CDBInfo::characters(const char* text, int len) {
    if (m_eState != STATE_RECORD_NAME && m_eState != STATE_FIELD) return;
    if (text == nullptr || len <= 0) return;
    m_sText.append(text, static_cast<std::size_t>(len));
    m_bHasText = true;
}

void CDBInfo::FlushText() {
    // Without text nothing is filed: an empty field's key is absent from the record rather than
    // stored as an empty string.
    if (!m_bHasText) return;
    std::string text;
    text.swap(m_sText);
    m_bHasText = false;

    if (m_eState == STATE_RECORD_NAME) {
        engine::Dictionary* record = engine::Dictionary::create();
        if (m_pCurrentDict != nullptr) m_pCurrentDict->setObject(record, text);
        m_sCurrentKey.clear();
        // Fields that follow go straight into the record, which is also filed in the root, so
        // nothing is left to do when Data closes.
        m_pCurrentDict = record;
        // Replaces an earlier record of the same name whole.
        if (m_pRootDict != nullptr) m_pRootDict->setObject(record, text);
    } else if (m_eState == STATE_FIELD) {
        if (m_pCurrentDict != nullptr) m_pCurrentDict->setObject(engine::String::create(text), m_sCurrentKey);
    }
}
