#include "engine/render/SdlWindowBackend.h"

#include <SDL_image.h>

#include <stdexcept>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/NativeWindowSize.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/Screen.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include "engine/render/WebPage.h"
#endif

namespace Engine {
namespace {

// Blocks of 128 KB and more (textures, rasters, their staging copies) get mappings of their own, given
// back when freed. glibc's default raises that threshold to the size of each large block freed, so after
// the first level the textures of levels that come and go were cut from the heap between small blocks
// that outlive them, and the holes they left (20 MB after a minute, 50 MB after ten) stayed resident.
void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

SdlWindowBackend::SdlWindowBackend(const WindowOptions& options) {
    KeepLargeBlocksApart();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("No window: SDL video could not start: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    int width = options.width, height = options.height;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas (the whole page); SDL follows it, at the page's pixel ratio.
    flags |= SDL_WINDOW_RESIZABLE;
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
        cssWidth >= 1 && cssHeight >= 1) {
        width = static_cast<int>(cssWidth);
        height = static_cast<int>(cssHeight);
    }
#endif
    sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 flags);
    if (!sdlWindow) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("No window: " + why);
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, rendererFlags);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("No renderer for the window: " + why);
    }
    canvas = std::make_unique<SdlCanvas>(sdlRenderer, fonts);
    pendingIcon = options.iconPath;
    if (options.fullscreen) SetFullscreen(true);
    UpdateScreen();
#ifdef __EMSCRIPTEN__
    if (Application* app = Application::TryCurrent()) app->GetService<WebPage>();
#endif
}

bool SdlWindowBackend::SetIcon(const std::string& path) {
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        // A window without its icon still plays.
        Log::Warning("The window icon '" + path + "' could not be loaded: " + IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(sdlWindow, icon);
    SDL_FreeSurface(icon);
    hasIcon = true;
    return true;
}

SdlWindowBackend::~SdlWindowBackend() {
    canvas.reset();  // its textures belong to the renderer
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (sdlWindow) SDL_DestroyWindow(sdlWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Last one out (no audio either): SDL_Quit also frees what SDL keeps besides its subsystems.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

glm::ivec2 SdlWindowBackend::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
    return {w, h};
}

void SdlWindowBackend::UpdateScreen() {
    glm::ivec2 pixels = OutputSize();
    int pw = 0, ph = 0;
    SDL_GetWindowSize(sdlWindow, &pw, &ph);
    if (!Application::TryCurrent()) return;
    Screen::SetSize(pixels.x, pixels.y);
    Screen::SetFullScreen(fullscreen);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(sdlWindow), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::SetDpi(ddpi * (pw > 0 ? static_cast<float>(pixels.x) / pw : 1.0f));
    auto& events = Application::Current().GetService<PlatformEvents>();
    events.pixelsPerPoint = {pw > 0 ? static_cast<float>(pixels.x) / pw : 1.0f, ph > 0 ? static_cast<float>(pixels.y) / ph : 1.0f};
}

void SdlWindowBackend::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(sdlWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen = on;
        framesSinceSwitch = 0;
        framesMismatched = 0;
    } else {
        Log::Warning(std::string("Fullscreen could not be switched: ") + SDL_GetError());
    }
}

std::optional<glm::ivec2> SdlWindowBackend::NativeSize() const { return NativeWindowSize(sdlWindow); }

void SdlWindowBackend::FollowNativeSize() {
    if (framesSinceSwitch < 0) return;
    ++framesSinceSwitch;
    const std::optional<glm::ivec2> real = NativeSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    if (!real || (real->x == w && real->y == h) || real->x <= 0 || real->y <= 0) {
        framesMismatched = 0;
        if (!real || framesSinceSwitch > 2 * SettleFrames) framesSinceSwitch = -1;
        return;
    }
    if (++framesMismatched < SettleFrames) return;  // the window manager may still be answering
    if (fullscreen) {
        SDL_SetWindowFullscreen(sdlWindow, 0);
        fullscreen = false;
        Log::Warning("Fullscreen was not granted by the window manager: the game stays in its window of " +
                     std::to_string(real->x) + " x " + std::to_string(real->y) + ".");
    }
    // Told the size the window has, SDL moves the renderer's viewport and output to it.
    SDL_SetWindowSize(sdlWindow, real->x, real->y);
    framesSinceSwitch = -1;
}

void SdlWindowBackend::Handle(const SDL_Event& e) {
    Application& app = Application::Current();
    switch (e.type) {
        case SDL_QUIT: app.Quit(); break;
        case SDL_WINDOWEVENT:
#ifndef __EMSCRIPTEN__  // in a browser the page reports focus as it happens (WebPage)
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.SendApplicationFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.SendApplicationFocus(false);
#endif
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!fullscreen);
            break;
        default: break;
    }
}

void SdlWindowBackend::BeginFrame() {
    auto& listeners = Application::Current().GetService<PlatformEvents>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Handle(e);
        // Before listeners, so they convert with the new size. Only these change the screen: it is not
        // asked for every frame.
        if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
            UpdateScreen();
        listeners.OnEvent.Invoke(e);
    }
    // While a fullscreen switch settles, the window's size is checked each frame.
    if (framesSinceSwitch >= 0) {
        FollowNativeSize();
        UpdateScreen();
    }
}

void SdlWindowBackend::Submit(const RenderFrame& frame) { canvas->Draw(frame); }

void SdlWindowBackend::Present() {
    SDL_RenderPresent(sdlRenderer);
    if (!pendingIcon.empty()) SetIcon(std::exchange(pendingIcon, std::string()));
}

void SdlWindowBackend::FinishDrawing() {
    // Reading a pixel back waits for the drawing queued before it, so unshown frames never pile up.
    SDL_RenderFlush(sdlRenderer);
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdlRenderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

bool SdlWindowBackend::Capture(const RenderFrame& frame, const std::string& path, std::string& error) {
    canvas->Draw(frame);
    glm::ivec2 size = OutputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) error = SDL_GetError();
    if (ok) {
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
        if (!ok) error = IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

glm::vec2 SdlWindowBackend::MeasureText(std::string_view text, float fontSize, bool bold, float wrapWidth) {
    return fonts.Measure(text, fontSize, bold, wrapWidth);
}

}  // namespace Engine
