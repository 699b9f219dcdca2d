// Cost of the stored preferences the game pays: a durable SetInt (one committed WAL transaction with
// synchronous=FULL, so one fsync per write) and a GetInt of a key that is there.
// The store lives in a new folder under TMPDIR (or /tmp); point TMPDIR at the disk to measure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"

namespace {

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gleam-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

void SetIntDurable(benchmark::State& state) {
    BenchFolder folder;
    Engine::Prefs::Use(std::make_unique<Engine::SqlitePrefsBackend>(folder.Path()));
    int value = 0;
    for (auto _ : state) Engine::Prefs::SetInt("keshkolica", ++value);
    state.SetItemsProcessed(state.iterations());
    Engine::Prefs::Use(nullptr);
}
// Real time: the cost is mostly waiting for the disk, which CPU time does not count.
BENCHMARK(SetIntDurable)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The shape of the game's store: a few dozen keys, one of them read.
void FillLikeTheGame() {
    for (int i = 0; i < 40; ++i) Engine::Prefs::SetInt("Phase " + std::to_string(i) + "/Hint", 1);
    Engine::Prefs::SetString("torbicka", "[\"a\",\"b\",\"c\"]");
    Engine::Prefs::SetInt("keshkolica", 250);
}

void GetIntHitSqlite(benchmark::State& state) {
    BenchFolder folder;
    Engine::Prefs::Use(std::make_unique<Engine::SqlitePrefsBackend>(folder.Path()));
    FillLikeTheGame();
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Prefs::GetInt("keshkolica"));
    Engine::Prefs::Use(nullptr);
}
BENCHMARK(GetIntHitSqlite);

void GetIntHitMemory(benchmark::State& state) {
    Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
    FillLikeTheGame();
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Prefs::GetInt("keshkolica"));
    Engine::Prefs::Use(nullptr);
}
BENCHMARK(GetIntHitMemory);

}  // namespace
