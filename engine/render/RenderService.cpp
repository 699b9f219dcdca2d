/*
 * Drives drawing from three frame hooks: input lets the backend read its events, render builds and
 * submits, and the end of the frame releases unused textures. BuildFrame refills one UI list and
 * one RenderFrame, which submitting, LastFrame and screenshots share, so a reference returned
 * earlier shows the newest build. When neither the backend nor the overlay needs a frame,
 * RenderNow only marks it stale, and LastFrame builds it on demand.
 */
#include "engine/render/RenderService.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/ThreadCpuClock.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace Engine {
namespace {
double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

RenderService::RenderService() : backend(std::make_unique<HeadlessRenderBackend>()) {
    RegisterRenderAssetLoaders();
    Application& app = Application::Current();
    // The window backend keeps the Screen's size from its window events.
    hooks.push_back(app.AddFrameHook(FrameStage::Input, [this] {
        const auto start = std::chrono::steady_clock::now();
        backend->BeginFrame();
        eventsMs = MsSince(start);
    }, -1000));
    hooks.push_back(app.AddFrameHook(FrameStage::Render, [this] { RenderNow(); }, 0));
    hooks.push_back(app.AddFrameHook(FrameStage::EndOfFrame, [this] { backend->ReleaseUnused(); }, 1000));
    // Shifting by 20 divides by 1048576 and rounds down, so 3,500,000 bytes show as 3.
    overlay.AddCounter("texture MB", [this] { return backend->TextureBytes() >> 20; });
    // A backend that does not count gives -1; raising it to 0 first keeps the unsigned cast from
    // yielding a huge number.
    overlay.AddCounter("renderer calls", [this] { return static_cast<std::size_t>(std::max(0, backend->DrawCalls())); });
    overlay.AddCounter("texture runs", [this] { return static_cast<std::size_t>(std::max(0, backend->TextureRuns())); });
    eventToken = app.GetService<PlatformEvents>().OnEvent.AddListener([this](const SDL_Event& e) {
        // A held key keeps sending key-down events; without the repeat test the overlay would flip
        // on and off.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) overlay.Toggle();
    });
}

RenderService::~RenderService() {
    // The hooks and the listener capture this, so they must be removed before the service goes.
    // The application or the event service may be absent by then, hence the null tests.
    if (Application* app = Application::TryCurrent()) {
        for (int id : hooks) app->RemoveFrameHook(id);
        if (auto* events = app->FindService<PlatformEvents>()) events->OnEvent.RemoveListener(eventToken);
    }
}

void RenderService::UseBackend(std::unique_ptr<RenderBackend> next) {
    // Null is ignored, so backend always points at an object and the hooks can call it unchecked.
    if (next) backend = std::move(next);
}

bool RenderService::OpenWindow(const WindowOptions& options) {
    try {
        UseBackend(std::make_unique<SdlWindowBackend>(options));
        return true;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return false;
    }
}

int RenderService::AddUISource(std::function<void(UIDrawList&)> source, int order) {
    int id = nextSourceId++;
    sources.push_back({id, order, std::move(source)});
    // A stable sort keeps sources of equal order as they were added: ids 1, 2, 3 with orders 0, 5,
    // 0 end up as 1, 3, 2.
    std::stable_sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.order < b.order; });
    return id;
}

void RenderService::RemoveUISource(int id) {
    sources.erase(std::remove_if(sources.begin(), sources.end(), [id](const Source& s) { return s.id == id; }),
                  sources.end());
}

const RenderFrame& RenderService::BuildFrame() {
    auto start = std::chrono::steady_clock::now();
    Application& app = Application::Current();
    ui.Clear();
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (sources[i].fill) Guarded(nullptr, [&] { sources[i].fill(ui); });
    // Appended after the sources, so it comes last in the list. Here frame and timings still hold
    // values from before this build, so the overlay shows the earlier frame's numbers.
    overlay.Append(ui, frame, timings, app, Screen::height());
    builder.Build(app.GetService<RenderWorld>(), ui, Screen::width(), Screen::height(), frame);
    timings.buildMs = MsSince(start);
    frameStale = false;
    return frame;
}

const RenderFrame& RenderService::LastFrame() {
    if (frameStale) BuildFrame();
    return frame;
}

void RenderService::RenderNow() {
    Application& app = Application::Current();
    const double logicMs = app.InFrame() ? MsSince(app.FrameStartTime()) : 0.0;
    // A visible overlay is read (its text), so it is built even when nothing draws.
    if (!backend->DrawsFrames() && !overlay.visible) {
        frameStale = true;
        // Clears the build, submit and present times, which would otherwise linger from the last
        // frame drawn.
        timings = RenderTimings{};
        timings.logicMs = timings.logicCpuMs = logicMs;
        timings.eventsMs = eventsMs;
        return;
    }
    // Read before BuildFrame so that drawing does not count as logic. The clock gives seconds: a
    // difference of 0.0125 becomes 12.5 ms. Outside a frame, or headless, the wall time stands in.
    const double logicCpuMs =
        app.InFrame() && !app.IsHeadless() ? (ThreadCpuSeconds() - app.FrameStartCpuSeconds()) * 1000.0 : logicMs;
    BuildFrame();
    auto start = std::chrono::steady_clock::now();
    backend->Submit(frame);
    timings.submitMs = MsSince(start);
    timings.submit = backend->LastSubmitStages();
    start = std::chrono::steady_clock::now();
    backend->Present();
    timings.presentMs = MsSince(start);
    timings.logicMs = logicMs;
    timings.logicCpuMs = logicCpuMs;
    timings.eventsMs = eventsMs;
}

bool RenderService::SaveScreenshot(const std::string& path) {
    BuildFrame();
    std::string error;
    if (backend->Capture(frame, path, error)) return true;
    Log::Error("Screenshot '" + path + "' could not be written: " + error);
    return false;
}

}  // namespace Engine
