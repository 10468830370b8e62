/*
 * Takes one clock reading per object and splits it into local time, so month and day always agree.
 */
#include "core/LocalDate.h"

namespace {

std::time_t ReadSystemClock() { return std::time(nullptr); }

CLocalDate::Clock g_clock = &ReadSystemClock;

}  // namespace

CLocalDate::CLocalDate() : m_tTime(g_clock()), m_tmLocal() { localtime_r(&m_tTime, &m_tmLocal); }

// Affects only dates constructed afterwards.
void CLocalDate::SetClock(Clock clock) { g_clock = clock ? clock : &ReadSystemClock; }
