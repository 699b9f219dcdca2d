#pragma once
// Easing curves: map a tween's linear progress t (0..1) to the eased progress its value follows.
//
// Every standard curve starts at exactly 0 and ends at exactly 1. Back curves overshoot (parameter:
// overshoot, 1.70158 by default); Elastic curves take an amplitude (>= 1, default 1) and a period
// (default 0.3). A tween that is given no ease uses its application's default, Ease::OutQuad
// (TweenManager::defaultEase); sequences run their timeline Linear unless told otherwise.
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

// The eased progress at t; t is clamped to 0..1. `param1` is the overshoot of Back curves or the
// amplitude of Elastic ones, `param2` the period of Elastic ones. Ease::Custom evaluates as Linear.
float Evaluate(Ease ease, float t, float param1 = DefaultOvershoot, float param2 = DefaultPeriod);
}  // namespace Eases

}  // namespace Engine
