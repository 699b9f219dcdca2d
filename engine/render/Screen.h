#pragma once
// Screen: the size of the drawing surface in pixels, its density and the safe area.
// The window sets these each frame from the renderer's output size (not the window's size, which
// differs on high-DPI displays); headless runs and tests set them by hand. Screen points have their
// origin at the bottom left, y up, like RectTransform offsets.
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"

namespace Engine {

// Per-application screen state; Screen reads and writes it.
struct ScreenState : Service {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
    bool hasSafeArea = false;  // when false the safe area is the whole screen
    Rect safeArea;
    bool fullScreen = false;
};

class Screen {
public:
    // Without a running application these read the defaults (540 x 960 at 160 dpi).
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    // The part of the screen not covered by notches and rounded corners, in screen pixels.
    static Rect safeArea();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea();  // back to the whole screen
    static void SetFullScreen(bool value);  // records the state; the window acts on it
};

}  // namespace Engine
