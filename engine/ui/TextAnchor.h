#pragma once
// Where content sits inside a rectangle: text in its label, children in a layout group.
namespace Engine::UI {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// 0, 0.5 or 1 across from the left.
inline float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0, 0.5 or 1 down from the top.
inline float AnchorYFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace Engine::UI
