#pragma once
// Colours are linear r, g, b, a in 0..1.
#include <glm/glm.hpp>

namespace Engine {

using Color = glm::vec4;

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Green{0, 1, 0, 1};
inline constexpr Color Blue{0, 0, 1, 1};
inline constexpr Color Gray{0.5f, 0.5f, 0.5f, 1};
}  // namespace Colors

inline Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace Engine
