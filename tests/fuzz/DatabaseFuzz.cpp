// The data XML database reader: a file reads to records of strings or to nothing, and
// reading it again gives the same records (no state is carried from one file to the next).
// A second desc_ in one Data element makes a record that also sits inside the first, under
// its name (a later record of that name may replace it in the root): the only values that
// are not strings are such records.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "data/DBXMLParser.h"
#include "engine/Containers.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using Records = std::map<std::string, std::map<std::string, std::string>>;

bool readRecords(Records& out) {
    out.clear();
    engine::Dictionary* root = CDBInfo::formatWithDBXMLFile("db.xml");
    if (!root) return false;
    for (const auto& record : *root) {
        auto* fields = dynamic_cast<engine::Dictionary*>(record.second);
        FUZZ_CHECK(fields, "record '%s' is no dictionary", record.first.c_str());
        auto& kept = out[record.first];
        for (const auto& field : *fields) {
            if (auto* text = dynamic_cast<engine::String*>(field.second)) {
                kept[field.first] = text->text();
                continue;
            }
            FUZZ_CHECK(dynamic_cast<engine::Dictionary*>(field.second),
                       "field '%s' of record '%s' is neither a string nor a record", field.first.c_str(),
                       record.first.c_str());
            kept[field.first] = "<record>";
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile("db.xml", data, size);
    Records first, second;
    const bool read = readRecords(first);
    fuzz::cleanUp();
    FUZZ_CHECK(readRecords(second) == read, "a second read of the same file %s", read ? "failed" : "succeeded");
    FUZZ_CHECK(first == second, "a second read of the same file gave other records");
    fuzz::cleanUp();
    return 0;
}
