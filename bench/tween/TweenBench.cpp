// tween_bench: one frame of 10,000 eased float tweens, ours beside the tweeny library doing the same work
// (an eased float written out through a callback each step), the same tweens when they run from their
// slots (with an OnUpdate callback), 10,000 Move tweens on transforms and 10,000 fades with a target, the
// cost of making and finishing tweens, and one frame of 10,000 routines waiting on seconds.
//
// Targets: 10,000 tweens in at most 0.05 ms a frame (5 ns a tween), no heap allocation per tween once
// the pool is warm, ours/tweeny at most 0.5; 10,000 waiting routines in at most 2 us a frame.
// Heap allocations are counted by the replaced operator new of bench/support.
#include "bench/support/CountedAllocations.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include <tweeny/tweeny.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int TweenCount = 10000;
constexpr float Frame = 1.0f / 60.0f;

// Long enough that no tween finishes while the benchmark runs.
constexpr float LongSeconds = 1.0e6f;

void ReportPerTween(benchmark::State& state, std::uint64_t allocationsInLoop) {
    state.SetItemsProcessed(state.iterations() * TweenCount);
    // Seconds per tween (shown with an SI prefix: "12n" is 12 ns).
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * TweenCount,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocationsInLoop) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_EngineTweens_Frame(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    std::vector<float> values(TweenCount, 0.0f);
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[i];
        Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, LongSeconds);  // default OutQuad
    }
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    tweens.Update(Frame, Frame);  // start values read; the pool is warm
    const std::uint64_t before = CountedAllocations();
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerTween(state, CountedAllocations() - before);
}
BENCHMARK(BM_EngineTweens_Frame)->Unit(benchmark::kMicrosecond);

// The same tweens, each with an OnUpdate callback: they run the slow path, from their slots, every frame
// (as tweens with loops or a custom ease and the parts of sequences do).
void BM_EngineTweens_FrameFromSlots(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    std::vector<float> values(TweenCount, 0.0f);
    int updates = 0;
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[i];
        Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, LongSeconds)
            .OnUpdate([&updates] { ++updates; });
    }
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    tweens.Update(Frame, Frame);
    const std::uint64_t before = CountedAllocations();
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    benchmark::DoNotOptimize(updates);
    ReportPerTween(state, CountedAllocations() - before);
}
BENCHMARK(BM_EngineTweens_FrameFromSlots)->Unit(benchmark::kMicrosecond);

// The same tweens inside a whole headless frame (every stage of Application::Step).
void BM_EngineTweens_WholeFrame(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    std::vector<float> values(TweenCount, 0.0f);
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[i];
        Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, LongSeconds);
    }
    app.Step();
    const std::uint64_t before = CountedAllocations();
    for (auto _ : state) {
        app.Step();
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerTween(state, CountedAllocations() - before);
}
BENCHMARK(BM_EngineTweens_WholeFrame)->Unit(benchmark::kMicrosecond);

// Transform and targeted tweens, the kinds the game makes: 10,000 Move tweens on as many transforms
// (world positions at the root), and 10,000 fades of a component's alpha with the component as target.
void BM_EngineTweens_MoveFrame(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    std::vector<Engine::Transform*> transforms;
    transforms.reserve(TweenCount);
    for (int i = 0; i < TweenCount; ++i) {
        Engine::Transform* t = Engine::Entity::Create("moved")->GetTransform();
        transforms.push_back(t);
        Engine::Tweens::Move(t, {1.0f, 2.0f, 0.0f}, LongSeconds);
    }
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    tweens.Update(Frame, Frame);
    const std::uint64_t before = CountedAllocations();
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(transforms.data());
    }
    ReportPerTween(state, CountedAllocations() - before);
}
BENCHMARK(BM_EngineTweens_MoveFrame)->Unit(benchmark::kMicrosecond);

class Faded : public Engine::Component {
public:
    float alpha = 1.0f;
};

void BM_EngineTweens_TargetedFrame(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    std::vector<Faded*> faded;
    faded.reserve(TweenCount);
    for (int i = 0; i < TweenCount; ++i) {
        Faded* f = Engine::Entity::Create("faded")->AddComponent<Faded>();
        faded.push_back(f);
        Engine::Tweens::Fade(f, 0.0f, LongSeconds);
    }
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    tweens.Update(Frame, Frame);
    const std::uint64_t before = CountedAllocations();
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(faded.data());
    }
    ReportPerTween(state, CountedAllocations() - before);
}
BENCHMARK(BM_EngineTweens_TargetedFrame)->Unit(benchmark::kMicrosecond);

