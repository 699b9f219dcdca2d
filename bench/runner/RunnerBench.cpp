// runner_bench: frames of the "Runner" scene, headless, the runner weaving by drags through the pointer
// input: per frame, median and p99 CPU time and heap allocations while running; the frame in which the
// next course is set up (the slowest frame after a finish).
//
// Targets: a running frame at most 15 us median and 40 us p99 (most of it the trigger pass over the
// course's colliders); a course set-up under 1 ms.
#include "bench/support/CountedAllocations.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "Game/GleamGame.h"
#include "Game/Runner/RunnerFinishPhase.h"
#include "Game/Runner/RunnerLevelController.h"
#include "Game/Scenes/RunnerScene.h"
#include "Trellis/Runner/PlayRunnerPhase.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct RunnerGame {
    RunnerGame() {
        Engine::Log::SetEchoToStderr(false);
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        app = std::make_unique<Engine::Application>();
        Engine::Screen::SetSize(540, 960);
        RegisterGleam(*app);
        app->Boot(RunnerSceneName);
        app->RunFrames(10);
        flow = RunnerLevelController::Instance();
    }
    ~RunnerGame() {
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }
    // One frame; every half second the pointer drags across a fifth of the screen, one way then the other.
    void Step() {
        const int phase = frame++ % 30;
        const glm::vec2 at{270.0f + ((frame / 30) % 2 == 0 ? 1.0f : -1.0f) * 54.0f * (phase == 1), 300.0f};
        if (phase == 0) Engine::Input::InjectPointerDown({270.0f, 300.0f});
        if (phase == 1) Engine::Input::InjectPointerMove(at);
        if (phase == 2) Engine::Input::InjectPointerUp({270.0f, 300.0f});
        app->Step();
    }
    bool Running() const { return dynamic_cast<Marlow::Trellis::Runner::PlayRunnerPhase*>(flow->GetCurrentPhase()); }
    bool Finishing() const { return dynamic_cast<RunnerFinishPhase*>(flow->GetCurrentPhase()); }

    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
    std::unique_ptr<Engine::Application> app;
    RunnerLevelController* flow = nullptr;
    int frame = 0;
};

void Report(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// Frames of running (the finish pauses and set-ups left out).
void BM_RunnerFrame(benchmark::State& state) {
    RunnerGame game;
    std::vector<double> us;
    us.reserve(1 << 20);
    std::uint64_t allocs = 0, timed = 0;
    for (auto _ : state) {
        const bool running = game.Running();
        const std::uint64_t before = CountedAllocations();
        auto start = Clock::now();
        game.Step();
        const double took = MicrosSince(start);
        if (running && game.Running()) {
            us.push_back(took);
            allocs += CountedAllocations() - before;
            ++timed;
        }
    }
    Report(state, us);
    state.counters["allocs_per_frame"] = timed ? static_cast<double>(allocs) / static_cast<double>(timed) : 0.0;
}
BENCHMARK(BM_RunnerFrame)->Iterations(30000)->Unit(benchmark::kMicrosecond);

// The frame that sets the next course up: the slowest frame from the end of a finish to the next run.
void BM_RunnerCourseSetUp(benchmark::State& state) {
    RunnerGame game;
    std::vector<double> setUps;
    for (auto _ : state) {
        state.PauseTiming();
        while (!game.Finishing()) game.Step();
        state.ResumeTiming();
        double worst = 0;
        while (!game.Running()) {
            auto start = Clock::now();
            game.Step();
            worst = std::max(worst, MicrosSince(start));
        }
        setUps.push_back(worst);
    }
    Report(state, setUps);
}
BENCHMARK(BM_RunnerCourseSetUp)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
