#pragma once
// RectTransform: a UI rectangle placed inside its parent's rectangle by anchors, pivot and offsets.
// The rectangle's corners relative to the anchors are offsetMin (lower left) and offsetMax (upper right):
//   offsetMin = anchoredPosition - sizeDelta * pivot
//   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    bool Contains(const glm::vec2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Transform {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(const glm::vec2& value);
    void SetOffsetMax(const glm::vec2& value);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // This rectangle in its own local space (pivot at the origin), given the parent's rectangle size.
    Rect rect() const;
    // The parent's rectangle size: a RectTransform parent's rect, else the root size (the screen's
    // reference size, set by the canvas).
    glm::vec2 ParentSize() const;
    // Size when there is no RectTransform parent (a canvas sets it to its scaled screen size).
    glm::vec2 rootSize{0.0f};

    // Places localPosition from anchors and offsets; UI layout calls this before it reads positions.
    void ApplyLayout();
};

}  // namespace Engine
