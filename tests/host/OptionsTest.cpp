/*
 * Feeds argument lists to host::parseOptions and checks either the filled Options or the refusal.
 * The lists hold options alone, with no program name in front. A refused list must return false
 * and also leave a message in the error string.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/Options.h"

using host::Options;

namespace {

// The vector has no closing null entry, so parsing must stop at the count; for an empty list the
// count is 0 and data() may be null.
bool parse(std::vector<const char*> args, Options& out, std::string& error) {
    return host::parseOptions(static_cast<int>(args.size()), args.data(), out, error);
}

}  // namespace

TEST(Options, DefaultsWithoutArguments) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, 0u);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 960);
    EXPECT_FALSE(o.seeded);
    EXPECT_TRUE(o.data.empty());
}

TEST(Options, EveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--frames", "120", "--screenshot", "out.png", "--input", "in.txt", "--seed", "-42",
                       "--data", "content", "--size", "320x480", "--fixed-step"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.input, "in.txt");
    EXPECT_TRUE(o.seeded);
    // The word after --seed is taken as its value, so the leading minus doesn't make it another
    // option.
    EXPECT_EQ(o.seed, -42);
    EXPECT_EQ(o.data, "content");
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.fixedStep);
}

TEST(Options, BadArguments) {
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"},
        {"headless"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-5"},
        {"--frames", "ten"},
        {"--frames", "10x"},
        {"--seed", "1.5"},
        {"--seed"},
        {"--size", "640"},
        {"--size", "640x"},
        {"--size", "0x960"},
        {"--size", "640x-960"},
        {"--size", "9000x100"},
        {"--size", "640x960x2"},
        {"--screenshot"},
        {"--screenshot", ""},
        {"--data"},
        {"--headless"},  // would never end
    };
    for (const auto& args : cases) {
        // Fresh for each case, so a message left by an earlier one can't satisfy the check on
        // error.
        Options o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0] << (args.size() > 1 ? std::string(" ") + args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}
