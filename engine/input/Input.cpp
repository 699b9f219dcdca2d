/*
 * Forwards static calls to the application's InputSystem and keeps no state of its own. Reads
 * return what that system's last processed frame left behind, while the Inject calls only append
 * to its queue, so an injected event can't be read back until the next input stage has run.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace Engine {
namespace {
// Looked up on each call instead of cached, so no reference is held across a change of
// Application.
InputSystem& System() { return Application::Current().GetService<InputSystem>(); }
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    // Buttons other than 0 leave the pointer null and so read false, as does button 0 before
    // pointer 0 has had its first event.
    const auto* p = button == 0 ? System().FindPointer(0) : nullptr;
    return p && p->wentDown && !p->ignored;
}

bool Input::GetMouseButton(int button) {
    const auto* p = button == 0 ? System().FindPointer(0) : nullptr;
    return p && p->pressed && !p->ignored;
}

bool Input::GetMouseButtonUp(int button) {
    const auto* p = button == 0 ? System().FindPointer(0) : nullptr;
    return p && p->wentUp && !p->ignored;
}

glm::vec3 Input::mousePosition() {
    const auto* p = System().FindPointer(0);
    // Until pointer 0 has a record the position reads as the origin, which is also a valid screen
    // point.
    return p ? glm::vec3(p->position, 0.0f) : glm::vec3(0.0f);
}

int Input::touchCount() { return System().TouchCount(); }
Touch Input::GetTouch(int index) { return System().GetTouch(index); }
bool Input::multiTouchEnabled() { return System().multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool enabled) { System().multiTouchEnabled = enabled; }

bool Input::GetKeyDown(Key key) { return System().KeyDown(key); }
bool Input::GetKey(Key key) { return System().KeyHeld(key); }
bool Input::GetKeyUp(Key key) { return System().KeyUp(key); }
bool Input::anyKeyDown() { return System().AnyKeyDown(); }

void Input::InjectPointerDown(glm::vec2 p, int id) { System().QueuePointer(PointerAction::Down, p, id); }
void Input::InjectPointerMove(glm::vec2 p, int id) { System().QueuePointer(PointerAction::Move, p, id); }
void Input::InjectPointerUp(glm::vec2 p, int id) { System().QueuePointer(PointerAction::Up, p, id); }
void Input::InjectKey(Key key, bool down) { System().QueueKey(key, down); }

}  // namespace Engine
