// Costs of the engine's per-frame building blocks: resuming routines, dispatching events, and the
// asset look-up that components do when they fetch settings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/events/Event.h"

namespace {

class Waiter : public Engine::Component {
public:
    long long resumes = 0;
    Engine::Routine EveryFrame() {
        for (;;) {
            co_await Engine::NextFrame();
            ++resumes;
        }
    }
};

// One frame with 10,000 routines each waiting a frame; the figure per item is the cost of one resume
// (the frame's own fixed cost is spread over them).
void BM_ResumeWaitingRoutines(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    const int count = static_cast<int>(state.range(0));
    auto* waiter = Engine::Entity::Create("waiter")->AddComponent<Waiter>();
    for (int i = 0; i < count; ++i) waiter->StartCoroutine(waiter->EveryFrame());
    app.Step();
    for (auto _ : state) app.Step();
    state.SetItemsProcessed(state.iterations() * count);
    if (waiter->resumes < state.iterations() * count) state.SkipWithError("routines were not resumed every frame");
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000);

// The same, with the routines' frames scattered in memory (made in one order, started in another), as in
// a game where routines start at different times: each resume reads a frame far from the last one.
void BM_ResumeScatteredRoutines(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    const int count = static_cast<int>(state.range(0));
    auto* waiter = Engine::Entity::Create("waiter")->AddComponent<Waiter>();
    std::vector<Engine::Routine> routines;
    for (int i = 0; i < count; ++i) routines.push_back(waiter->EveryFrame());
    std::shuffle(routines.begin(), routines.end(), std::mt19937(18));
    for (auto& routine : routines) waiter->StartCoroutine(std::move(routine));
    app.Step();
    for (auto _ : state) app.Step();
    state.SetItemsProcessed(state.iterations() * count);
    if (waiter->resumes < state.iterations() * count) state.SkipWithError("routines were not resumed every frame");
}
BENCHMARK(BM_ResumeScatteredRoutines)->Arg(10000);

struct Listener {
    int total = 0;
    void On(int n) { total += n; }
};

void BM_EventToTenListeners(benchmark::State& state) {
    Engine::Event<int> event;
    std::vector<Listener> listeners(10);
    for (auto& l : listeners) event.AddListener(&l, &Listener::On);
    for (auto _ : state) event.Invoke(1);
    benchmark::DoNotOptimize(listeners[9].total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventToTenListeners);

class ListenerComponent : public Engine::Component {
public:
    int total = 0;
    void On(int n) { total += n; }
};

// Listeners that are components: each call also checks that the component still lives.
void BM_EventToTenComponentListeners(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    Engine::Event<int> event;
    std::vector<ListenerComponent*> listeners;
    for (int i = 0; i < 10; ++i) {
        listeners.push_back(Engine::Entity::Create("listener")->AddComponent<ListenerComponent>());
        event.AddListener(listeners.back(), &ListenerComponent::On);
    }
    for (auto _ : state) event.Invoke(1);
    benchmark::DoNotOptimize(listeners[9]->total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventToTenComponentListeners);

// A call in which one listener unsubscribes another and subscribes it again (a one-shot re-armed),
// with ten listeners: the removal waits for the end of the call, then the list is compacted.
void BM_EventWithAResubscriptionDuringTheCall(benchmark::State& state) {
    Engine::Event<int> event;
    std::vector<Listener> listeners(9);
    Listener rearmed;
    event.AddListener([&](int) {
        event.RemoveListener(&rearmed, &Listener::On);
        event.AddListener(&rearmed, &Listener::On);
    });
    for (auto& l : listeners) event.AddListener(&l, &Listener::On);
    event.AddListener(&rearmed, &Listener::On);
    for (auto _ : state) event.Invoke(1);
    benchmark::DoNotOptimize(rearmed.total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventWithAResubscriptionDuringTheCall);

class BenchSettings : public Engine::DataAsset {
public:
    float Speed = 0;
    void Read(const Engine::JsonReader& json) override { json.Get("Speed", Speed); }
};

void BM_ResourcesLoadHit(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    auto root = std::filesystem::temp_directory_path() / "gleam-core-bench";
    std::filesystem::create_directories(root / "Resources/Data/Settings");
    std::ofstream(root / "Resources/Data/Settings/BenchSettings.json") << R"({"type": "BenchSettings", "Speed": 2})";
    {
        Engine::Application app;
        Engine::Resources::SetContentRoot(root);
        const std::string path = "Data/Settings/BenchSettings";
        if (!Engine::Resources::Load<BenchSettings>(path)) state.SkipWithError("the asset did not load");
        for (auto _ : state) benchmark::DoNotOptimize(Engine::Resources::Load<BenchSettings>(path));
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_ResourcesLoadHit);

}  // namespace
