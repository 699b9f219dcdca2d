/*
 * Sends SDL events through the PlatformEvents service and checks that they come out as clicks, a
 * mouse position and key presses. Send raises the event at once, but its effect is read only after
 * app.Step().
 */
#include "InputFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/render/PlatformEvents.h"

namespace InputTesting {
namespace {

class WindowEvents : public InputFixture {
protected:
    void Send(const SDL_Event& e) { app.GetService<PlatformEvents>().OnEvent.Invoke(e); }
    // Passing SDL_TOUCH_MOUSEID as `which` marks the event as one SDL made from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
};

TEST_F(WindowEvents, MouseAndFingersBecomePointersAtScreenPositions) {
    app.GetService<InputSystem>();
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton(canvas, {0, 0}, {100, 100}, &clicks);  // the bottom-left corner of the screen

    // Window y runs down: y 550 in an 600-high window is 50 above the bottom.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 550));
    Send(Mouse(SDL_MOUSEBUTTONUP, 50, 550));
    app.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(50, 50, 0));

    Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 550, SDL_TOUCH_MOUSEID));  // made from a touch: the finger counts
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: x is 0.1 * 800 = 80, and y is 0.9 *
    // 600 = 540 from the top, 60 above the bottom, inside the button.
    finger.tfinger.x = 0.1f;
    finger.tfinger.y = 0.9f;
    Send(finger);
    finger.type = SDL_FINGERUP;
    Send(finger);
    app.Step();
    // One more click and not two, so the mouse press made from the touch added nothing.
    EXPECT_EQ(clicks, 2);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F3;
    Send(key);
    app.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::F3));
}

}  // namespace
}  // namespace InputTesting
