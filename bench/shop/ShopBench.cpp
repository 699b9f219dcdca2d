// shop_bench: the Economy scene, headless, over the shipped content and an in-memory store. Per frame:
// median and p99 of the whole frame's CPU time at rest, and while a purchase's unlock animation plays
// (the zoom, the models' tweens and the sparkles); and the cost of one offer's recomputation (UpdateUI:
// the ladder walk, the price strategy and the RV table, and the drawing).
//
// Targets: a frame at rest well under 1% of 16.7 ms (170 us), an animated frame likewise; UpdateUI a few
// microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Game/GleamGame.h"
#include "Game/Inventory/GleamInventory.h"
#include "Game/Scenes/EconomyScene.h"
#include "Game/Shop/EconomyShopCategoryUI.h"
#include "Trellis/Shop/ShopCategoryRVTable.h"
#include "Trellis/Shop/ShopItem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Economy {
    Economy() {
        Engine::Log::SetEchoToStderr(false);
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        app = std::make_unique<Engine::Application>();
        Engine::Screen::SetSize(540, 960);
        RegisterGleam(*app);
        Marlow::Trellis::Shop::ShopCategoryRVTable::Instance().LoadRVTable();
        app->Boot(EconomySceneName);
        app->RunFrames(120);
        for (EconomyShopCategoryUI* ui : Engine::FindObjectsOfType<EconomyShopCategoryUI>())
            if (ui->Title == "VANITY") vanity = ui;
    }
    bool Ready(benchmark::State& state) const {
        if (!vanity || !GleamInventory::Instance())
            state.SkipWithError("the Economy scene has no shop (is the content folder found?)");
        return vanity && GleamInventory::Instance();
    }
    ~Economy() {
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }
    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
    std::unique_ptr<Engine::Application> app;
    EconomyShopCategoryUI* vanity = nullptr;
};

void Report(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_EconomyIdleFrame(benchmark::State& state) {
    Economy economy;
    if (!economy.Ready(state)) return;
    economy.app->RunFrames(600);
    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        auto start = Clock::now();
        economy.app->Step();
        us.push_back(MicrosSince(start));
    }
    Report(state, us);
}
BENCHMARK(BM_EconomyIdleFrame)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// Frames of unlock animations: each round takes the table back and buys it again (untimed), then
// times the 150 frames of its zoom, swap and zoom back.
void BM_EconomyUnlockFrame(benchmark::State& state) {
    Economy economy;
    if (!economy.Ready(state)) return;
    GleamInventory& inventory = *GleamInventory::Instance();
    Marlow::Trellis::Shop::ShopItem* table =
        Engine::Resources::Load<Marlow::Trellis::Shop::ShopItem>("Data/Shop/Vanity/VanityTable").Get();
    std::vector<double> us;
    us.reserve(1 << 16);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 150 == 0) {
            state.PauseTiming();
            inventory.Unlock(std::vector<Marlow::Trellis::Shop::ShopItem*>{table});
            state.ResumeTiming();
        }
        auto start = Clock::now();
        economy.app->Step();
        us.push_back(MicrosSince(start));
    }
    Report(state, us);
}
BENCHMARK(BM_EconomyUnlockFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_ShopOfferUpdate(benchmark::State& state) {
    Economy economy;
    if (!economy.Ready(state)) return;
    for (auto _ : state) economy.vanity->UpdateUI();
}
BENCHMARK(BM_ShopOfferUpdate)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
