#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct MessageBoxRecord {
    std::string title;
    std::string text;
};

// Shows a message box: always recorded, in order, and handed to the host's handler when
// one is set. Null texts count as empty.
void messageBox(const char* text, const char* title);

using MessageBoxHandler = std::function<void(const std::string& title, const std::string& text)>;
// Pass an empty function to remove the handler.
void setMessageBoxHandler(MessageBoxHandler handler);

// The boxes shown and not yet popped, oldest first.
const std::vector<MessageBoxRecord>& pendingMessageBoxes();
// Takes the oldest box; false when there is none.
bool popMessageBox(MessageBoxRecord& out);
void clearMessageBoxes();

}  // namespace engine
