#pragma once
// DateTime: a calendar time as ticks of 100 ns since 0001-01-01 00:00, with the kind of clock it was
// read from (local, UTC, or not said). The notifications file and the phone's clock use these ticks.
//
//   Engine::DateTime when = Engine::DateTime::Now().AddHours(24);   // local, by the phone's clock
//   if (when.Kind() != Engine::DateTimeKind::Local) ...
#include <cstdint>
#include <string>

namespace Engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    DateTime() = default;
    // Ticks outside MinTicks..MaxTicks are an ArgumentError.
    DateTime(std::int64_t ticks, DateTimeKind kind);
    // Month and day from 1; out of range is an ArgumentError.
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

    // The phone's local time (the running application's DeviceClock, else the system's).
    static DateTime Now();

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    // A time this far away, of the same kind; past either end of the calendar is an ArgumentError.
    DateTime AddTicks(std::int64_t delta) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const;

    // Two-digit year, month, day, hour, minute, second and six digits of fractions: "yyMMddHHmmssffffff".
    std::string CompactStamp() const;
    // "2024-05-01 10:00:00".
    std::string ToString() const;

    // Order and equality by ticks alone, whatever the kinds.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace Engine
