#pragma once
// DeviceClock: the phone's local wall clock, as ticks of 100 ns since 0001-01-01 00:00 local time (the
// unit the notifications file uses).
//
// By default it reads the system's local time. Set(ticks) pins it for tests and demos: from then on it
// reads that time plus the engine's unscaled time elapsed since the call, so headless frames (1/60 s each)
// move it forward and nothing depends on the real clock.
#include <cstdint>
#include <string>

#include "engine/core/Application.h"

namespace Engine {

class DeviceClock : public Service {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerHour = 3600 * TicksPerSecond;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t NowTicks() const;
    void Set(std::int64_t localTicks);
    void UseSystemClock() { pinned = false; }
    bool IsPinned() const { return pinned; }

    // A local calendar time as ticks (month and day from 1).
    static std::int64_t Ticks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // "2024-05-01 10:00:00".
    static std::string Format(std::int64_t ticks);

    struct CalendarDate {
        std::int64_t year;
        unsigned month, day;  // from 1
    };
    // The calendar date of a tick count (proleptic Gregorian).
    static CalendarDate DateOf(std::int64_t ticks);

private:
    static double EngineSeconds();

    bool pinned = false;
    std::int64_t pinnedTicks = 0;
    double pinnedAt = 0;  // engine unscaled time of Set
};

}  // namespace Engine
