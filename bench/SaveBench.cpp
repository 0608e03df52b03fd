// Save store latency. Every currency change saves at once on the main thread, so what matters is the single
// slow save (a dropped frame), not the average: each run times 10 000 calls one by one and reports the
// median, p99 and worst in microseconds. Goal: p99 <= 500 us and no save over 2 ms.
//
// The store lives in a fresh folder under ARROWSTORM_BENCH_DIR (default: the system temp folder); point it at
// the disk the game would use, since a RAM disk hides the cost of the checkpoints.

#include "platform/store/SaveStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

constexpr int kCalls = 10'000;

class BenchDir {
public:
    BenchDir() {
        const char* base = std::getenv("ARROWSTORM_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "arrowstorm-savebench-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchDir() {
        SaveStore::Get().Close();
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A record the size of a typical saved item (about 200 bytes of JSON).
ordered_json Record(int n) {
    return ordered_json{{"armorType", n % 5},
                        {"stats", {{"0", 15.5 + n}, {"15", 0.25}}},
                        {"specialSkills", {10001, 21003}},
                        {"upgradeNumber", n % 10},
                        {"usedMoney", 1234.5f + static_cast<float>(n)},
                        {"id", 1200 + n % 50},
                        {"item_Name", "강철 활"},
                        {"itemRank", n % 6},
                        {"info", "공격력이 오른다"},
                        {"num", 1}};
}

// Times each call of `op(i)` for i in [0, kCalls) and publishes the spread as counters.
template <class Op>
void Measure(benchmark::State& state, Op&& op) {
    std::vector<double> us;
    us.reserve(kCalls);
    for (auto _ : state) {
        us.clear();
        for (int i = 0; i < kCalls; ++i) {
            auto start = std::chrono::steady_clock::now();
            bool ok = op(i);
            auto end = std::chrono::steady_clock::now();
            if (!ok) {
                state.SkipWithError("a store call failed");
                return;
            }
            us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["worst_us"] = sorted.back();
    state.counters["over_2ms"] = static_cast<double>(std::count_if(us.begin(), us.end(), [](double v) { return v > 2000.0; }));
    state.counters["calls"] = static_cast<double>(us.size());
}

void BM_SaveRecordLatency(benchmark::State& state) {
    BenchDir dir;
    SaveStore& store = SaveStore::Get();
    if (!store.Open(dir.path())) return state.SkipWithError("cannot open the store");
    std::vector<ordered_json> records;
    for (int n = 0; n < 64; ++n) records.push_back(Record(n));
    state.counters["record_bytes"] = static_cast<double>(records[0].dump().size());
    // Like the game: a handful of keys rewritten over and over.
    Measure(state, [&](int i) {
        return store.Save("slot" + std::to_string(i % 16), records[static_cast<size_t>(i % 64)], "Data/equipment_Inven.es3");
    });
}
BENCHMARK(BM_SaveRecordLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SaveIntLatency(benchmark::State& state) {
    BenchDir dir;
    SaveStore& store = SaveStore::Get();
    if (!store.Open(dir.path())) return state.SkipWithError("cannot open the store");
    Measure(state, [&](int i) { return store.Save("DiaUsedCount", i); });
}
BENCHMARK(BM_SaveIntLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadRecordLatency(benchmark::State& state) {
    BenchDir dir;
    SaveStore& store = SaveStore::Get();
    if (!store.Open(dir.path())) return state.SkipWithError("cannot open the store");
    for (int n = 0; n < 16; ++n) store.Save("slot" + std::to_string(n), Record(n), "Data/equipment_Inven.es3");
    Measure(state, [&](int i) {
        auto r = store.LoadJson("slot" + std::to_string(i % 16), "Data/equipment_Inven.es3");
        benchmark::DoNotOptimize(r);
        return r.has_value();
    });
}
BENCHMARK(BM_LoadRecordLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadIntLatency(benchmark::State& state) {
    BenchDir dir;
    SaveStore& store = SaveStore::Get();
    if (!store.Open(dir.path())) return state.SkipWithError("cannot open the store");
    store.Save("DiaUsedCount", 5);
    Measure(state, [&](int) {
        int v = store.LoadInt("DiaUsedCount", 0);
        benchmark::DoNotOptimize(v);
        return v == 5;
    });
}
BENCHMARK(BM_LoadIntLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

// Start-up cost: opening an existing store (integrity check included) with a realistic amount of data.
void BM_OpenExistingStore(benchmark::State& state) {
    BenchDir dir;
    SaveStore& store = SaveStore::Get();
    if (!store.Open(dir.path())) return state.SkipWithError("cannot open the store");
    for (int n = 0; n < 200; ++n) store.Save("slot" + std::to_string(n), Record(n), "Data/equipment_Inven.es3");
    store.Close();
    for (auto _ : state) {
        if (!store.Open(dir.path())) return state.SkipWithError("cannot reopen the store");
        state.PauseTiming();
        store.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenExistingStore)->Unit(benchmark::kMillisecond);

}  // namespace
