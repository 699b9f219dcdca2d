#pragma once
// SdlWindowBackend: a resizable SDL window with a vsynced renderer. Drawing is sized from the
// renderer's output size (pixels), not the window's size (points), so high-DPI displays stay sharp.
// Each frame it reads the window's events: close quits the application, focus changes reach components
// as OnApplicationFocus, F11 toggles fullscreen; then every event goes to PlatformEvents' listeners.
//
// After a fullscreen switch SDL takes the size it asked for as the window's, whether the window manager
// grants it or not (without one, never). For a moment after each switch the window's real size is read
// from the windowing system; while the two disagree the frame would be drawn at the wrong size (cropped),
// so once the window manager has had its time SDL is told the real size, and a refused fullscreen is
// left with a warning.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/SdlCanvas.h"

namespace Engine {

struct WindowOptions {
    std::string title = "Gleam";
    int width = 540;   // window points; portrait by default
    int height = 960;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;
    bool fullscreen = false;
    int framesSinceSwitch = -1;  // -1: no switch to follow
    int framesMismatched = 0;
    std::string iconPath;  // a picture (SVG or PNG) for the window's icon, set once the first frame is shown; empty: SDL's own
};

class SdlWindowBackend : public RenderBackend {
public:
    // Throws std::runtime_error with SDL's reason when no window can be opened (no display).
    explicit SdlWindowBackend(const WindowOptions& options = {});
    ~SdlWindowBackend() override;

    void BeginFrame() override;
    glm::ivec2 OutputSize() const override;
    void Submit(const RenderFrame& frame) override;
    void Present() override;
    // Runs the drawing queued so far to its end without showing it (what a frame costs before the copy to
    // the display).
    void FinishDrawing();
    bool Capture(const RenderFrame& frame, const std::string& path, std::string& error) override;
    glm::vec2 MeasureText(std::string_view text, float fontSize, bool bold, float wrapWidth) override;
    void RasterAhead(const Texture& texture, glm::vec2 scale) override { canvas->RasterAhead(texture, scale); }
    glm::vec2 RasterScale(const Texture& texture) const override { return canvas->RasterScale(texture); }
    void ReleaseUnused() override { canvas->ReleaseUnused(); }
    std::size_t TextureBytes() const override { return canvas->TextureBytes(); }
    int DrawCalls() const override { return canvas->DrawCalls(); }
    int TextureRuns() const override { return canvas->TextureRuns(); }
    SubmitStages LastSubmitStages() const override { return canvas->LastStages(); }
    bool IsHeadless() const override { return false; }

    void SetFullscreen(bool on);
    bool IsFullscreen() const { return fullscreen; }
    // The window's size in pixels as the windowing system has it; empty where it cannot be asked.
    std::optional<glm::ivec2> NativeSize() const;

    // Frames the window manager has to answer a switch before SDL is told the window's real size.
    static constexpr int SettleFrames = 30;

    // Sets the window's icon from a picture file; false, with a warning naming the file, when it does not load.
    // The icon of the options is set after the first present: the first frame does not wait for it.
    bool SetIcon(const std::string& path);
    bool HasIcon() const { return hasIcon; }
    SDL_Window* window() const { return sdlWindow; }
    SDL_Renderer* renderer() const { return sdlRenderer; }
    SdlCanvas& Canvas() { return *canvas; }

private:
    void Handle(const SDL_Event& event);
    void UpdateScreen();
    void FollowNativeSize();

    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    FontCache fonts;
    std::unique_ptr<SdlCanvas> canvas;
    bool fullscreen = false;
    int framesSinceSwitch = -1;  // -1: no switch to follow
    int framesMismatched = 0;
    bool hasIcon = false;
    std::string pendingIcon;
};

}  // namespace Engine
