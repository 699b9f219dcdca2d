#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(screen.x / ref.x, screen.y / ref.y);
        case ScreenMatchMode::Shrink: return std::max(screen.x / ref.x, screen.y / ref.y);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blend in log space so that halving one side and doubling the other cancel out.
    float logWidth = std::log2(screen.x / ref.x);
    float logHeight = std::log2(screen.y / ref.y);
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

}  // namespace Engine::UI
