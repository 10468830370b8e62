#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Receiver of SAX events in document order. attrs is a null-terminated array of
// alternating attribute names and values. Text may arrive in several pieces.
class SaxHandler {
public:
    virtual ~SaxHandler();
    virtual void startElement(const char* name, const char** attrs) { (void)name, (void)attrs; }
    virtual void endElement(const char* name) { (void)name; }
    virtual void characters(const char* text, int len) { (void)text, (void)len; }
};

// Parses a data file (relative to the data root) as UTF-8 XML. False when the file is
// missing, refused or not well-formed; the failure is logged as one line naming the file.
bool parseXmlFile(const std::string& relativePath, SaxHandler& handler);
// Same for a buffer in memory; nameForLog names it in the failure line.
bool parseXmlBuffer(const char* data, size_t len, SaxHandler& handler, const std::string& nameForLog);

}  // namespace engine
