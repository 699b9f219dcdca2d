#include "engine/device/DateTime.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/device/DeviceClock.h"

namespace Engine {

namespace {

struct Civil {
    std::int64_t year;
    unsigned month, day;
};

// The calendar date of a count of days since 0001-01-01 (proleptic Gregorian).
Civil CivilFromDays(std::int64_t daysSinceYearOne) {
    std::int64_t z = daysSinceYearOne - 719162 + 719468;  // days from 0000-03-01
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

DateTime::DateTime(std::int64_t value, DateTimeKind k) : ticks(value), kind(k) {
    if (value < MinTicks || value > MaxTicks)
        throw ArgumentError(fmt::format("ticks {} lie outside the calendar (0 to {})", value, MaxTicks));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind k) : kind(k) {
    static constexpr int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > MonthDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        throw ArgumentError(fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} is not a calendar time", year, month, day,
                                        hour, minute, second));
    ticks = DeviceClock::Ticks(year, month, day, hour, minute, second);
}

DateTime DateTime::Now() {
    if (Application* app = Application::TryCurrent()) return {app->GetService<DeviceClock>().NowTicks(), DateTimeKind::Local};
    return {DeviceClock().NowTicks(), DateTimeKind::Local};
}

DateTime DateTime::AddTicks(std::int64_t delta) const {
    if ((delta > 0 && ticks > MaxTicks - delta) || (delta < 0 && ticks < MinTicks - delta))
        throw ArgumentError("the time would lie outside the calendar");
    return {ticks + delta, kind};
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double delta = std::round(seconds * static_cast<double>(DeviceClock::TicksPerSecond));
    if (!std::isfinite(delta) || std::fabs(delta) > static_cast<double>(MaxTicks))
        throw ArgumentError("the time would lie outside the calendar");
    return AddTicks(static_cast<std::int64_t>(delta));
}

DateTime DateTime::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }

std::string DateTime::CompactStamp() const {
    const Civil date = CivilFromDays(ticks / DeviceClock::TicksPerDay);
    const std::int64_t inDay = ticks % DeviceClock::TicksPerDay;
    const std::int64_t seconds = inDay / DeviceClock::TicksPerSecond;
    const std::int64_t micros = (inDay % DeviceClock::TicksPerSecond) / 10;
    return fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}{:06}", date.year % 100, date.month, date.day, seconds / 3600,
                       seconds / 60 % 60, seconds % 60, micros);
}

std::string DateTime::ToString() const { return DeviceClock::Format(ticks); }

}  // namespace Engine
