#pragma once
// InputSystem: the application's input queue and state behind Input. Its input-stage hook clears the
// last frame's edges, applies the queued events in order and hands each pointer event to the
// EventSystem, then lets the event system refresh what resting pointers are over. It also listens to the
// window's events (PlatformInput). The game executable makes it at start-up
// (app.GetService<Engine::InputSystem>()) so that the window's input flows from the first frame.
#include <bitset>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Key.h"
#include "engine/input/PlatformInput.h"
#include "engine/input/Touch.h"

namespace Engine {

enum class PointerAction { Down, Move, Up };

class InputSystem : public Service {
public:
    InputSystem();
    ~InputSystem() override;

    void QueuePointer(PointerAction action, glm::vec2 position, int pointerId);
    void QueueKey(Key key, bool down);

    struct Pointer {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 frameStart{0.0f};  // position when the frame began
        bool pressed = false;
        bool wentDown = false;  // this frame
        bool wentUp = false;    // this frame
        bool ignored = false;   // a second finger while multitouch is off
        bool moved = false;     // this frame
    };
    const Pointer* FindPointer(int id) const;
    const std::vector<Pointer>& Pointers() const { return pointers; }

    bool multiTouchEnabled = true;

    bool KeyDown(Key key) const { return keysDown.test(Index(key)); }
    bool KeyHeld(Key key) const { return keysHeld.test(Index(key)); }
    bool KeyUp(Key key) const { return keysUp.test(Index(key)); }
    bool AnyKeyDown() const { return keysDown.any(); }

    // The touches of this frame, in the order their pointers went down.
    int TouchCount() const;
    Touch GetTouch(int index) const;

    // The input stage's work; public so tools can run it by hand.
    void ProcessFrame();

private:
    struct Queued {
        bool isKey;
        PointerAction action;
        glm::vec2 position;
        int pointerId;
        Key key;
        bool down;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    Pointer& Get(int id);
    void Apply(const Queued& event);

    std::vector<Queued> queue, applying;
    std::vector<Pointer> pointers;
    std::bitset<static_cast<std::size_t>(Key::Count)> keysHeld, keysDown, keysUp;
    int hookId = 0;
    PlatformInput platform;
    unsigned long long platformToken = 0;
};

}  // namespace Engine
