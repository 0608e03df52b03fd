// Costs of the progress data on the main thread: saving the equipment inventory (it runs after every
// upgrade, fusion and wear, so a slow one is a dropped frame), and reading the catalogue at start-up.
// The store lives in a fresh folder under ARROWSTORM_BENCH_DIR (default: the system temp folder).

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/EquipmentInventory.h"
#include "platform/core/Assets.h"
#include "platform/core/Random.h"
#include "platform/store/SaveStore.h"
#include "equipment/RunItemData.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class ProgressBenchDir {
public:
    ProgressBenchDir() {
        const char* base = std::getenv("ARROWSTORM_BENCH_DIR");
        std::string pattern =
            (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "arrowstorm-progress-XXXXXX")
                .string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ProgressBenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Saving the equipped set and an inventory of `pieces` fused, upgraded pieces.
void BM_SaveEquipmentInventory(benchmark::State& state) {
    ProgressBenchDir dir;
    Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
    SaveStore::Get().Open(dir.path);
    DataManager::Clear();
    DataManager::Initialize();
    Random::InitState(7);
    EquipmentInventory inventory;
    inventory.Start();
    for (int i = 0; i < state.range(0); ++i) {
        auto piece = DataManager::FetchEquipmentByRankAndType(i % 5, i % 5);
        for (int f = 0; f < i % 6; ++f) piece->FusionUp(false);
        inventory.items.push_back(piece);
    }
    for (int s = 0; s < 6; ++s) inventory.equipments[s] = DataManager::FetchEquipmentByRankAndType(s == 5 ? 4 : s, 4);
    for (auto _ : state) benchmark::DoNotOptimize(inventory.SaveInventory());
    SaveStore::Get().Close();
    DataManager::Clear();
}
BENCHMARK(BM_SaveEquipmentInventory)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

// The catalogue's start-up: both data files and the run-item list read and checked, templates built.
void BM_CatalogueInitialize(benchmark::State& state) {
    Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
    for (auto _ : state) {
        DataManager::Clear();
        RunItemData::Load();
        benchmark::DoNotOptimize(DataManager::Initialize());
    }
    DataManager::Clear();
}
BENCHMARK(BM_CatalogueInitialize)->Unit(benchmark::kMicrosecond);

}  // namespace
