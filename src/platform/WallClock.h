#pragma once
#include <chrono>
#include <ctime>
#include <functional>

namespace Platform {

// The time of day, the one outside clock game code may read (transaction
// numbers, the date sent with a bonus code). A recording notes every reading
// and its replay gives the same readings back.
struct WallTime {
    std::chrono::system_clock::time_point At;
    long UtcOffset = 0; // seconds east of UTC, local time's offset at that moment

    static WallTime Now();
    // The local calendar time of the reading (by its own offset).
    std::tm Local() const;
    // Replaces the source (nullptr: the system clock and time zone).
    static void SetSource(std::function<WallTime()> source);
    static WallTime System();
};

} // namespace Platform
