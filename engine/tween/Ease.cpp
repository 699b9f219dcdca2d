/*
 * Converts easing curves to and from their names and computes their values. Evaluate pins both
 * ends, then picks a closed form in one switch. The power curves share Power, while the In and
 * InOut forms of Elastic and Bounce are built by mirroring and rescaling the Out helper, so a
 * change to that helper alters all three forms.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace Engine {

// The enum value is the index into EaseNames, so both must keep the same order; a value past the
// table reads as "Linear".
std::string_view EaseName(Ease ease) {
    auto i = static_cast<std::size_t>(ease);
    return i < std::size(EaseNames) ? EaseNames[i] : std::string_view("Linear");
}

// The match is exact, including case, and "Custom" is accepted too.
std::optional<Ease> ParseEase(std::string_view name) {
    for (std::size_t i = 0; i < std::size(EaseNames); ++i)
        if (EaseNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

// Four parabolas of the same steepness, with floors at 0, 0.75, 0.9375 and 0.984375. As n is d
// squared, neighbouring arcs meet at 1: at t = 2/d the second is 0.5/d from its centre, giving
// 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic oscillation as it decays towards the end (Out form); In and InOut mirror it.
float OutElastic(float t, float amplitude, float period, float defaultPeriod) {
    if (period <= 0) period = defaultPeriod;
    float shift;
    // Below 1 the asin argument would exceed 1 and give NaN. At exactly 1 both branches agree,
    // since asin(1) is a quarter turn.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        shift = period / 4.0f;
    } else {
        // This shift makes the sine -1/amplitude at t = 0, so the curve starts at 0 for any
        // amplitude.
        shift = period / (2.0f * Pi) * std::asin(1.0f / amplitude);
    }
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * (2.0f * Pi) / period) + 1.0f;
}

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPower(float t, int n) {
    // Both halves give 0.5 at the middle. For n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t =
    // 0.75 gives its mirror, 0.9375.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}
}  // namespace

float Eases::Evaluate(Ease ease, float t, float p1, float p2) {
    // Exact ends for every curve: a finished tween sits exactly on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine: return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // Just above t = 0 this is about 0.001, not 0; the exact start comes from the end checks
        // above.
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic: return 1.0f - OutElastic(1.0f - t, p1, p2, DefaultPeriod);
        case Ease::OutElastic: return OutElastic(t, p1, p2, DefaultPeriod);
        case Ease::InOutElastic:
            return t < 0.5f ? (1.0f - OutElastic(1.0f - 2.0f * t, p1, p2, DefaultInOutPeriod)) / 2.0f
                            : (OutElastic(2.0f * t - 1.0f, p1, p2, DefaultInOutPeriod) + 1.0f) / 2.0f;
        // Negative until t = p1 / (p1 + 1), about 0.63 with the default overshoot; p1 = 0 leaves a
        // plain cubic.
        case Ease::InBack: return (p1 + 1.0f) * t * t * t - p1 * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (p1 + 1.0f) * u * u * u + p1 * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to keep the dip near
            // 10% with the default p1.
            float s = p1 * 1.525f;
            return t < 0.5f ? (4.0f * t * t * ((s + 1.0f) * 2.0f * t - s)) / 2.0f
                            : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((s + 1.0f) * (t * 2.0f - 2.0f) + s) + 2.0f) / 2.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed: t = 0.25 uses OutBounce(0.5),
            // mirrored and halved.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

}  // namespace Engine
