/*
 * Turns linear blend progress into the weight of the incoming camera, using a formula per style or
 * the keys of a custom curve.
 */
#include "engine/vcam/BlendDefinition.h"

#include <algorithm>

namespace Engine {

float BlendDefinition::Weight(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (style) {
        case BlendStyle::Cut: return 1.0f;
        case BlendStyle::Linear: return t;
        case BlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
        case BlendStyle::EaseIn: return t * t;
        case BlendStyle::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        case BlendStyle::Custom: {
            if (customCurve.size() < 2) return t;
            if (t <= customCurve.front().x) return customCurve.front().y;
            for (std::size_t i = 1; i < customCurve.size(); ++i) {
                const glm::vec2 a = customCurve[i - 1], b = customCurve[i];
                // The first key at or after t ends the segment: keys (0.5, 0.8) and (1, 1) at t =
                // 0.75 give 0.8 + 0.2 * 0.25 / 0.5 = 0.9.
                if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
            }
            return customCurve.back().y;
        }
    }
    return t;
}

}  // namespace Engine
