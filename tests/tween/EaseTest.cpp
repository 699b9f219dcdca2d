#include <gtest/gtest.h>

#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/EaseNames.h"

using namespace Engine;

namespace {

struct EaseCase {
    Ease ease;
    bool monotonic;  // never goes back
    bool bounded;    // stays within 0..1
};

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
        EXPECT_EQ(Eases::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Eases::Evaluate(c.ease, 1.5f), 1.0f);
        float previous = 0.0f, low = 0.0f, high = 0.0f;
        bool goesBack = false;
        for (int i = 1; i <= 400; ++i) {
            const float v = Eases::Evaluate(c.ease, i / 400.0f);
            if (v < previous - 1e-6f) goesBack = true;
            low = std::min(low, v);
            high = std::max(high, v);
            previous = v;
        }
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
    EXPECT_NEAR(Eases::Evaluate(Ease::OutBack, 0.7f, 0.0f), Eases::Evaluate(Ease::OutCubic, 0.7f), 1e-6f);
    EXPECT_NE(Eases::Evaluate(Ease::OutElastic, 0.3f, 2.0f, 0.5f), Eases::Evaluate(Ease::OutElastic, 0.3f));
}

// Data assets read eases by name through the asset reader.
static_assert(NamedEnum<Ease>);

TEST(EaseTest, NamesRoundTripForDataFiles) {
    for (const auto& c : Cases) EXPECT_EQ(ParseEase(EaseName(c.ease)), c.ease);
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
    EXPECT_FALSE(ParseEase("outback").has_value());
}

TEST(EaseTest, KeyframeCurveInterpolatesBetweenKeysAndHoldsOutside) {
    EXPECT_NEAR(EaseCurve::Linear().Evaluate(0.25f), 0.25f, 1e-6f);
    // Keys given out of order are sorted; flat tangents give a smooth step through the middle key.
    EaseCurve hump({{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 1, 0, 0}});
    EXPECT_EQ(hump.Evaluate(0.5f), 1.0f);
    EXPECT_NEAR(hump.Evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_EQ(hump.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(hump.Evaluate(2.0f), 0.0f);
}

}  // namespace
