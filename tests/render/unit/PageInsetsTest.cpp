// The safe area a browser page's insets give: pixels from points, origin bottom left, and numbers from
// the page that cannot be trusted (not finite, negative, larger than the screen).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/PageInsets.h"

using Engine::PageInsets;

namespace {

// One row of the table: the page's insets and screen, then the expected area in pixels. Where
// whole is set, x to h are not looked at.
struct InsetCase {
    const char* what;
    PageInsets insets;
    int width, height;
    float pixelsPerPoint;
    bool whole;  // no safe area: the whole screen
    float x, y, w, h;
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The first inset comes off the top, the third off the bottom and the fourth off the left. For the
// phone 34 x 3 = 102 is the lower edge, and 2532 - 102 - 47 x 3 = 2289 the height. Two insets of
// 600 on 844 pixels meet in the middle, at 422 with height 0.
const InsetCase Cases[] = {
    {"no insets", {0, 0, 0, 0}, 1170, 2532, 3, true, 0, 0, 0, 0},
    {"a phone's notch and home bar, at 3 pixels a point", {47, 0, 34, 0}, 1170, 2532, 3, false, 0, 102, 1170, 2289},
    {"landscape: the notch on the left", {0, 0, 21, 47}, 2532, 1170, 3, false, 141, 63, 2391, 1107},
    {"not a number counts as none", {NaN, NaN, 34, NaN}, 390, 844, 1, false, 0, 34, 390, 810},
    {"negative and infinite count as none", {-20, Inf, 10, -Inf}, 390, 844, 1, false, 0, 10, 390, 834},
    {"larger than the screen leaves an empty area", {600, 0, 600, 0}, 390, 844, 1, false, 0, 422, 390, 0},
    {"one side larger than the screen", {5000, 0, 0, 0}, 390, 844, 1, false, 0, 0, 390, 0},
    {"a pixel ratio that is not a number counts as 1", {10, 0, 0, 0}, 390, 844, std::nanf(""), false, 0, 0, 390, 834},
};

}  // namespace

TEST(PageInsets, SafeAreaFollowsTheInsetsAndRefusesNonsense) {
    for (const InsetCase& c : Cases) {
        SCOPED_TRACE(c.what);
        const auto area = c.insets.SafeAreaOf(c.width, c.height, c.pixelsPerPoint);
        if (c.whole) {
            EXPECT_FALSE(area.has_value());
            continue;
        }
        // Must stop the test here, since the lines below read through the optional.
        ASSERT_TRUE(area.has_value());
        EXPECT_FLOAT_EQ(area->x, c.x);
        EXPECT_FLOAT_EQ(area->y, c.y);
        EXPECT_FLOAT_EQ(area->width, c.w);
        EXPECT_FLOAT_EQ(area->height, c.h);
        // These hold for any row, whatever its expected numbers: the area has no negative size and
        // does not reach past the screen.
        EXPECT_GE(area->width, 0.0f);
        EXPECT_GE(area->height, 0.0f);
        EXPECT_LE(area->x + area->width, static_cast<float>(c.width));
        EXPECT_LE(area->y + area->height, static_cast<float>(c.height));
    }
}
