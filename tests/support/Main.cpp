#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/support/EngineFixture.h"

namespace {

// Every fixture reads the generated content: without it one message says why and no test
// runs, where the fixtures would otherwise fail on null objects.
class ContentCheck : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string dir = testsupport::contentDir();
        struct stat info {};
        ASSERT_EQ(::stat((dir + "/sbdb.xml").c_str(), &info), 0)
            << "no generated content in " << dir
            << " (build the content target, or point TANDREL_CONTENT_DIR at a generated tree)";
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ContentCheck());
    return RUN_ALL_TESTS();
}
