/*
 * Checks the easing functions by shape, by value and by name. One table says which curves turn
 * back or leave the range 0 to 1, and a second holds expected values at three times; both are run
 * through Eases::Evaluate. Further tests compare a running tween with the bare curve, match In
 * curves against their Out partners, vary the optional parameters, and cover name parsing and
 * keyframe curves.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/EaseNames.h"
#include "TweenFixture.h"

using namespace Engine;

namespace {

struct EaseCase {
    Ease ease;
    bool monotonic;  // never goes back
    bool bounded;    // stays within 0..1
};

// Serves the shape test and the name round trip, and its length is compared with the reference
// table, so a new ease needs a row in both tables.
const EaseCase Cases[] = {
    {Ease::Linear, true, true},       {Ease::InSine, true, true},       {Ease::OutSine, true, true},
    {Ease::InOutSine, true, true},    {Ease::InQuad, true, true},       {Ease::OutQuad, true, true},
    {Ease::InOutQuad, true, true},    {Ease::InCubic, true, true},      {Ease::OutCubic, true, true},
    {Ease::InOutCubic, true, true},   {Ease::InQuart, true, true},      {Ease::OutQuart, true, true},
    {Ease::InOutQuart, true, true},   {Ease::InQuint, true, true},      {Ease::OutQuint, true, true},
    {Ease::InOutQuint, true, true},   {Ease::InExpo, true, true},       {Ease::OutExpo, true, true},
    {Ease::InOutExpo, true, true},    {Ease::InCirc, true, true},       {Ease::OutCirc, true, true},
    {Ease::InOutCirc, true, true},    {Ease::InElastic, false, false},  {Ease::OutElastic, false, false},
    {Ease::InOutElastic, false, false}, {Ease::InBack, false, false},   {Ease::OutBack, false, false},
    {Ease::InOutBack, false, false},  {Ease::InBounce, false, true},    {Ease::OutBounce, false, true},
    {Ease::InOutBounce, false, true},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndHasItsShape) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_EQ(Eases::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Eases::Evaluate(c.ease, 1.0f), 1.0f);
        // Times outside 0 to 1 are held at the ends, even for the curves that overshoot in
        // between.
        EXPECT_EQ(Eases::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Eases::Evaluate(c.ease, 1.5f), 1.0f);
        float previous = 0.0f, low = 0.0f, high = 0.0f;
        bool goesBack = false;
        for (int i = 1; i <= 400; ++i) {
            const float v = Eases::Evaluate(c.ease, i / 400.0f);
            // The small margin keeps float rounding between neighbouring samples from counting as
            // a step back.
            if (v < previous - 1e-6f) goesBack = true;
            low = std::min(low, v);
            high = std::max(high, v);
            previous = v;
        }
        // Both flags are tested in both directions: a curve marked as not monotonic must really
        // turn back, and one marked as unbounded must really leave the range. A wrong flag
        // therefore fails either way.
        if (c.monotonic) EXPECT_FALSE(goesBack);
        else EXPECT_TRUE(goesBack);
        if (c.bounded) {
            EXPECT_GE(low, -1e-6f);
            EXPECT_LE(high, 1.0f + 1e-6f);
        } else {
            EXPECT_TRUE(low < -1e-3f || high > 1.0f + 1e-3f) << "should overshoot";
        }
    }
}

// Each curve at t = 0.2, 0.45 and 0.8, worked out in double precision from the classic closed forms
// (Penner's equations) with the default parameters: overshoot 1.70158, Elastic amplitude 1 and period
// 0.3 (InOut: 0.45).
struct Reference {
    Ease ease;
    float at[3];
};
constexpr float ReferenceT[3] = {0.2f, 0.45f, 0.8f};
// InOutQuad shows how a row comes about: at 0.45, in the first half, 2 * 0.45 * 0.45 = 0.405; at
// 0.8, in the second, 1 - 2 * 0.2 * 0.2 = 0.92.
const Reference References[] = {
    {Ease::Linear, {0.200000, 0.450000, 0.800000}},
    {Ease::InSine, {0.048943, 0.239594, 0.690983}},
    {Ease::OutSine, {0.309017, 0.649448, 0.951057}},
    {Ease::InOutSine, {0.095492, 0.421783, 0.904508}},
    {Ease::InQuad, {0.040000, 0.202500, 0.640000}},
    {Ease::OutQuad, {0.360000, 0.697500, 0.960000}},
    {Ease::InOutQuad, {0.080000, 0.405000, 0.920000}},
    {Ease::InCubic, {0.008000, 0.091125, 0.512000}},
    {Ease::OutCubic, {0.488000, 0.833625, 0.992000}},
    {Ease::InOutCubic, {0.032000, 0.364500, 0.968000}},
    {Ease::InQuart, {0.001600, 0.041006, 0.409600}},
    {Ease::OutQuart, {0.590400, 0.908494, 0.998400}},
    {Ease::InOutQuart, {0.012800, 0.328050, 0.987200}},
    {Ease::InQuint, {0.000320, 0.018453, 0.327680}},
    {Ease::OutQuint, {0.672320, 0.949672, 0.999680}},
    {Ease::InOutQuint, {0.005120, 0.295245, 0.994880}},
    {Ease::InExpo, {0.003906, 0.022097, 0.250000}},
    {Ease::OutExpo, {0.750000, 0.955806, 0.996094}},
    {Ease::InOutExpo, {0.007812, 0.250000, 0.992188}},
    {Ease::InCirc, {0.020204, 0.106971, 0.400000}},
    {Ease::OutCirc, {0.600000, 0.835165, 0.979796}},
    {Ease::InOutCirc, {0.041742, 0.282055, 0.958258}},
    {Ease::InElastic, {-0.001953, 0.011049, -0.125000}},
    {Ease::OutElastic, {1.125000, 1.044194, 1.001953}},
    {Ease::InOutElastic, {-0.003906, 0.043412, 1.003906}},
    {Ease::InBack, {-0.046451, -0.098388, 0.294198}},
    {Ease::OutBack, {0.705802, 1.065253, 1.046451}},
    {Ease::InOutBack, {-0.092556, 0.259406, 1.092556}},
    {Ease::InBounce, {0.060000, 0.249844, 0.697500}},
    {Ease::OutBounce, {0.302500, 0.818906, 0.940000}},
    {Ease::InOutBounce, {0.113750, 0.462188, 0.886250}},
};

TEST(EaseTest, EveryCurveFollowsItsClosedForm) {
    // Stops the test when the two tables differ in length, so an ease added to one and forgotten
    // in the other is noticed.
    ASSERT_EQ(std::size(References), std::size(Cases));
    for (const Reference& r : References)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Eases::Evaluate(r.ease, ReferenceT[i]), r.at[i], 2e-5f)
                << EaseName(r.ease) << " at t=" << ReferenceT[i];
}

TEST_F(TweenTest, ATweenGivenOnlyTheEaseUsesTheCurvesDefaults) {
    for (Ease ease : {Ease::OutElastic, Ease::InOutElastic, Ease::OutBack}) {
        float value = 0.0f;
        Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(ease);
        app.RunFrames(27);
        ASSERT_TRUE(tween.IsPlaying());
        // The tween runs from 0 to 1 in one second, so its elapsed time is the curve's t and its
        // value is the curve's result, with no scaling needed.
        EXPECT_NEAR(value, Eases::Evaluate(ease, tween.Elapsed()), 1e-5f) << EaseName(ease);
        // The tween's callbacks refer to value, which ends with this pass of the loop, so the
        // tween has to be stopped here.
        tween.Kill();
    }
}

// Each row holds In, Out and InOut in that order. The mirror rule is In(t) = 1 - Out(1 - t): for
// Quad at 0.3, In gives 0.09 and Out at 0.7 gives 0.91.
TEST(EaseTest, InOutCurvesPassTheMiddleAtHalfAndInOutAreMirrors) {
    const Ease pairs[][3] = {{Ease::InSine, Ease::OutSine, Ease::InOutSine},    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                             {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}, {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
                             {Ease::InBack, Ease::OutBack, Ease::InOutBack},    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
                             {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::string(EaseName(p[2])));
        EXPECT_NEAR(Eases::Evaluate(p[2], 0.5f), 0.5f, 1e-5f);
        for (float t : {0.1f, 0.3f, 0.7f})
            EXPECT_NEAR(Eases::Evaluate(p[0], t), 1.0f - Eases::Evaluate(p[1], 1.0f - t), 1e-5f);
    }
}

TEST(EaseTest, BackOvershootAndElasticAmplitudeChangeTheCurve) {
    EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.7f, 3.0f), Eases::Evaluate(Ease::OutBack, 0.7f));
    // With no overshoot the Back formula loses its extra term and becomes the cubic one: both give
    // 1 - 0.3 * 0.3 * 0.3 = 0.973 at 0.7.
    EXPECT_NEAR(Eases::Evaluate(Ease::OutBack, 0.7f, 0.0f), Eases::Evaluate(Ease::OutCubic, 0.7f), 1e-6f);
    EXPECT_NE(Eases::Evaluate(Ease::OutElastic, 0.3f, 2.0f, 0.5f), Eases::Evaluate(Ease::OutElastic, 0.3f));
}

// Data assets read eases by name through the asset reader.
static_assert(NamedEnum<Ease>);

TEST(EaseTest, NamesRoundTripForDataFiles) {
    for (const auto& c : Cases) EXPECT_EQ(ParseEase(EaseName(c.ease)), c.ease);
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
    // Names are matched with their exact case, and an unknown name gives an empty result instead
    // of some default ease.
    EXPECT_FALSE(ParseEase("outback").has_value());
}

TEST(EaseTest, KeyframeCurveInterpolatesBetweenKeysAndHoldsOutside) {
    EXPECT_NEAR(EaseCurve::Linear().Evaluate(0.25f), 0.25f, 1e-6f);
    // Keys given out of order are sorted; flat tangents give a smooth step through the middle key.
    EaseCurve hump({{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 1, 0, 0}});
    EXPECT_EQ(hump.Evaluate(0.5f), 1.0f);
    // Halfway between the keys at 0 and 0.5 the flat tangents give 3 * 0.25 - 2 * 0.125 = 0.5 of
    // the rise from 0 to 1.
    EXPECT_NEAR(hump.Evaluate(0.25f), 0.5f, 1e-6f);
    // Before the first key and after the last, the curve keeps that key's value, which is 0 at
    // both ends here.
    EXPECT_EQ(hump.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(hump.Evaluate(2.0f), 0.0f);
}

}  // namespace
