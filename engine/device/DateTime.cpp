/*
 * Builds, shifts and prints calendar times held as a tick count plus a kind. The constructors
 * reject anything outside the calendar, the shifts in hours and seconds funnel into AddTicks, and
 * the calendar arithmetic itself is left to DeviceClock.
 */
#include "engine/device/DateTime.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/device/DeviceClock.h"

namespace Engine {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

DateTime::DateTime(std::int64_t value, DateTimeKind k) : ticks(value), kind(k) {
    if (value < MinTicks || value > MaxTicks)
        throw ArgumentError(fmt::format("ticks {} lie outside the calendar (0 to {})", value, MaxTicks));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind k) : kind(k) {
    static constexpr int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table; the short-circuiting order matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > MonthDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        throw ArgumentError(fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} is not a calendar time", year, month, day,
                                        hour, minute, second));
    ticks = DeviceClock::Ticks(year, month, day, hour, minute, second);
}

DateTime DateTime::Now() {
    if (Application* app = Application::TryCurrent()) return {app->GetService<DeviceClock>().NowTicks(), DateTimeKind::Local};
    // A fresh clock is not pinned, so without an application this is the system's time.
    return {DeviceClock().NowTicks(), DateTimeKind::Local};
}

DateTime DateTime::AddTicks(std::int64_t delta) const {
    // Comparing against the limit minus delta avoids computing a sum that might overflow.
    if ((delta > 0 && ticks > MaxTicks - delta) || (delta < 0 && ticks < MinTicks - delta))
        throw ArgumentError("the time would lie outside the calendar");
    return {ticks + delta, kind};
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick; 1.5 seconds becomes 15,000,000.
    const double delta = std::round(seconds * static_cast<double>(DeviceClock::TicksPerSecond));
    // Must come before the cast, since converting NaN, infinity or an oversized double to an
    // integer is undefined.
    if (!std::isfinite(delta) || std::fabs(delta) > static_cast<double>(MaxTicks))
        throw ArgumentError("the time would lie outside the calendar");
    return AddTicks(static_cast<std::int64_t>(delta));
}

DateTime DateTime::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }

std::string DateTime::CompactStamp() const {
    const DeviceClock::CalendarDate date = DeviceClock::DateOf(ticks);
    const std::int64_t inDay = ticks % DeviceClock::TicksPerDay;
    const std::int64_t seconds = inDay / DeviceClock::TicksPerSecond;
    // Ten ticks make a microsecond, so the seventh digit is cut off, not rounded: 1,234,567 ticks
    // give 123456.
    const std::int64_t micros = (inDay % DeviceClock::TicksPerSecond) / 10;
    return fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}{:06}", date.year % 100, date.month, date.day, seconds / 3600,
                       seconds / 60 % 60, seconds % 60, micros);
}

std::string DateTime::ToString() const { return DeviceClock::Format(ticks); }

}  // namespace Engine
