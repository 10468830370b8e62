#pragma once

#include <cstdint>
#include <ctime>

// One reading of the device clock, in local time, for the daily gift.
class CLocalDate {
public:
    using Clock = std::time_t (*)();

    CLocalDate();

    // Local month, 1-12.
    int32_t month() const { return m_tmLocal.tm_mon + 1; }
    // Local day of the month, 1-31.
    int32_t mday() const { return m_tmLocal.tm_mday; }

    // Where readings come from; nullptr restores the C library's clock. Lets tests
    // cross a day change without waiting for one.
    static void SetClock(Clock clock);

private:
    std::time_t m_tTime;
    std::tm m_tmLocal;
};
