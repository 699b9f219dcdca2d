// game_bench: frames of the real game, headless: the main scene played by the autoplay bot through the
// input path. Per frame: median and p99 of the whole frame's CPU time and heap allocations in steady
// state; a level set-up (the level built and its first frame); the frames that start tweens (a
// tap's response is among them).
//
// Targets: a frame at most 8 us median and 30 us p99; no allocation in a frame that starts nothing.
// Heap allocations are counted by the replaced operator new of bench/support.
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

#include "Game/Autoplay/AutoplayBot.h"
#include "Game/GleamGame.h"
#include "Game/LevelController/GleamLevelController.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Levels/LevelSeries.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The game on an in-memory store, booted into its main scene; with a bot playing when asked.
struct Game {
    explicit Game(bool play) {
        Engine::Log::SetEchoToStderr(false);
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        app = std::make_unique<Engine::Application>();
        Engine::Screen::SetSize(540, 960);
        RegisterGleam(*app);
        app->Boot(GleamMainScene);
        bot = Engine::Entity::Create("Autoplay")->AddComponent<AutoplayBot>();
        bot->SetEnabled(play);
        bot->OnLevelReport = [this](const AutoplayBot::LevelReport&) { ++levels; };
        app->RunFrames(120);  // past the first frames' loading
        GleamLevelController* controller = GleamLevelController::Instance();
        playing = controller && controller->CurrentLevel();
    }
    // False when the main scene has no level (no content found): the figures would be of an empty scene.
    bool Ready(benchmark::State& state) const {
        if (!playing) state.SkipWithError("the main scene has no level to play (is the content folder found?)");
        return playing;
    }
    ~Game() {
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }
    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
    std::unique_ptr<Engine::Application> app;
    AutoplayBot* bot = nullptr;
    int levels = 0;
    bool playing = false;
};

void Report(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// Every frame of play: levels, taps, matches, tallies and level changes as they come.
void BM_GameFrame(benchmark::State& state) {
    Game game(true);
    if (!game.Ready(state)) return;
    std::vector<double> us;
    us.reserve(1 << 20);
    for (auto _ : state) {
        auto start = Clock::now();
        game.app->Step();
        us.push_back(MicrosSince(start));
    }
    Report(state, us);
    state.counters["levels"] = game.levels;
}
BENCHMARK(BM_GameFrame)->Iterations(60000)->Unit(benchmark::kMicrosecond);

// A frame of the main scene when nothing happens (the bot idle, the level waiting for a tap): what a
// frame costs at rest, and whether it allocates.
void BM_GameIdleFrame(benchmark::State& state) {
    Game game(false);
    if (!game.Ready(state)) return;
    game.app->RunFrames(600);  // intro tweens and routines are over
    std::vector<double> us;
    us.reserve(1 << 20);
    const std::uint64_t before = CountedAllocations();
    for (auto _ : state) {
        auto start = Clock::now();
        game.app->Step();
        us.push_back(MicrosSince(start));
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    Report(state, us);
}
BENCHMARK(BM_GameIdleFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// A level set-up: the level controller building the next level of the series (the previous girl
// gone, the new girl, tray and board made) and the frame after it, in which what it made starts. The
// frames between set-ups run untimed so each set-up finds the scene at rest, as the tally leaves it.
void BM_LevelSetUp(benchmark::State& state) {
    Game game(false);
    if (!game.Ready(state)) return;
    GleamLevelController* controller = GleamLevelController::Instance();
    auto* flow = Marlow::Trellis::Levels::LevelFlowSettings::GlobalInstance();
    Marlow::Trellis::Levels::LevelSeries* series = flow ? flow->GetLevelSeries() : nullptr;
    if (!controller || !series || series->LevelCount() == 0) {
        state.SkipWithError("the main scene has no level controller or no level series");
        return;
    }
    std::vector<double> setUps;
    int next = controller->GetCurrentGlobalLevelIndex();
    for (auto _ : state) {
        state.PauseTiming();
        game.app->RunFrames(30);
        while (controller->IsChangingPhase()) game.app->Step();
        next = (next + 1) % series->LevelCount();
        Marlow::Trellis::Levels::Level* level = series->GetLevel(next);
        state.ResumeTiming();
        auto start = Clock::now();
        controller->LoadLevel(level, false);
        game.app->Step();
        setUps.push_back(MicrosSince(start));
    }
    Report(state, setUps);
}
BENCHMARK(BM_LevelSetUp)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The frames of play that start tweens: a tap on the board and the tweens it starts fall in one frame.
void BM_FrameStartingTweens(benchmark::State& state) {
    Game game(true);
    if (!game.Ready(state)) return;
    auto& tweens = Engine::TweenManager::Current();
    std::vector<double> us;
    for (auto _ : state) {
        const std::size_t before = tweens.ActiveCount();
        auto start = Clock::now();
        game.app->Step();
        const double took = MicrosSince(start);
        if (tweens.ActiveCount() > before) us.push_back(took);
    }
    Report(state, us);
    state.counters["frames_timed"] = static_cast<double>(us.size());
}
BENCHMARK(BM_FrameStartingTweens)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
