// Blackboard::Get, hit and miss, on a blackboard holding as many types as a level set-up puts there.
// Target: 5 ns median or less for either. Run with --benchmark_repetitions=10 for medians. Beside it, the
// plain alternative: an std::unordered_map<std::type_index, void*> holding the same forty entries.
#include <benchmark/benchmark.h>

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "Plinth/BB/Blackboard.h"

using Marlow::Plinth::BB::Blackboard;

namespace {

template <int N>
class Collaborator : public Engine::Object {};
class NeverStored : public Engine::Object {};

template <int... N>
void Fill(Blackboard& bb, std::vector<std::unique_ptr<Engine::Object>>& owned, std::integer_sequence<int, N...>) {
    (
        [&] {
            auto obj = std::make_unique<Collaborator<N>>();
            bb.Add(obj.get());
            owned.push_back(std::move(obj));
        }(),
        ...);
}

struct Filled {
    Blackboard bb;
    std::vector<std::unique_ptr<Engine::Object>> owned;
    Filled() {
        Fill(bb, owned, std::make_integer_sequence<int, 40>{});
        (void)bb.Get<NeverStored>();  // gives the missing type its key, as a consumer's first Get does
    }
};

void BM_BlackboardGetHit(benchmark::State& state) {
    Filled filled;
    for (auto _ : state) {
        auto* found = filled.bb.Get<Collaborator<17>>();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BlackboardGetHit);

void BM_BlackboardGetMiss(benchmark::State& state) {
    Filled filled;
    for (auto _ : state) {
        auto* found = filled.bb.Get<NeverStored>();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BlackboardGetMiss);

template <int... N>
void FillMap(std::unordered_map<std::type_index, void*>& map, std::vector<std::unique_ptr<Engine::Object>>& owned,
             std::integer_sequence<int, N...>) {
    (
        [&] {
            auto obj = std::make_unique<Collaborator<N>>();
            map[std::type_index(typeid(Collaborator<N>))] = obj.get();
            owned.push_back(std::move(obj));
        }(),
        ...);
}

void BM_TypeIndexMapGetHit(benchmark::State& state) {
    std::unordered_map<std::type_index, void*> map;
    std::vector<std::unique_ptr<Engine::Object>> owned;
    FillMap(map, owned, std::make_integer_sequence<int, 40>{});
    for (auto _ : state) {
        auto it = map.find(std::type_index(typeid(Collaborator<17>)));
        void* found = it == map.end() ? nullptr : it->second;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_TypeIndexMapGetHit);

// A miss on a type whose key lies beyond every stored slot (the bounds check path).
void BM_BlackboardGetMissOnEmpty(benchmark::State& state) {
    Blackboard bb;
    for (auto _ : state) {
        auto* found = bb.Get<Collaborator<3>>();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BlackboardGetMissOnEmpty);

}  // namespace
