#include "engine/animation/AnimationEase.h"

#include <cmath>

namespace Engine {
namespace {
constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;

float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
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
}  // namespace

float EvaluateEase(AnimationEase ease, float t) {
    if (ease == AnimationEase::Constant || t <= 0) return 0.0f;
    if (t >= 1) return 1.0f;
    switch (ease) {
        case AnimationEase::Linear: return t;
        case AnimationEase::Constant: return 0.0f;
        case AnimationEase::InQuad: return t * t;
        case AnimationEase::OutQuad: return 1 - (1 - t) * (1 - t);
        case AnimationEase::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case AnimationEase::InCubic: return t * t * t;
        case AnimationEase::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case AnimationEase::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case AnimationEase::InSine: return 1 - std::cos(t * Pi / 2);
        case AnimationEase::OutSine: return std::sin(t * Pi / 2);
        case AnimationEase::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
        case AnimationEase::InBack: return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
        case AnimationEase::OutBack: {
            const float u = t - 1;
            return 1 + (BackOvershoot + 1) * u * u * u + BackOvershoot * u * u;
        }
        case AnimationEase::InOutBack: {
            const float c = BackOvershoot * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case AnimationEase::OutBounce: return OutBounce(t);
        case AnimationEase::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * Pi / 3)) + 1;
    }
    return t;
}

}  // namespace Engine
