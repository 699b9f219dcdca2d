/*
 * Converts between the content's anchored position and a normalised scroll value, one axis at a
 * time. Both directions rest on Bounds, which measures content and viewport in the same space. A
 * drag records its starting point, then places the content from that start on each move, so
 * rounding errors don't add up. Moves end with ApplyLayout and then the change event, so listeners
 * read the new position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetEntity()->GetRectTransform();
}

bool ScrollRect::Bounds(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return false;
    c->ApplyLayout();  // localPosition from the current anchored position
    Rect cr = c->rect(), vr = v->rect();
    // The content's own scale changes its extent in the viewport, so both its offset and its size
    // are multiplied by it.
    float scale = c->localScale[axis];
    contentMin = c->localPosition[axis] + cr.min()[axis] * scale;
    contentSize = cr.size()[axis] * scale;
    viewMin = vr.min()[axis];
    viewSize = vr.size()[axis];
    return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
    float cMin, cSize, vMin, vSize;
    if (!Bounds(axis, cMin, cSize, vMin, vSize)) return 0.0f;
    // Nothing is hidden here, and the division below would be by zero or a negative number.
    if (cSize <= vSize) return vMin > cMin ? 1.0f : 0.0f;
    return (vMin - cMin) / (cSize - vSize);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    float cMin, cSize, vMin, vSize;
    if (!Bounds(axis, cMin, cSize, vMin, vSize)) return;
    float hidden = cSize - vSize;
    // The value is not clamped. Content of 300 in a view of 100 starting at 0 hides 200, so 0.5
    // puts the content's lower edge at -100.
    float wantedMin = vMin - value * hidden;
    RectTransform* c = content.Get();
    float moved = wantedMin - cMin;
    if (moved == 0.0f) return;
    c->anchoredPosition[axis] += moved;
    c->ApplyLayout();
    onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::CanvasScale() const {
    Canvas* canvas = GetEntity()->GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    return root && root->scaleFactor() > 0.0f ? root->scaleFactor() : 1.0f;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content.Get()) return;
    dragging = true;
    // From the press, so the content follows the finger including the drag threshold's first pixels.
    pointerStart = eventData.pressPosition;
    contentStart = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || !IsActiveAndEnabled()) return;
    RectTransform* c = content.Get();
    if (!c) return;
    // Pointer positions are screen pixels while anchored positions are canvas units.
    glm::vec2 delta = (eventData.position - pointerStart) / CanvasScale();
    glm::vec2 target = contentStart + delta;
    if (!horizontal) target.x = c->anchoredPosition.x;
    if (!vertical) target.y = c->anchoredPosition.y;
    c->anchoredPosition = target;
    if (movementType != MovementType::Unrestricted) {
        for (int axis = 0; axis < 2; ++axis) {
            float cMin, cSize, vMin, vSize;
            // Bounds applies the layout first, so it measures the position just assigned.
            if (!Bounds(axis, cMin, cSize, vMin, vSize)) continue;
            // Content of 300 dragged to start at 40 in a view of 100 starting at 0 gives -0.2,
            // clamped to 0, and is moved back by 40. Content that fits is held at the view's lower
            // edge.
            float p = cSize > vSize ? std::clamp((vMin - cMin) / (cSize - vSize), 0.0f, 1.0f) : 0.0f;
            float wantedMin = vMin - p * std::max(cSize - vSize, 0.0f);
            c->anchoredPosition[axis] += wantedMin - cMin;
        }
    }
    c->ApplyLayout();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

}  // namespace Engine::UI
