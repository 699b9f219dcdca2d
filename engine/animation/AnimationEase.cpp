/*
 * Maps progress through a keyframe segment to eased progress by borrowing the tween library's
 * curves. The ends and Constant are settled here, and only progress strictly between 0 and 1 is
 * passed to a curve.
 */
#include "engine/animation/AnimationEase.h"

#include "engine/tween/Ease.h"

namespace Engine {
namespace {

// The tween library's curve of the same name.
Ease TweenEase(AnimationEase ease) {
    switch (ease) {
        case AnimationEase::Linear:
        case AnimationEase::Constant: return Ease::Linear;
        case AnimationEase::InQuad: return Ease::InQuad;
        case AnimationEase::OutQuad: return Ease::OutQuad;
        case AnimationEase::InOutQuad: return Ease::InOutQuad;
        case AnimationEase::InCubic: return Ease::InCubic;
        case AnimationEase::OutCubic: return Ease::OutCubic;
        case AnimationEase::InOutCubic: return Ease::InOutCubic;
        case AnimationEase::InSine: return Ease::InSine;
        case AnimationEase::OutSine: return Ease::OutSine;
        case AnimationEase::InOutSine: return Ease::InOutSine;
        case AnimationEase::InBack: return Ease::InBack;
        case AnimationEase::OutBack: return Ease::OutBack;
        case AnimationEase::InOutBack: return Ease::InOutBack;
        case AnimationEase::OutBounce: return Ease::OutBounce;
        case AnimationEase::OutElastic: return Ease::OutElastic;
    }
    // Reached only for a value outside the enumerators, which then eases linearly.
    return Ease::Linear;
}

}  // namespace

float EvaluateEase(AnimationEase ease, float t) {
    // Constant is tested before the upper bound, so it gives 0 even at t = 1.
    if (ease == AnimationEase::Constant || t <= 0) return 0.0f;
    // Fixing both ends makes overshooting curves start and land exactly on the keys.
    if (t >= 1) return 1.0f;
    return Eases::Evaluate(TweenEase(ease), t);
}

}  // namespace Engine
