/*
 * Checks that message boxes are queued as records and, when a handler is set, also handed to it.
 * messageBox() takes the text first and the title second, while the handler receives the title
 * first. Queue and handler are state shared by the tests, so the fixture clears both before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MessageBox.h"

using namespace engine;

namespace {

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override {
        clearMessageBoxes();
        setMessageBoxHandler(nullptr);
    }
    // Clearing the handler here as well keeps a callback that captures a test's local variables
    // from outliving them.
    void TearDown() override { SetUp(); }
};

TEST_F(MessageBoxTest, BoxesAreRecordedAndPoppedOldestFirst) {
    messageBox("9.99 USD", "Purchase is complete!");
    messageBox("1 Day = 1 Coin", "Gift has arrived.");
    // Null arguments still make a box, with an empty title and text.
    messageBox(nullptr, nullptr);
    ASSERT_EQ(pendingMessageBoxes().size(), 3u);

    MessageBoxRecord box;
    ASSERT_TRUE(popMessageBox(box));
    EXPECT_EQ(box.title, "Purchase is complete!");
    EXPECT_EQ(box.text, "9.99 USD");
    ASSERT_TRUE(popMessageBox(box));
    EXPECT_EQ(box.title, "Gift has arrived.");
    EXPECT_EQ(box.text, "1 Day = 1 Coin");
    ASSERT_TRUE(popMessageBox(box));
    EXPECT_EQ(box.title, "");
    EXPECT_EQ(box.text, "");
    EXPECT_FALSE(popMessageBox(box));
}

TEST_F(MessageBoxTest, HostHandlerSeesTitleAndTextToo) {
    std::vector<std::string> shown;
    setMessageBoxHandler(
        [&](const std::string& title, const std::string& text) { shown.push_back(title + "|" + text); });
    messageBox("19.99 USD", "Purchase is complete!");
    EXPECT_EQ(shown, (std::vector<std::string>{"Purchase is complete!|19.99 USD"}));
    // Calling the handler does not take the box off the queue.
    EXPECT_EQ(pendingMessageBoxes().size(), 1u);

    setMessageBoxHandler(nullptr);
    messageBox("t", "T");
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(pendingMessageBoxes().size(), 2u);
    clearMessageBoxes();
    EXPECT_TRUE(pendingMessageBoxes().empty());
}

}  // namespace
