#pragma once
// RenderService: draws the running application each frame (an Application service, made on first use).
//
//   auto& render = Engine::RenderService::Of();          // headless backend until a window is opened
//   render.OpenWindow();                                   // the SDL window (false, logged, without display)
//   int id = render.AddUISource([](Engine::UIDrawList& ui) { /* canvases add quads and text */ });
//
// Frame hooks: at the start of the input stage the backend reads its events (the window keeps the
// Screen's size from them); in the render stage (order 0, after the camera brains) the frame is built
// from RenderWorld and the UI sources and submitted; at the end of the frame textures that are gone are
// freed. Picture loaders are registered when the service is made. A backend that draws nothing (headless)
// gets no frames: the frame is built only when something reads it (LastFrame, a screenshot).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTimings.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/render/UIDrawList.h"

namespace Engine {

class RenderService : public Service {
public:
    RenderService();
    ~RenderService() override;

    static RenderService& Of() { return Application::Current().GetService<RenderService>(); }

    void UseBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *backend; }
    // Opens the SDL window and makes it the backend. Without a display: false, the error logged, and
    // the headless backend stays.
    bool OpenWindow(const WindowOptions& options = {});

    // Sources fill the UI draw list each frame, lower order first (drawn below later ones).
    int AddUISource(std::function<void(UIDrawList&)> source, int order = 0);
    void RemoveUISource(int id);

    // Builds the frame from the world as it is now (the render hook calls this, then submits).
    const RenderFrame& BuildFrame();
    void RenderNow();
    // The frame of the last render stage (built now if nothing drew it).
    const RenderFrame& LastFrame();
    const RenderTimings& Timings() const { return timings; }

    // Draws the current world and writes a PNG; false with a logged error naming the file on failure.
    bool SaveScreenshot(const std::string& path);
    glm::vec2 MeasureText(std::string_view text, float fontSize, bool bold = false, float wrapWidth = 0) {
        return backend->MeasureText(text, fontSize, bold, wrapWidth);
    }

    // Starts making pictures about to be drawn for the first time (RenderBackend::RasterAhead).
    void RasterAhead(const Texture& texture, glm::vec2 scale) { backend->RasterAhead(texture, scale); }
    glm::vec2 RasterScale(const Texture& texture) const { return backend->RasterScale(texture); }

    DebugOverlay& Overlay() { return overlay; }

private:
    struct Source {
        int id;
        int order;
        std::function<void(UIDrawList&)> fill;
    };
    std::unique_ptr<RenderBackend> backend;
    FrameBuilder builder;
    RenderFrame frame;
    UIDrawList ui;
    std::vector<Source> sources;
    DebugOverlay overlay;
    RenderTimings timings;
    double eventsMs = 0;  // this frame's BeginFrame
    bool frameStale = false;  // the last render stage skipped building: nothing would have drawn it
    int nextSourceId = 1;
    std::vector<int> hooks;
    unsigned long long eventToken = 0;
};

}  // namespace Engine
