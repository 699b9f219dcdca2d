/*
 * Converts between calendar dates and ticks and reads the current local time, either from the
 * system or from a pinned start advanced by engine time. Both conversions go through day counts
 * relative to 1970, shifted to years that begin in March.
 */
#include "engine/device/DeviceClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace Engine {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the previous year, which puts the leap day at the
    // year's end. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, and the
    // result is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr std::int64_t DaysFromYearOneTo1970 = 719162;

}  // namespace

double DeviceClock::EngineSeconds() {
    Application* app = Application::TryCurrent();
    return app ? app->TimeData().unscaledTime : 0.0;
}

std::int64_t DeviceClock::NowTicks() const {
    // Pinned at engine time 2.0 and read at 2.5, the clock is 5,000,000 ticks further on. Without
    // an application EngineSeconds stays 0, so a pinned clock stands still.
    if (pinned) return pinnedTicks + static_cast<std::int64_t>(std::llround((EngineSeconds() - pinnedAt) * TicksPerSecond));
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The broken-down local time has whole seconds only; the rest is added back as microseconds,
    // ten ticks each.
    auto fraction = std::chrono::duration_cast<std::chrono::microseconds>(
                        now - std::chrono::system_clock::from_time_t(seconds)).count();
    if (fraction < 0) fraction = 0;
    return Ticks(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec) +
           fraction * 10;
}

void DeviceClock::Set(std::int64_t localTicks) {
    pinned = true;
    pinnedTicks = localTicks;
    pinnedAt = EngineSeconds();
}

std::int64_t DeviceClock::Ticks(int year, int month, int day, int hour, int minute, int second) {
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                        DaysFromYearOneTo1970;
    return days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond;
}

DeviceClock::CalendarDate DeviceClock::DateOf(std::int64_t ticks) {
    std::int64_t days = ticks / TicksPerDay - DaysFromYearOneTo1970;
    // civil_from_days
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    // Takes the leap days out of the day count before dividing by 365, so the last day of a leap
    // year stays in its year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the March-based year for January and February.
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

std::string DeviceClock::Format(std::int64_t ticks) {
    const CalendarDate date = DateOf(ticks);
    const std::int64_t rest = (ticks % TicksPerDay) / TicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", date.year, date.month, date.day, rest / 3600,
                       rest / 60 % 60, rest % 60);
}

}  // namespace Engine
