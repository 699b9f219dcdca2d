/*
 * Links browser events and page hooks to the engine's frame loop. Visibility, focus and blur
 * events all end in SetForeground, which drops repeats and passes real changes on at once. Two
 * frame hooks do the regular work: the input one refreshes the safe area when needed, the
 * end-of-frame one reports the frame's cost to the page. The cached insets and screen size decide
 * whether the safe area is set again.
 */
#include "engine/render/WebPage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <string>

#include "engine/core/LastingStorage.h"
#include "engine/core/Log.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/Screen.h"

namespace Engine {

namespace {

// At 60 frames per second this rereads the insets every half second.
constexpr int ReadEveryFrames = 30;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* page) {
    static_cast<WebPage*>(page)->SetForeground(!event->hidden);
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* page) {
    // Focus and blur share this callback; any type other than focus counts as leaving.
    static_cast<WebPage*>(page)->SetForeground(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

// The page's insets in page points; all 0 when the page cannot tell.
PageInsets PageInsetsNow() {
    PageInsets read;
    // The order matters: the index of each side is also the index read from the page's array.
    double* sides[] = {&read.top, &read.right, &read.bottom, &read.left};
    for (int side = 0; side < 4; ++side)
        *sides[side] = EM_ASM_DOUBLE(
            {
                if (typeof Module.gleamSafeInsets !== 'function') return 0;
                var v = Number(Module.gleamSafeInsets()[$0]);
                return isFinite(v) ? v : 0;
            },
            side);
    return read;
}

}  // namespace

WebPage::WebPage() {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
    Application& app = Application::Current();
    hookId = app.AddFrameHook(FrameStage::Input, [this] { Frame(); }, -900);
    endHookId = app.AddFrameHook(FrameStage::EndOfFrame, [this] { EndFrame(); }, 2000);
}

WebPage::~WebPage() {
    // The browser holds a raw pointer to this object, so the callbacks are cleared before it goes.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    // The application may already be gone here, and its hooks with it.
    if (Application* app = Application::TryCurrent()) {
        app->RemoveFrameHook(hookId);
        app->RemoveFrameHook(endHookId);
    }
}

void WebPage::SetForeground(bool shown) {
    // A hidden page also loses focus, and a shown one may not have it yet: one change each way.
    if (shown == foreground) return;
    // Recorded before the boot check, so a change that comes before boot is not sent but still
    // shows in InForeground().
    foreground = shown;
    Application* app = Application::TryCurrent();
    if (!app || !app->HasBooted()) return;
    app->SendApplicationFocus(shown);
    // Whatever was written on the way out must reach the page's storage before the page may be dropped.
    if (!shown) LastingStorage::Flush();
}

float WebPage::PixelsPerPoint() {
    Application* app = Application::TryCurrent();
    return app ? app->GetService<PlatformEvents>().pixelsPerPoint.x : 1.0f;
}

glm::vec2 WebPage::ScreenToPagePoint(glm::vec2 screen) {
    const float scale = PixelsPerPoint() > 0 ? PixelsPerPoint() : 1.0f;
    // Flips y as well as scaling: at scale 2 on a screen 1200 pixels high, (100, 200) becomes (50,
    // 500).
    return {screen.x / scale, (static_cast<float>(Screen::height()) - screen.y) / scale};
}

bool WebPage::RequestTouch(glm::vec2 screen) {
    const glm::vec2 point = ScreenToPagePoint(screen);
    return EM_ASM_INT(
               {
                   if (typeof Module.gleamTap !== 'function') return 0;
                   Module.gleamTap($0, $1);
                   return 1;
               },
               point.x, point.y) != 0;
}

void WebPage::Frame() {
    // The cached size starts at -1, so the first frame always reads; later ones read on a size
    // change or when the count reaches 30.
    if (Screen::width() != width || Screen::height() != height || ++framesSinceRead >= ReadEveryFrames) ReadInsets();
}

void WebPage::EndFrame() {
    Application& app = Application::Current();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - app.FrameStartTime()).count();
    EM_ASM(
        {
            if (typeof Module.gleamFrame === 'function') Module.gleamFrame($0, $1);
        },
        static_cast<double>(app.TimeData().frameCount), ms);
}

void WebPage::ReadInsets() {
    framesSinceRead = 0;
    const PageInsets now = PageInsetsNow();
    // The size is compared too, because equal insets leave a different area on a resized screen.
    if (now == insets && Screen::width() == width && Screen::height() == height) return;
    insets = now;
    width = Screen::width();
    height = Screen::height();
    if (const auto area = insets.SafeAreaOf(width, height, PixelsPerPoint())) {
        Screen::SetSafeArea(*area);
        Log::Info("Safe area " + std::to_string(static_cast<int>(area->x)) + "," +
                  std::to_string(static_cast<int>(area->y)) + " " + std::to_string(static_cast<int>(area->width)) +
                  "x" + std::to_string(static_cast<int>(area->height)) + " of " + std::to_string(width) + "x" +
                  std::to_string(height) + " pixels");
    } else {
        // Without an area from the insets, an earlier one must not linger.
        Screen::ResetSafeArea();
    }
}

}  // namespace Engine

#endif
