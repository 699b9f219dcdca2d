#pragma once
// ScrollRect: a content rectangle moved inside a viewport by dragging, or by setting the normalised
// position: 0 shows the content's left (bottom) edge, 1 its right (top) edge. The content must be a
// child of the viewport (the scroll rect's own RectTransform when no viewport is set). Drags are held
// inside the content's range (Elastic behaves as Clamped; there is no inertia).
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/events/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine::UI {


class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    Event<glm::vec2> onValueChanged;

    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    glm::vec2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    bool isDragging() const { return dragging; }

private:
    RectTransform* View() const;
    // The content's and the viewport's rectangles in the viewport's space, on one axis.
    bool Bounds(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    float CanvasScale() const;

    bool dragging = false;
    glm::vec2 pointerStart{0.0f};
    glm::vec2 contentStart{0.0f};
};

}  // namespace Engine::UI