void BM_Tweeny_Frame(benchmark::State& state) {
    std::vector<float> values(TweenCount, 0.0f);
    using FloatTween = tweeny::tween<float>;
    std::vector<FloatTween> tweens;
    tweens.reserve(TweenCount);
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[i];
        FloatTween t = tweeny::from(0.0f).to(1.0f).during(static_cast<std::uint32_t>(1000000000u)).via(tweeny::easing::quadraticOut);
        t.onStep([v](float x) {
            *v = x;
            return false;
        });
        tweens.push_back(std::move(t));
    }
    for (auto& t : tweens) t.step(static_cast<std::int32_t>(16));
    const std::uint64_t before = CountedAllocations();
    for (auto _ : state) {
        for (auto& t : tweens) t.step(static_cast<std::int32_t>(16));
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerTween(state, CountedAllocations() - before);
}
BENCHMARK(BM_Tweeny_Frame)->Unit(benchmark::kMicrosecond);

// Making 10,000 short tweens and finishing them in one frame, over and over: the pool is warm after
// the first round, so no round should allocate.
void BM_EngineTweens_MakeAndFinish(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    std::vector<float> values(TweenCount, 0.0f);
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    auto round = [&] {
        for (int i = 0; i < TweenCount; ++i) {
            float* v = &values[i];
            Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, Frame)
                .SetEase(Engine::Ease::OutBack)
                .OnComplete([v] { *v = 0; });
        }
        tweens.Update(Frame, Frame);
    };
    round();
    const std::uint64_t before = CountedAllocations();
    for (auto _ : state) round();
    state.SetItemsProcessed(state.iterations() * TweenCount);
    state.counters["allocs_per_tween"] =
        static_cast<double>(CountedAllocations() - before) / (static_cast<double>(state.iterations()) * TweenCount);
}
BENCHMARK(BM_EngineTweens_MakeAndFinish)->Unit(benchmark::kMicrosecond);

class Sleeper : public Engine::Component {
public:
    Engine::Routine Sleep() { co_await Engine::WaitForSeconds(LongSeconds); }
};

void BM_Routines_WaitingOnSeconds(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    auto* sleeper = Engine::Entity::Create("sleeper")->AddComponent<Sleeper>();
    for (int i = 0; i < TweenCount; ++i) sleeper->StartCoroutine(sleeper->Sleep());
    app.Step();
    const std::uint64_t before = CountedAllocations();
    for (auto _ : state) app.Step();
    state.SetItemsProcessed(state.iterations() * TweenCount);
    state.counters["per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * TweenCount,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Routines_WaitingOnSeconds)->Unit(benchmark::kMicrosecond);

// The routine scheduler alone, without the rest of the frame.
void BM_Routines_SchedulerTick(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    auto* sleeper = Engine::Entity::Create("sleeper")->AddComponent<Sleeper>();
    for (int i = 0; i < TweenCount; ++i) sleeper->StartCoroutine(sleeper->Sleep());
    app.Step();
    Engine::RoutineClock clock = app.Routines().Clock();
    for (auto _ : state) {
        clock.frame++;
        clock.time += Frame;
        clock.unscaledTime += Frame;
        app.Routines().Tick(clock);
    }
    state.counters["per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * TweenCount,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Routines_SchedulerTick)->Unit(benchmark::kMicrosecond);

class ShortSleeper : public Engine::Component {
public:
    long long wakes = 0;
    Engine::Routine SleepAgainAndAgain() {
        for (;;) {
            co_await Engine::WaitForSeconds(0.1f);
            ++wakes;
        }
    }
};

// 10,000 routines each waiting a tenth of a second at a time: about a sixth of them come due in a frame,
// leave the timer heap, resume and go back into it.
void BM_Routines_ShortWaits(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    auto* sleeper = Engine::Entity::Create("sleeper")->AddComponent<ShortSleeper>();
    for (int i = 0; i < TweenCount; ++i) sleeper->StartCoroutine(sleeper->SleepAgainAndAgain());
    for (int i = 0; i < 12; ++i) app.Step();
    const long long wakesBefore = sleeper->wakes;
    for (auto _ : state) app.Step();
    const double wakes = static_cast<double>(sleeper->wakes - wakesBefore);
    state.counters["per_wake"] = benchmark::Counter(wakes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["wakes_per_frame"] = wakes / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Routines_ShortWaits)->Unit(benchmark::kMicrosecond);

// Beside the routines: the same 10,000 waits as a plain queue of timed callbacks (a min-heap of due
// times), the usual alternative to coroutines.
void BM_CallbackTimerQueue_Waiting(benchmark::State& state) {
    struct Timer {
        double at;
        std::function<void()> fire;
    };
    auto later = [](const Timer& a, const Timer& b) { return a.at > b.at; };
    std::vector<Timer> heap;
    int fired = 0;
    for (int i = 0; i < TweenCount; ++i) {
        heap.push_back({LongSeconds + i, [&fired] { ++fired; }});
        std::push_heap(heap.begin(), heap.end(), later);
    }
    double now = 0;
    for (auto _ : state) {
        now += Frame;
        while (!heap.empty() && heap.front().at <= now) {
            std::pop_heap(heap.begin(), heap.end(), later);
            heap.back().fire();
            heap.pop_back();
        }
        benchmark::DoNotOptimize(heap.data());
    }
    state.counters["per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * TweenCount,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CallbackTimerQueue_Waiting)->Unit(benchmark::kMicrosecond);

}  // namespace
