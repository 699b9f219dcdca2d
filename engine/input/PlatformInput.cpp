/*
 * Translates SDL events into Input's Inject calls, turning positions into bottom-left pixels and
 * keycodes into Key values. Handle tracks whether the left button is held and which fingers are
 * down, and PointerFor uses both when it picks an id for a new finger. Nothing takes effect here:
 * the injected events wait in the InputSystem's queue.
 */
#include "engine/input/PlatformInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/Screen.h"

namespace Engine {

// Returns the pointer id tied to an SDL finger. Only a finger-down passes create; motion or
// release of an unknown finger gets -1, and Handle drops it.
int PlatformInput::PointerFor(std::int64_t sdlFinger, bool create) {
    for (const auto& f : fingers)
        if (f.sdlId == sdlFinger) return f.pointerId;
    if (!create) return -1;
    // Pointer 0 is passed over while the mouse button is held. Otherwise the lowest gap is taken:
    // with fingers on 0 and 2, a new one gets 1.
    int id = mouseDown ? 1 : 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.pointerId == id; })) ++id;
    fingers.push_back({sdlFinger, id});
    return id;
}

void PlatformInput::Handle(const SDL_Event& e) {
    Application& app = Application::Current();
    auto& platform = app.GetService<PlatformEvents>();
    auto fingerPoint = [](float x, float y) {
        // SDL gives finger positions as fractions of the window with y down, so y is flipped
        // before scaling. On a 1000 by 600 screen (0.25, 0.25) becomes (250, 450).
        return glm::vec2(x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height()));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Letting touch-made mouse events through would press pointer 0 a second time for the
            // same finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            if (mouseDown)
                Input::InjectPointerDown(platform.WindowToScreenPoint({e.button.x, e.button.y}), 0);
            else
                Input::InjectPointerUp(platform.WindowToScreenPoint({e.button.x, e.button.y}), 0);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // Sent whether or not the button is held, which is what lets pointer 0 hover.
            Input::InjectPointerMove(platform.WindowToScreenPoint({e.motion.x, e.motion.y}), 0);
            return;
        case SDL_FINGERDOWN:
            Input::InjectPointerDown(fingerPoint(e.tfinger.x, e.tfinger.y), PointerFor(e.tfinger.fingerId, true));
            return;
        case SDL_FINGERMOTION:
            if (int id = PointerFor(e.tfinger.fingerId, false); id >= 0)
                Input::InjectPointerMove(fingerPoint(e.tfinger.x, e.tfinger.y), id);
            return;
        case SDL_FINGERUP:
            if (int id = PointerFor(e.tfinger.fingerId, false); id >= 0) {
                Input::InjectPointerUp(fingerPoint(e.tfinger.x, e.tfinger.y), id);
                // Frees the id for the next finger. A new finger reusing it in the same frame
                // still works, because its down is queued behind this up.
                fingers.erase(std::remove_if(fingers.begin(), fingers.end(),
                                             [&](const Finger& f) { return f.sdlId == e.tfinger.fingerId; }),
                              fingers.end());
            }
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats key-down events while a key is held; only real changes are passed on.
            if (e.key.repeat) return;
            if (Key k = KeyOf(e.key.keysym.sym); k != Key::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
            return;
        default: return;
    }
}

Key PlatformInput::KeyOf(SDL_Keycode code) {
    // Relies on the letters being consecutive both in SDL's keycodes and in Key: SDLK_c is 2 past
    // SDLK_a, giving Key::A + 2, which is Key::C. Reordering the enum would break this and the
    // next two ranges.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    // F13 and above lie outside the range and fall through the switch to None.
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_BACKSLASH: return Key::Backslash;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_QUOTE: return Key::Quote;
        case SDLK_BACKQUOTE: return Key::BackQuote;
        case SDLK_LEFTBRACKET: return Key::LeftBracket;
        case SDLK_RIGHTBRACKET: return Key::RightBracket;
        // Handle injects nothing for None, so unmapped keys are dropped.
        default: return Key::None;
    }
}

}  // namespace Engine
