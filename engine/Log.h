#pragma once
#include <string>

namespace engine {

// Android log priorities, as the device log numbers them.
enum LogPriority {
    kLogVerbose = 2,
    kLogDebug = 3,
    kLogInfo = 4,
    kLogWarn = 5,
    kLogError = 6,
    kLogFatal = 7,
};

// Stand-in for the device log: one line "<P>/<tag>: <text>" on stderr when enabled, else dropped.
void androidLog(int priority, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// The engine's own debug log; shares the switch with the device log.
void engineLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Off by default, so test and game runs stay quiet.
void setAndroidLogToStderr(bool enabled);
bool androidLogToStderr();

// Errors of file loading and the like: always one line on stderr, and counted.
void reportError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int errorCount();
void resetErrorCount();
// Text of the last reported error, without the "error: " prefix.
const std::string& lastError();

// Non-fatal assertion of the data and map readers: when condition is false, logs
// "Assert failed: <message>" through the engine log, then "<file> function:<function> line:<line>"
// at error priority through the device log, and returns; execution goes on.
void assertReport(bool condition, const char* file, const char* function, int line, const char* message);
// Failed assertions are counted too, so tests can tell that one was reported.
int assertionCount();
void resetAssertionCount();
const std::string& lastAssertion();

}  // namespace engine
