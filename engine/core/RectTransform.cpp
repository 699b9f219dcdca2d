/*
 * Turns anchors, pivot and offsets into a rectangle and a local position. Sizes are worked out
 * afresh on each call by climbing the RectTransform parents, ending at rootSize; localPosition
 * follows when ApplyLayout runs.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/Entity.h"

namespace Engine {

// The opposite corner stays put: with pivot 0.5, size 100 and position 0, moving the minimum from
// -50 to -30 gives size 80 and position 10, so the maximum is still 50.
void RectTransform::SetOffsetMin(const glm::vec2& value) {
    glm::vec2 delta = value - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(const glm::vec2& value) {
    glm::vec2 delta = value - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    int axis = horizontal ? 0 : 1;
    glm::vec2 parentSize = ParentSize();
    // Solves rect() for sizeDelta: size 600 in an 800 wide parent with anchors 0 to 1 stores -200.
    sizeDelta[axis] = size - parentSize[axis] * (anchorMax[axis] - anchorMin[axis]);
}

glm::vec2 RectTransform::ParentSize() const {
    const Entity* p = GetEntity()->Parent();
    if (RectTransform* rp = p ? p->GetRectTransform() : nullptr) return rp->rect().size();
    return rootSize;
}

Rect RectTransform::rect() const {
    glm::vec2 size = ParentSize() * (anchorMax - anchorMin) + sizeDelta;
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::ApplyLayout() {
    const Entity* p = GetEntity()->Parent();
    RectTransform* rp = p ? p->GetRectTransform() : nullptr;
    if (!rp) return;
    Rect pr = rp->rect();
    glm::vec2 anchorPoint = anchorMin + (anchorMax - anchorMin) * pivot;
    // The parent's space has its origin at its pivot, hence pr.min(): a 200 wide parent with pivot
    // 0.5 starts at -100.
    glm::vec2 local = pr.min() + pr.size() * anchorPoint + anchoredPosition;
    localPosition.x = local.x;
    localPosition.y = local.y;
}

}  // namespace Engine
