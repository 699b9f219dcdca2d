#pragma once
// Input: the pointer and keyboard state of the current frame, and the way events get in.
//
// Screen positions are pixels with the origin at the bottom left of the screen and y up; the window
// converts its top-left, y-down coordinates before injecting. Pointer 0 is the mouse (its left button)
// or the first finger; other ids are further fingers. Every pointer that is down is also a touch.
//
// Injected events are queued and take effect in the next frame's input stage, in the order injected,
// each also going through the event system (UI first, then colliders seen by the cameras). So a test or
// a bot injects, then steps the application:
//   Input::InjectPointerDown({120, 300});
//   Input::InjectPointerUp({120, 300});
//   app.Step();  // this frame sees the press and the release; a button there is clicked
//
// With multitouch off, a pointer that goes down while another is down is ignored until it goes up.
#include <glm/glm.hpp>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace Engine {

class Input {
public:
    // Button 0 only (pointer 0); other buttons read false.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec3 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKeyDown();

    static void InjectPointerDown(glm::vec2 screenPosition, int pointerId = 0);
    static void InjectPointerMove(glm::vec2 screenPosition, int pointerId = 0);
    static void InjectPointerUp(glm::vec2 screenPosition, int pointerId = 0);
    static void InjectKey(Key key, bool down);
};

}  // namespace Engine
