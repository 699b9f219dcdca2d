#pragma once
// WebPage (browser builds only): connects the page the game runs in to the engine.
// - The page going out of sight (another tab or app, a locked phone) or losing focus reaches components as
//   OnApplicationFocus(false) at once, inside the browser's event: a hidden page gets no frames, so what
//   waits for the background (the notifications and their file) must happen now. Coming back or regaining
//   focus gives OnApplicationFocus(true). Each change is delivered once, however many events report it.
// - The Screen's safe area follows the page's insets (env(safe-area-inset-*), read through the page's
//   Module.gleamSafeInsets()): read at start, when the screen's size changes, and twice a second.
// - At the end of each frame the page hears of it (Module.gleamFrame(frame, milliseconds)): its first
//   frame, and what frames cost.
// The window makes it when it opens; the canvas's size and pixel ratio are the window's own (SDL follows
// the page's canvas).
#ifdef __EMSCRIPTEN__

#include <glm/glm.hpp>

#include "engine/core/Application.h"
#include "engine/render/PageInsets.h"

namespace Engine {

class WebPage : public Service {
public:
    WebPage();
    ~WebPage() override;
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // True while the page is shown and focused.
    bool InForeground() const { return foreground; }
    // Delivers a change of the page's state as application focus (once per change).
    void SetForeground(bool shown);

    // Screen pixels per page point, as the window has it.
    static float PixelsPerPoint();
    // Screen pixel (origin bottom left) -> page point (CSS pixel, origin top left of the canvas).
    static glm::vec2 ScreenToPagePoint(glm::vec2 screen);
    // Asks the page to touch the canvas at this screen pixel (Module.gleamTap): the touch comes back in
    // through the browser's events like a finger's. False when the page has no such hook.
    static bool RequestTouch(glm::vec2 screen);

private:
    void Frame();
    void EndFrame();
    void ReadInsets();

    int hookId = 0;
    int endHookId = 0;
    bool foreground = true;
    PageInsets insets;
    int width = -1, height = -1;
    int framesSinceRead = 0;
};

}  // namespace Engine

#endif
