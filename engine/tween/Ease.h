#pragma once
// Easing curves: map a tween's linear progress t (0..1) to the eased progress its value follows.
//
// Every standard curve starts at exactly 0 and ends at exactly 1, and follows the classic closed forms.
// Back curves overshoot (parameter: overshoot, 1.70158 by default). Elastic curves take an amplitude
// (>= 1, default 1: the swing just reaches the end value's mirror, as in the classic form) and a period as
// a part of the curve (default 0.3 for In and Out; 0.45 for InOut, whose halves each run at twice the
// speed, so the default keeps its swings as wide as the classic form's). A tween that is given no ease
// uses its application's default, Ease::OutQuad (TweenManager::defaultEase); sequences run their timeline
// Linear unless told otherwise.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Custom,  // set by SetEase(function or EaseCurve); not a curve of its own
};

// Names in enum order, as data files write them ("OutBack").
inline constexpr std::string_view EaseNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Custom",
};

std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

namespace Eases {
inline constexpr float DefaultOvershoot = 1.70158f;
inline constexpr float DefaultAmplitude = 1.0f;
inline constexpr float DefaultPeriod = 0.3f;
inline constexpr float DefaultInOutPeriod = 0.45f;

// The first parameter a curve takes when given none: the amplitude of Elastic curves, else the overshoot.
constexpr float DefaultParam1(Ease ease) {
    const bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    return elastic ? DefaultAmplitude : DefaultOvershoot;
}
// The second: the period of Elastic curves (InOut's own), else unused.
constexpr float DefaultParam2(Ease ease) { return ease == Ease::InOutElastic ? DefaultInOutPeriod : DefaultPeriod; }

// Whether the curve uses the parameters (Back and Elastic curves); the others ignore them.
constexpr bool TakesParameters(Ease ease) {
    return ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack || ease == Ease::InElastic ||
           ease == Ease::OutElastic || ease == Ease::InOutElastic;
}

// The eased progress at t; t is clamped to 0..1. `param1` is the overshoot of Back curves or the
// amplitude of Elastic ones, `param2` the period of Elastic ones; left out, they are the curve's
// defaults. Ease::Custom evaluates as Linear.
float Evaluate(Ease ease, float t, float param1, float param2);
inline float Evaluate(Ease ease, float t, float param1) { return Evaluate(ease, t, param1, DefaultParam2(ease)); }
inline float Evaluate(Ease ease, float t) { return Evaluate(ease, t, DefaultParam1(ease), DefaultParam2(ease)); }
}  // namespace Eases

}  // namespace Engine
