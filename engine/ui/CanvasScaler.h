#pragma once
// CanvasScaler: how a root canvas's units map to screen pixels.
//   ConstantPixelSize   one unit is scaleFactor pixels
//   ScaleWithScreenSize the canvas keeps referenceResolution units across the screen, matching width
//                       (matchWidthOrHeight 0), height (1) or a blend, or expanding/shrinking to fit
#include <glm/glm.hpp>

#include "engine/ui/UIBehaviour.h"

namespace Engine::UI {

class CanvasScaler : public UIBehaviour {
public:
    UIKind uiKind() const override { return UIKind::Scaler; }
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // Pixels per canvas unit for a screen of this size.
    float ScaleFor(glm::vec2 screenSize) const;
};

}  // namespace Engine::UI
