#pragma once

#include "core/Singleton.h"

// The game's own log sink: every line handed to it is dropped. Lines meant for the
// device log go through the Java bridge's log routine or the engine's log instead.
class CLog : public CSingleton<CLog> {
public:
    CLog() = default;
    ~CLog() = default;

    // The format is never interpreted and no argument is read.
    void Log(const char* format, ...);
    void SetShowDlg(bool show);
};
