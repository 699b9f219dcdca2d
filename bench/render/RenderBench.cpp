// A frame of 300 sprites and 50 UI quads: the CPU cost of building the draw and handing it to the
// backend, headless and in the SDL window. Each benchmark reports the median and the 99th percentile
// of single frames (median_us, p99_us). Run the window ones under xvfb-run when there is no display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

constexpr int Sprites = 300;
constexpr int UIQuads = 50;
constexpr int Textures = 10;

struct Scene {
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::unique_ptr<Sprite>> sprites;

    void Build() {
        for (int t = 0; t < Textures; ++t) {
            Image img{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, static_cast<std::uint8_t>(40 + t * 20))};
            textures.push_back(std::make_unique<Texture>("T" + std::to_string(t), img));
            sprites.push_back(Sprite::Create(Ref<Texture>(textures.back().get()), Rect{0, 0, 64, 64}, {0.5f, 0.5f}, 64.0f));
        }
        Entity* cam = Entity::Create("Main Camera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->fieldOfView = 60.0f;
        // Tiles of the board: grouped by kind the way columns hold them, in front of the camera.
        for (int i = 0; i < Sprites; ++i) {
            Entity* e = Entity::Create("Tile");
            e->GetTransform()->SetPosition({Random::Range(-3.0f, 3.0f), Random::Range(-5.0f, 5.0f), Random::Range(0.0f, 2.0f)});
            auto* r = e->AddComponent<SpriteRenderer>(Ref<Sprite>(sprites[i % Textures].get()));
            r->sortingOrder = i % 3;
        }
        const Texture* uiTexture = textures[0].get();
        RenderService::Of().AddUISource([uiTexture](UIDrawList& ui) {
            for (int i = 0; i < UIQuads; ++i) {
                UIQuad q = UIQuad::FromRect(Rect{static_cast<float>(10 + (i % 10) * 50), static_cast<float>(20 + (i / 10) * 60), 40, 40});
                q.texture = (i % 2) ? uiTexture : nullptr;
                q.color = Color(1, 1, 1, 0.9f);
                ui.AddQuad(q);
            }
        });
    }
};

template <typename F>
void TimeFrames(benchmark::State& state, F&& frame) {
    std::vector<double> us;
    us.reserve(100000);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    if (us.empty()) return;
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_HeadlessFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Application app;
    Screen::SetSize(540, 960);
    Scene scene;
    scene.Build();
    RenderService& render = RenderService::Of();
    render.RenderNow();  // warm the buffers
    TimeFrames(state, [&] { render.RenderNow(); });
    state.counters["draw_calls"] = render.LastFrame().drawCalls;
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// Build, draw and present in a window; `present` 0 leaves out the present (the copy to the display) but
// still waits for each frame's drawing to finish, so unshown frames do not pile up in the driver.
void BM_SdlFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Application app;
    RenderService& render = RenderService::Of();
    WindowOptions options;
    options.vsync = false;
    if (!render.OpenWindow(options)) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    auto& window = static_cast<SdlWindowBackend&>(render.Backend());
    app.Step();
    Scene scene;
    scene.Build();
    app.RunFrames(3);  // textures uploaded
    const bool present = state.range(0) != 0;
    TimeFrames(state, [&] {
        if (present) {
            render.RenderNow();
        } else {
            window.Submit(render.BuildFrame());
            window.FinishDrawing();
        }
    });
    state.counters["draw_calls"] = render.LastFrame().drawCalls;
    // What reaches the renderer: runs of one texture or atlas page.
    state.counters["renderer_calls"] = window.DrawCalls();
}
BENCHMARK(BM_SdlFrame)->Arg(0)->Arg(1)->ArgName("present")->Unit(benchmark::kMicrosecond);

// From nothing to the first presented frame: the application, the window, and one frame of the scene.
void BM_FirstPresentedFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    for (auto _ : state) {
        Application app;
        RenderService& render = RenderService::Of();
        if (!render.OpenWindow()) {
            state.SkipWithError("no display: run under xvfb-run");
            return;
        }
        Scene scene;
        scene.Build();
        app.Step();
    }
}
BENCHMARK(BM_FirstPresentedFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
