#pragma once
// Event data the event system hands to handler components (EventInterfaces.h).
// Screen positions are in pixels, origin at the bottom left of the screen, y up.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace Engine {

struct BaseEventData {
    virtual ~BaseEventData() = default;
    // A handler may mark the event as dealt with; the event system does not look further then.
    bool used = false;
    void Use() { used = true; }
};

// What a pointer is over: a UI graphic or a physics collider.
struct RaycastResult {
    Ref<Entity> gameObject;
    float distance = 0.0f;              // along the camera ray for colliders, 0 for UI
    glm::vec3 worldPosition{0.0f};      // collider hits only
    glm::vec3 worldNormal{0.0f};
    glm::vec2 screenPosition{0.0f};
    int sortingOrder = 0;               // the canvas's, for UI hits
    bool isUI = false;
    bool isValid() const { return gameObject.Get() != nullptr; }
};

enum class InputButton { Left, Right, Middle };

struct PointerEventData : BaseEventData {
    int pointerId = 0;
    InputButton button = InputButton::Left;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};
    int clickCount = 0;
    double clickTime = 0.0;         // unscaled time of the last click

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<Entity> pointerEnter;     // the entity the pointer is over (the raycast target)
    Ref<Entity> pointerPress;     // the entity that took the press (down or click handler)
    Ref<Entity> rawPointerPress;  // the raycast target at the press, handler or not
    Ref<Entity> pointerDrag;      // the entity being dragged
    Ref<Entity> lastPress;
    std::vector<Ref<Entity>> hovered;  // entities that received enter and no exit yet

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace Engine
