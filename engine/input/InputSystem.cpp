/*
 * Queues pointer and key events and turns them into per-frame state once in each input stage.
 * ProcessFrame clears the last frame's edges, then takes the queued events in order, applying a
 * pointer event to the state before the EventSystem sees it, so handlers read the pointer as that
 * event left it. Window events join the same queue through the platform listener.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/render/PlatformEvents.h"

namespace Engine {
namespace {
// Right after the window has read its events (order -1000), before other input-stage hooks.
constexpr int kInputHookOrder = -900;
}

InputSystem::InputSystem() {
    Application& app = Application::Current();
    hookId = app.AddFrameHook(FrameStage::Input, [this] { ProcessFrame(); }, kInputHookOrder);
    platformToken = app.GetService<PlatformEvents>().OnEvent.AddListener([this](const SDL_Event& e) { platform.Handle(e); });
}

// The hook and the listener both capture this, so they must be removed before the object goes. At
// shutdown the application or PlatformEvents may already be gone, hence the lookups that can
// return null.
InputSystem::~InputSystem() {
    if (auto* app = Application::TryCurrent()) {
        app->RemoveFrameHook(hookId);
        if (auto* events = app->FindService<PlatformEvents>()) events->OnEvent.RemoveListener(platformToken);
    }
}

void InputSystem::QueuePointer(PointerAction action, glm::vec2 position, int pointerId) {
    queue.push_back({false, action, position, pointerId, Key::None, false});
}

// The pointer fields are filler here; Apply returns from its key branch without reading them.
void InputSystem::QueueKey(Key key, bool down) { queue.push_back({true, PointerAction::Move, {}, 0, key, down}); }

const InputSystem::Pointer* InputSystem::FindPointer(int id) const {
    for (const auto& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// Adding a pointer can reallocate the vector, so pointers and references taken earlier must not be
// used after a call with a new id.
InputSystem::Pointer& InputSystem::Get(int id) {
    for (auto& p : pointers)
        if (p.id == id) return p;
    Pointer p;
    p.id = id;
    pointers.push_back(p);
    return pointers.back();
}

int InputSystem::TouchCount() const {
    int n = 0;
    // Counting wentUp keeps a finger visible in the frame of its release, when pressed is already
    // false.
    for (const auto& p : pointers)
        if (!p.ignored && (p.pressed || p.wentUp)) ++n;
    return n;
}

Touch InputSystem::GetTouch(int index) const {
    for (const auto& p : pointers) {
        if (p.ignored || !(p.pressed || p.wentUp)) continue;
        // Steps over earlier matches: index 1 passes the first counted pointer and returns the
        // second.
        if (index-- > 0) continue;
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = p.position - p.frameStart;
        // Checked before wentDown, so a tap that starts and ends within one frame reports Ended,
        // not Began.
        if (p.wentUp)
            t.phase = TouchPhase::Ended;
        else if (p.wentDown)
            t.phase = TouchPhase::Began;
        else
            t.phase = p.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        return t;
    }
    return Touch{};
}

void InputSystem::ProcessFrame() {
    // Pointers released last frame leave, except pointer 0, which stays as the hovering mouse.
    pointers.erase(std::remove_if(pointers.begin(), pointers.end(),
                                  [](const Pointer& p) { return !p.pressed && p.id != 0 && p.wentUp; }),
                   pointers.end());
    for (auto& p : pointers) {
        p.wentDown = p.wentUp = p.moved = false;
        p.frameStart = p.position;
        // Cleared a frame after the release, so an ignored finger's wentUp stays hidden too.
        if (!p.pressed) p.ignored = false;
    }
    keysDown.reset();
    keysUp.reset();

    EventSystem& events = Application::Current().GetService<EventSystem>();
    events.BeginFrame();
    // Handlers may inject more input; that waits for the next frame.
    applying.swap(queue);
    queue.clear();
    for (const auto& e : applying) {
        if (e.isKey) {
            Apply(e);
            continue;
        }
        Apply(e);
        // Looked up after Apply, which creates the record on a pointer's first event and decides
        // whether it is ignored.
        const Pointer* p = FindPointer(e.pointerId);
        if (p && !p->ignored) events.ProcessPointer(e.action, e.pointerId, e.position);
    }
    applying.clear();
    events.EndFrame();
}

void InputSystem::Apply(const Queued& e) {
    if (e.isKey) {
        std::size_t i = Index(e.key);
        if (e.key == Key::None || i >= keysHeld.size()) return;
        // Edges are taken against the held state, so a repeated down sets nothing new. Down and up
        // in one frame leave both edge bits set and the key not held.
        if (e.down && !keysHeld.test(i)) keysDown.set(i);
        if (!e.down && keysHeld.test(i)) keysUp.set(i);
        keysHeld.set(i, e.down);
        return;
    }
    Pointer& p = Get(e.pointerId);
    if (p.position != e.position) p.moved = true;
    p.position = e.position;
    switch (e.action) {
        case PointerAction::Down: {
            if (p.pressed) return;
            // With multitouch off and finger 0 down, finger 1 becomes pressed but ignored, and
            // stays so even if finger 0 lifts first.
            bool othersDown = std::any_of(pointers.begin(), pointers.end(),
                                          [&](const Pointer& o) { return o.id != p.id && o.pressed && !o.ignored; });
            p.pressed = true;
            p.wentDown = true;
            p.ignored = othersDown && !multiTouchEnabled;
            return;
        }
        case PointerAction::Up:
            if (!p.pressed) return;
            p.pressed = false;
            p.wentUp = true;
            return;
        case PointerAction::Move: return;
    }
}

}  // namespace Engine
