#pragma once
// EventSystem: turns pointer events into handler calls (engine/ui/EventInterfaces.h).
//
// For each pointer event the target is found by a UI raycast first: the topmost graphic under the point
// that is a raycast target and not under a CanvasGroup that lets rays through (canvases in sorting order,
// then hierarchy order). When no UI is hit, the ray of each enabled camera whose viewport holds the point
// is cast into the colliders, cameras of higher depth first; the first camera that hits something gives
// the target. The target's entity, or the nearest parent with a handler, receives:
//   enter / exit   as the pointer comes over or leaves it (and its parents)
//   down, up       at the press and release; up goes to the entity that took the down
//   click          when the release finds the same click handler the press found
//   initialize potential drag, begin drag (after pixelDragThreshold pixels), drag, end drag, drop
// A drag taken by another entity than the press (a scroll view under a button) cancels the click.
//
// Handlers run inside the input stage of the frame, before Update.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class Camera;

class EventSystem : public Service {
public:
    static EventSystem& Current() { return Application::Current().GetService<EventSystem>(); }

    // Whether the pointer (pointer 0: the mouse or first finger) is over a UI graphic that takes pointer
    // events, as of the last input stage.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    float pixelDragThreshold = 10.0f;
    // Seconds between presses that count as one multi-click.
    double multiClickTime = 0.3;

    // The target under a screen point, as a pointer event there would find it. refreshUI lays the UI out
    // first; without it the last layout is used (resting pointers, once a frame).
    RaycastResult RaycastTarget(glm::vec2 screenPosition, bool refreshUI = true);

    // The data of a pointer the event system has seen, or null.
    const PointerEventData* FindPointerData(int pointerId) const;

    // Called by the InputSystem in the input stage.
    void BeginFrame();
    void ProcessPointer(PointerAction action, int pointerId, glm::vec2 position);
    void EndFrame();

private:
    struct PointerRecord {
        PointerEventData data;
        bool overUI = false;
        bool touchedThisFrame = false;
    };
    PointerRecord& Record(int pointerId);
    void Retarget(PointerRecord& record, glm::vec2 position, bool refreshUI);
    void HandleEnterExit(PointerEventData& data, Entity* target);
    void Press(PointerRecord& record);
    void Release(PointerRecord& record);
    void Drag(PointerRecord& record);

    std::vector<PointerRecord> records;
    std::vector<Camera*> cameras;  // scratch, sorted by depth for each raycast
};

}  // namespace Engine
