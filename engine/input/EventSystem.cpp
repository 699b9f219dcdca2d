/*
 * Turns pointer positions and actions into calls on the handler interfaces of components. A record
 * per pointer lives across frames: ProcessPointer first re-aims it at whatever lies under the
 * position, which also sends the enter and exit calls, then runs the press, drag or release step
 * on the same data. Aiming asks the UI before the cameras. BeginFrame has to precede the frame's
 * ProcessPointer calls and EndFrame has to follow them, since EndFrame re-aims the records whose
 * touched flag is still clear.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Time.h"
#include "engine/input/PhysicsRaycaster.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UISystem.h"

namespace Engine {
namespace {

// Calls `fn` on every active, enabled component of `entity` implementing H; true when there was one.
template <typename H, typename Fn>
bool Execute(Entity* entity, Fn fn) {
    if (!entity) return false;
    // Targets are gathered before a handler runs, because a handler may add or remove components
    // and upset the list being walked. Each is checked again just before its call, so one disabled
    // by an earlier handler is skipped.
    std::vector<Ref<Component>> targets;
    for (const auto& c : entity->Components())
        if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled())
            Guarded(c, [&] { fn(*dynamic_cast<H*>(c)); });
    return !targets.empty();
}

// The first entity from `target` up that has an active, enabled H.
template <typename H>
Entity* HandlerOf(Entity* target) {
    for (Entity* e = target; e; e = e->Parent())
        for (const auto& c : e->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return e;
    return nullptr;
}

// Bubbles up to the first entity with a handler, runs it there and returns that entity.
template <typename H, typename Fn>
Entity* ExecuteHierarchy(Entity* target, Fn fn) {
    // The search ends at the nearest handler, so ancestors above it hear nothing. With no handler
    // this is null, which Execute accepts.
    Entity* handler = HandlerOf<H>(target);
    Execute<H>(handler, fn);
    return handler;
}

// An entity counts as its own ancestor, so moving from a child onto its parent makes the parent
// the shared part of both chains.
bool IsAncestorOrSelf(const Entity* ancestor, const Entity* e) {
    for (; e; e = e->Parent())
        if (e == ancestor) return true;
    return false;
}

}  // namespace

// A UI hit wins over the scene whatever the camera depths. When nothing is hit, the result carries
// just the screen position and no entity.
RaycastResult EventSystem::RaycastTarget(glm::vec2 screen, bool refreshUI) {
    RaycastResult result;
    result.screenPosition = screen;
    UI::UISystem& ui = Application::Current().GetService<UI::UISystem>();
    if (refreshUI) ui.Update();  // handlers of earlier events may have changed the UI
    if (const UI::UIDrawItem* item = ui.Raycast(screen)) {
        result.gameObject.Reset(item->graphic->GetEntity());
        result.sortingOrder = item->sortingOrder;
        result.isUI = true;
        return result;
    }
    cameras.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    // Sorting works on a copy, leaving the shared camera list in its order. Higher depth is asked
    // first and the first hit is returned, even if a camera of lower depth would hit something
    // nearer.
    InsertionSort(cameras, [](Camera* a, Camera* b) { return a->depth > b->depth; });
    for (Camera* camera : cameras) {
        if (!camera->IsActiveAndEnabled() || !camera->pixelRect().Contains(screen)) continue;
        int mask = camera->cullingMask;
        // A raycaster can narrow the mask but not widen it: culling bits 0111 with event bits 1101
        // leave 0101. A disabled raycaster takes its camera out of the search, while a camera
        // without one uses its culling mask alone.
        if (auto* raycaster = camera->GetComponent<PhysicsRaycaster>()) {
            if (!raycaster->IsEnabled()) continue;
            mask &= raycaster->eventMask;
        }
        Ray ray = camera->ScreenPointToRay(screen);
        float reach = camera->farClipPlane - camera->nearClipPlane;
        RaycastHit hit;
        if (!Physics::Raycast(ray, hit, reach, mask)) continue;
        result.gameObject.Reset(hit.collider->GetEntity());
        result.distance = hit.distance;
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        return result;
    }
    return result;
}

// Answers from the latest aiming, without a new raycast. An unknown pointer, such as a finger
// already lifted, gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& r : records)
        if (r.data.pointerId == pointerId) return r.overUI;
    return false;
}

// The pointer leads into the record list, so it must not be kept past calls that add or erase
// records.
const PointerEventData* EventSystem::FindPointerData(int pointerId) const {
    for (const auto& r : records)
        if (r.data.pointerId == pointerId) return &r.data;
    return nullptr;
}

EventSystem::PointerRecord& EventSystem::Record(int pointerId) {
    for (auto& r : records)
        if (r.data.pointerId == pointerId) return r;
    records.emplace_back();
    records.back().data.pointerId = pointerId;
    return records.back();
}

void EventSystem::BeginFrame() {
    for (auto& r : records) r.touchedThisFrame = false;
}

void EventSystem::Retarget(PointerRecord& record, glm::vec2 position, bool refreshUI) {
    PointerEventData& d = record.data;
    // Needs the old position, so it comes before the assignment: from (100, 50) to (103, 54) the
    // delta is (3, 4).
    d.delta = position - d.position;
    d.position = position;
    d.pointerCurrentRaycast = RaycastTarget(position, refreshUI);
    record.overUI = d.pointerCurrentRaycast.isUI;
    HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessPointer(PointerAction action, int pointerId, glm::vec2 position) {
    PointerRecord* record = &Record(pointerId);
    record->touchedThisFrame = true;
    Retarget(*record, position, true);
    // Handlers can make new pointer records (none do today), so look the record up again after each.
    switch (action) {
        case PointerAction::Down:
            Press(Record(pointerId));
            break;
        case PointerAction::Move:
            Drag(Record(pointerId));
            break;
        case PointerAction::Up: {
            PointerRecord& r = Record(pointerId);
            // Movement that arrives together with the lift is handled first, so it can still start
            // a drag before Release chooses between click and drop.
            Drag(r);
            Release(Record(pointerId));
            if (pointerId != 0) {
                // A finger that lifts leaves what it was over; the mouse stays, hovering.
                HandleEnterExit(Record(pointerId).data, nullptr);
                // The last press and its time go with the record, so the next press under this id
                // counts from 1.
                records.erase(std::remove_if(records.begin(), records.end(),
                                             [&](const PointerRecord& x) { return x.data.pointerId == pointerId; }),
                              records.end());
            }
            break;
        }
    }
}

void EventSystem::EndFrame() {
    // Resting pointers: the UI or the scene may have moved under them.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].touchedThisFrame) continue;
        glm::vec2 p = records[i].data.position;
        // Passing the record's own position makes its delta zero, and no drag step follows.
        Retarget(records[i], p, false);
    }
}

void EventSystem::HandleEnterExit(PointerEventData& d, Entity* target) {
    Entity* current = d.pointerEnter.Get();
    if (target && current == target) return;
    // Also taken when the old target no longer resolves: whatever remains in the hovered list is
    // exited, then the new chain is entered from scratch.
    if (!target || !current) {
        for (auto& h : d.hovered) Execute<IPointerExitHandler>(h.Get(), [&](auto& x) { x.OnPointerExit(d); });
        d.hovered.clear();
        d.pointerEnter = nullptr;
        if (!target) return;
        current = nullptr;
    }
    // Leave the part of the old chain that is not shared with the new one, then enter the new part.
    Entity* common = nullptr;
    // Finds the nearest shared ancestor. Going from Icon (in Button, in Panel) to Label (in
    // Panel), it is Panel: Icon and Button are exited, Label is entered and Panel hears nothing.
    for (Entity* e = current; e && !common; e = e->Parent())
        if (IsAncestorOrSelf(e, target)) common = e;
    for (Entity* e = current; e && e != common; e = e->Parent()) {
        Execute<IPointerExitHandler>(e, [&](auto& x) { x.OnPointerExit(d); });
        d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(),
                                       [&](const Ref<Entity>& h) { return h.RawPointer() == e; }),
                        d.hovered.end());
    }
    // Set between the two loops, so exit handlers still see the old target and enter handlers the
    // new one.
    d.pointerEnter.Reset(target);
    for (Entity* e = target; e && e != common; e = e->Parent()) {
        Execute<IPointerEnterHandler>(e, [&](auto& x) { x.OnPointerEnter(d); });
        // Appended behind the shared ancestors, so the list is not ordered by depth: Icon, Button,
        // Panel becomes Panel, Label in the example above.
        d.hovered.emplace_back(e);
    }
}

void EventSystem::Press(PointerRecord& record) {
    PointerEventData& d = record.data;
    Entity* target = d.pointerCurrentRaycast.gameObject.Get();
    d.eligibleForClick = true;
    d.delta = {0.0f, 0.0f};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    Entity* pressed = ExecuteHierarchy<IPointerDownHandler>(target, [&](auto& h) { h.OnPointerDown(d); });
    // Without a down handler the click handler becomes the pressed entity, so that Release can
    // match it.
    if (!pressed) pressed = HandlerOf<IPointerClickHandler>(target);
    double now = Time::unscaledTime();
    // With a multiClickTime of 0.3, presses on one entity at 10.0, 10.2 and 10.6 count 1, 2, 1.
    // The gap runs from press to press in unscaled time.
    if (pressed && d.lastPress.Get() == pressed && now - d.clickTime < multiClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress.Reset(pressed);
    d.rawPointerPress.Reset(target);
    // Release leaves this set, unlike pointerPress, so the next press can be compared with it.
    d.lastPress.Reset(pressed);

    Entity* drag = HandlerOf<IDragHandler>(target);
    d.pointerDrag.Reset(drag);
    Execute<IInitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerRecord& record) {
    PointerEventData& d = record.data;
    Entity* drag = d.pointerDrag.Get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        // Measured from the press point, so slow movement adds up. With a threshold of 10 and a
        // press at (100, 100), (104, 103) is 5 away and waits; (106, 108) is 10 away and starts
        // the drag.
        bool farEnough = !d.useDragThreshold || glm::length(d.position - d.pressPosition) >= pixelDragThreshold;
        if (!farEnough) return;
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // On later moves the press is already null, so the up call is not repeated.
    Entity* press = d.pointerPress.Get();
    if (press != drag) {
        // Someone else took the drag: the press ends without a click.
        Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again rather than reusing the local, since the handlers called above may have changed
    // it.
    Execute<IDragHandler>(d.pointerDrag.Get(), [&](auto& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerRecord& record) {
    PointerEventData& d = record.data;
    Entity* target = d.pointerCurrentRaycast.gameObject.Get();
    Entity* press = d.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(d); });
    // A click needs the release to resolve to the pressed entity, not to the same hit: pressing
    // one child of a button and releasing over another still clicks it. If press and drag share an
    // entity, eligibility survives the drag, and releasing there clicks instead of dropping.
    Entity* clickHandler = HandlerOf<IPointerClickHandler>(target);
    if (press && press == clickHandler && d.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(d); });
    else if (d.pointerDrag.Get() && d.dragging)
        ExecuteHierarchy<IDropHandler>(target, [&](auto& h) { h.OnDrop(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    // Runs after the drop, and the drag state is cleared last, so both handlers still see the
    // dragged entity and the dragging flag.
    if (Entity* drag = d.pointerDrag.Get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
}

}  // namespace Engine
