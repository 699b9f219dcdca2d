#pragma once
// Eases of keyframe segments: how a value travels from one key to the next. A key's ease shapes the
// segment that starts at it. Constant holds the key's value until the next key.
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace Engine {

enum class AnimationEase { Linear, Constant, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine,
                           OutSine, InOutSine, InBack, OutBack, InOutBack, OutBounce, OutElastic };

template <>
struct EnumNames<AnimationEase> {
    static constexpr std::string_view names[] = {"Linear", "Constant", "InQuad", "OutQuad", "InOutQuad", "InCubic",
                                                 "OutCubic", "InOutCubic", "InSine", "OutSine", "InOutSine", "InBack",
                                                 "OutBack", "InOutBack", "OutBounce", "OutElastic"};
};

// Progress 0..1 through a segment, eased (Back and Elastic overshoot).
float EvaluateEase(AnimationEase ease, float t);

}  // namespace Engine
