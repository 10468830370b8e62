/*
 * Runs expat over a memory buffer and passes its events to a SaxHandler through the user-data
 * pointer. parseXmlFile only loads the file and hands its bytes on. The callbacks return nothing,
 * so a handler that finds bad content has to remember it until the parse ends.
 */
#include "engine/Sax.h"

#include <expat.h>

#include <algorithm>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {
namespace {

// expat takes int lengths, so buffers go in pieces; text may then split at piece borders too.
const size_t kChunk = 16 * 1024;

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** attrs) {
    static_cast<SaxHandler*>(user)->startElement(name, attrs);
}

void XMLCALL onEnd(void* user, const XML_Char* name) { static_cast<SaxHandler*>(user)->endElement(name); }

void XMLCALL onText(void* user, const XML_Char* text, int len) {
    static_cast<SaxHandler*>(user)->characters(text, len);
}

}  // namespace

SaxHandler::~SaxHandler() = default;

bool parseXmlBuffer(const char* data, size_t len, SaxHandler& handler, const std::string& nameForLog) {
    // Naming the encoding here overrides one declared in the document.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) {
        reportError("XML parser could not be created for '%s'", nameForLog.c_str());
        return false;
    }
    XML_SetUserData(parser, &handler);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);

    bool ok = true;
    size_t pos = 0;
    // The body runs once even for an empty buffer, so expat gets its final call and reports the
    // missing root element.
    do {
        size_t n = std::min(kChunk, len - pos);
        // For example, 40000 bytes go as 16384, 16384 and 7232, with only the last marked final.
        int isFinal = pos + n == len;
        if (XML_Parse(parser, data + pos, static_cast<int>(n), isFinal) != XML_STATUS_OK) {
            reportError("XML error in '%s' at line %lu: %s", nameForLog.c_str(),
                        static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                        XML_ErrorString(XML_GetErrorCode(parser)));
            ok = false;
            break;
        }
        pos += n;
    } while (pos < len);
    XML_ParserFree(parser);
    return ok;
}

bool parseXmlFile(const std::string& relativePath, SaxHandler& handler) {
    std::string content;
    if (!FileSystem::shared().readFile(relativePath, content)) return false;
    return parseXmlBuffer(content.data(), content.size(), handler, relativePath);
}

}  // namespace engine
