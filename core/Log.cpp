#include "core/Log.h"

void CLog::Log(const char* /*format*/, ...) {}

void CLog::SetShowDlg(bool /*show*/) {}
