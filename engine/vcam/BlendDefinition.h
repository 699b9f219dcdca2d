#pragma once
// BlendDefinition: how the brain moves from one live virtual camera to the next.
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

enum class BlendStyle { Cut, Linear, EaseInOut, EaseIn, EaseOut, Custom };

struct BlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f;  // seconds
    // Custom style: keys (time 0..1, weight 0..1) in rising time, joined by straight lines. Fewer than
    // two keys blends linearly.
    std::vector<glm::vec2> customCurve;

    BlendDefinition() = default;
    BlendDefinition(BlendStyle s, float t) : style(s), time(t) {}

    // The weight of the incoming camera at progress t (0..1).
    float Weight(float t) const;
    // A cut, or a blend that takes no time.
    bool IsCut() const { return style == BlendStyle::Cut || time <= 0.0f; }
};

}  // namespace Engine
