/*
 * Formats printf-style messages, writes them to stderr as single lines, and keeps the count and
 * last text of errors and failed assertions. The engine and device logs share one switch and
 * return before formatting when it is off, while reportError writes regardless of it. assertReport
 * counts a failure first and then goes through both logs, so it is counted even when nothing is
 * printed.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

const char* const kAssertTag = "engine";

struct LogState {
    bool toStderr = false;
    int errors = 0;
    std::string lastError;
    int assertions = 0;
    std::string lastAssertion;
};

// The state is built on the first call, so logging also works from static initialisers in other
// files.
LogState& state() {
    static LogState s;
    return s;
}

std::string vformat(const char* fmt, va_list args) {
    if (!fmt) return {};
    va_list copy;
    // Formatting uses up a va_list, so the first pass reads a copy and args stays fresh for the
    // second pass.
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    // vsnprintf returns the full length without the terminator: 511 still fits the 512 bytes,
    // while 512 takes the long path with a 513-byte string that is cut back to 512.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&big[0], big.size(), fmt, args);
    big.resize(static_cast<size_t>(n));
    return big;
}

// Keeps every message on one line whatever text a data file put into it.
void writeLine(const std::string& prefix, std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s%s\n", prefix.c_str(), text.c_str());
    std::fflush(stderr);
}

char priorityLetter(int priority) {
    switch (priority) {
        case kLogVerbose: return 'V';
        case kLogDebug: return 'D';
        case kLogInfo: return 'I';
        case kLogWarn: return 'W';
        case kLogError: return 'E';
        case kLogFatal: return 'F';
        default: return '?';
    }
}

}  // namespace

void setAndroidLogToStderr(bool enabled) { state().toStderr = enabled; }
bool androidLogToStderr() { return state().toStderr; }

void androidLog(int priority, const char* tag, const char* fmt, ...) {
    if (!state().toStderr) return;
    va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    std::string prefix = std::string(1, priorityLetter(priority)) + "/" + (tag ? tag : "") + ": ";
    writeLine(prefix, std::move(text));
}

void engineLog(const char* fmt, ...) {
    if (!state().toStderr) return;
    va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    writeLine("engine: ", std::move(text));
}

void reportError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    LogState& s = state();
    ++s.errors;
    // Stored before the text is moved away, and with its line breaks intact; only the printed line
    // has them turned into spaces.
    s.lastError = text;
    writeLine("error: ", std::move(text));
}

int errorCount() { return state().errors; }
void resetErrorCount() {
    state().errors = 0;
    state().lastError.clear();
}
const std::string& lastError() { return state().lastError; }

void assertReport(bool condition, const char* file, const char* function, int line, const char* message) {
    if (condition) return;
    LogState& s = state();
    ++s.assertions;
    // Null becomes empty text here, so the %s below is never given a null pointer.
    s.lastAssertion = message ? message : "";
    engineLog("Assert failed: %s", s.lastAssertion.c_str());
    androidLog(kLogError, kAssertTag, "%s function:%s line:%d", file ? file : "", function ? function : "", line);
}

int assertionCount() { return state().assertions; }
void resetAssertionCount() {
    state().assertions = 0;
    state().lastAssertion.clear();
}
const std::string& lastAssertion() { return state().lastAssertion; }

}  // namespace engine
