/*
 * Forwards static calls to the current application's ScreenState service, which holds the values
 * set here.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace Engine {
namespace {
const ScreenState defaults;

const ScreenState& Read() {
    Application* app = Application::TryCurrent();
    return app ? app->GetService<ScreenState>() : defaults;
}
// Has no fallback: the defaults are const, so writing needs a current application.
ScreenState& Write() { return Application::Current().GetService<ScreenState>(); }
}  // namespace

int Screen::width() { return Read().width; }
int Screen::height() { return Read().height; }
float Screen::dpi() { return Read().dpi; }
bool Screen::fullScreen() { return Read().fullScreen; }

Rect Screen::safeArea() {
    const ScreenState& s = Read();
    if (s.hasSafeArea) return s.safeArea;
    // Built on each call, so it follows later SetSize calls.
    return Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSize(int width, int height) {
    ScreenState& s = Write();
    // SetSize(0, -5) stores 1 x 1.
    s.width = std::max(1, width);
    s.height = std::max(1, height);
}

void Screen::SetDpi(float dpi) { Write().dpi = dpi; }

void Screen::SetSafeArea(const Rect& area) {
    ScreenState& s = Write();
    s.hasSafeArea = true;
    s.safeArea = area;
}

// The old rectangle stays stored but goes unread until SetSafeArea replaces it.
void Screen::ResetSafeArea() { Write().hasSafeArea = false; }
void Screen::SetFullScreen(bool value) { Write().fullScreen = value; }

}  // namespace Engine
