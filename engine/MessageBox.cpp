/*
 * Queues message boxes and passes each one to the handler when one is set. Being handled does not
 * take a box off the queue; it stays until popMessageBox or clearMessageBoxes removes it.
 */
#include "engine/MessageBox.h"

namespace engine {
namespace {

struct MessageBoxState {
    std::vector<MessageBoxRecord> pending;
    MessageBoxHandler handler;
};

MessageBoxState& state() {
    static MessageBoxState s;
    return s;
}

}  // namespace

void messageBox(const char* text, const char* title) {
    MessageBoxRecord record{title ? title : "", text ? text : ""};
    state().pending.push_back(record);
    // A copy, so a handler may replace itself.
    MessageBoxHandler handler = state().handler;
    // The handler gets the local record, so its texts stay valid even if it pops or clears the
    // queue.
    if (handler) handler(record.title, record.text);
}

void setMessageBoxHandler(MessageBoxHandler handler) { state().handler = std::move(handler); }

const std::vector<MessageBoxRecord>& pendingMessageBoxes() { return state().pending; }

bool popMessageBox(MessageBoxRecord& out) {
    auto& pending = state().pending;
    if (pending.empty()) return false;
    out = pending.front();
    pending.erase(pending.begin());
    return true;
}

void clearMessageBoxes() { state().pending.clear(); }

}  // namespace engine
