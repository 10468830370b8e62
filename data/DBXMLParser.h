#pragma once

#include <string>

#include "engine/Containers.h"
#include "engine/Ref.h"
#include "engine/Sax.h"

// Reader of one data XML database: root <KElo>, one <Data> per record, the record named
// by its first child <desc_>, every other child a field whose text is kept as a string.
class CDBInfo : public engine::Ref, public engine::SaxHandler {
public:
    // Record name -> record dictionary (key -> engine::String), autoreleased; the caller
    // retains it to keep it. Null when the file is missing, malformed or not rooted at
    // KElo; each of these is reported as one error line naming the file.
    static engine::Dictionary* formatWithDBXMLFile(const char* fileName);

    CDBInfo() = default;
    ~CDBInfo() override;

    bool initWithDBXMLFile(const char* fileName);
    bool parseXMLFile(const std::string& path);

    void startElement(const char* name, const char** attrs) override;
    void endElement(const char* name) override;
    void characters(const char* text, int len) override;

    engine::Dictionary* GetRootDict() const { return m_pRootDict; }

private:
    enum enElementState { STATE_NONE, STATE_ROOT, STATE_RECORD_NAME, STATE_FIELD };

    // Applies the text gathered since the element's start (or its last child).
    void FlushText();

    engine::Dictionary* m_pRootDict = nullptr;     // owned
    engine::Dictionary* m_pCurrentDict = nullptr;  // a holder (kept by the release pool) or a record
    std::string m_sCurrentKey;
    enElementState m_eState = STATE_NONE;
    std::string m_sPath;

    std::string m_sText;  // text may come in several callbacks
    bool m_bHasText = false;
    int m_nDepth = 0;
    std::string m_sDocumentRoot;
};
