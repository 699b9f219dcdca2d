// Calendar times of the notifications: ticks, the compact stamp behind generated ids, arithmetic across
// a leap day, and times outside the calendar.
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/device/DateTime.h"
#include "engine/device/DeviceClock.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;

TEST(DateTimeTest, StampsAndTextsReadTheCalendar) {
    const DateTime ten(2030, 5, 1, 10, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(ten.Ticks(), 640'394'568'000'000'000);
    // Ticks are 100 nanoseconds, so the added part is 0.1234567 s. The stamp keeps six digits and
    // cuts the seventh instead of rounding it up.
    EXPECT_EQ(ten.AddTicks(1'234'567).CompactStamp(), "300501100000123456") << "yyMMddHHmmss and six digits";
    EXPECT_EQ(ten.ToString(), "2030-05-01 10:00:00");
    // 2028 is a leap year, so a day after 28 February is the 29th.
    EXPECT_EQ(DateTime(2028, 2, 28, 12, 0, 0, DateTimeKind::Local).AddHours(24).ToString(), "2028-02-29 12:00:00");
    // Each field is padded with zeros, which keeps the stamp at 18 characters even for year 1.
    EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Utc).CompactStamp(), "010101000000000000");
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Local).ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(ten.AddHours(24).Kind(), DateTimeKind::Local) << "arithmetic keeps the kind";
}

TEST(DateTimeTest, TimesOutsideTheCalendarAreRefused) {
    // 2027 has no 29 February; the date is refused, not rolled over to March.
    EXPECT_THROW(DateTime(2027, 2, 29, 0, 0, 0, DateTimeKind::Local), Engine::ArgumentError);
    EXPECT_THROW(DateTime(2030, 13, 1, 0, 0, 0, DateTimeKind::Local), Engine::ArgumentError);
    EXPECT_THROW(DateTime(-1, DateTimeKind::Local), Engine::ArgumentError);
    EXPECT_THROW(DateTime(DateTime::MaxTicks, DateTimeKind::Local).AddSeconds(1), Engine::ArgumentError);
    EXPECT_THROW(DateTime(0, DateTimeKind::Local).AddHours(-1), Engine::ArgumentError);
    // Far beyond what a 64-bit tick count can hold, so the range must be checked before the
    // conversion to an integer.
    EXPECT_THROW(DateTime(0, DateTimeKind::Local).AddHours(1e300), Engine::ArgumentError);
}

}  // namespace
