// mixer_bench: the Mixer scene's girl (six skinned parts, about 1,100 vertices on eighteen bones) headless.
//   BM_MixerSkinning   skinning her parts after her bones moved, per frame: the CPU skinning alone
//   BM_MixerFrame      a whole frame of the scene while she dances, with the frame built for drawing
//   BM_MixerSwap       one swap of her top (instantiate, bind by bone name, hide the old one)
// Each reports the median and 99th percentile (median_us, p99_us) and heap allocations per frame.
//
// Targets: skinning at most 50 us a frame; no allocation in it nor in a whole frame; a frame under 1 ms.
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

#include "CharacterMixer/MixerCharacter.h"
#include "Game/GleamGame.h"
#include "Game/Scenes/MixerGirlParts.h"
#include "Game/Scenes/MixerScene.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"

namespace {

using Clock = std::chrono::steady_clock;
using Marlow::CharacterMixer::MixerCharacter;
using Marlow::CharacterMixer::MixerPart;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The game's Mixer scene on an in-memory store, past its first frames.
struct Stage {
    Stage() {
        Engine::Log::SetEchoToStderr(false);
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        app = std::make_unique<Engine::Application>();
        Engine::Screen::SetSize(540, 960);
        RegisterGleam(*app);
        app->Boot(MixerSceneName);
        app->RunFrames(10);
        girl = Engine::FindObjectOfType<MixerCharacter>();
        for (MixerPart* part : Engine::FindObjectsOfType<MixerPart>())
            if (Engine::SkinnedMeshRenderer* skin = part->Renderer()) skins.push_back(skin);
    }
    ~Stage() {
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }
    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
    std::unique_ptr<Engine::Application> app;
    MixerCharacter* girl = nullptr;
    std::vector<Engine::SkinnedMeshRenderer*> skins;
};

void Report(benchmark::State& state, std::vector<double>& us, std::uint64_t allocsBefore) {
    if (us.empty()) return;
    state.counters["allocs_per_frame"] =
        static_cast<double>(CountedAllocations() - allocsBefore) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_MixerSkinning(benchmark::State& state) {
    Stage stage;
    Engine::Transform* hips = stage.girl->BonesWithNames().at("Hips").Get();
    std::size_t vertices = 0;
    for (auto* skin : stage.skins) vertices += skin->SkinnedVertices().size();
    std::vector<double> us;
    us.reserve(1 << 20);
    const std::uint64_t before = CountedAllocations();
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 0.1f ? 0.0f : x + 0.001f;  // every bone moves with the hips
        hips->localPosition.x = x;
        auto start = Clock::now();
        for (auto* skin : stage.skins) benchmark::DoNotOptimize(skin->SkinnedVertices().data());
        us.push_back(MicrosSince(start));
    }
    Report(state, us, before);
    state.counters["parts"] = static_cast<double>(stage.skins.size());
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_MixerSkinning)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_MixerFrame(benchmark::State& state) {
    Stage stage;
    auto frame = [&] {
        if (!stage.girl->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Dance")) stage.girl->Animate("Dance");
        stage.app->Step();
        Engine::RenderService::Of().BuildFrame();
    };
    for (int i = 0; i < 300; ++i) frame();  // the frame's buffers have grown to their size
    std::vector<double> us;
    us.reserve(1 << 20);
    const std::uint64_t before = CountedAllocations();
    for (auto _ : state) {
        auto start = Clock::now();
        frame();
        us.push_back(MicrosSince(start));
    }
    Report(state, us, before);
}
BENCHMARK(BM_MixerFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_MixerSwap(benchmark::State& state) {
    Stage stage;
    const auto& tops = GirlWardrobe().tops;
    std::vector<Engine::Ref<Engine::Template>> templates;
    for (const auto& path : tops) templates.push_back(Engine::Resources::Load<Engine::Template>(path));
    std::vector<double> us;
    std::size_t next = 1;
    const std::uint64_t before = CountedAllocations();
    for (auto _ : state) {
        MixerPart* worn = stage.girl->ClothesTop().front();
        auto start = Clock::now();
        stage.girl->SwapPart(templates[next], worn, false);
        us.push_back(MicrosSince(start));
        next = (next + 1) % templates.size();
        stage.app->Step();  // the old top goes at the end of the frame
    }
    Report(state, us, before);
}
BENCHMARK(BM_MixerSwap)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
