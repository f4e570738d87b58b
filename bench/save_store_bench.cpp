// The saved-state store's writes: every set is durable when it returns (SQLite in WAL mode),
// so what a set costs is what a button press that saves costs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/temp_folder.h"
#include "platform/services/prefs_store.h"

namespace zd::bench {
namespace {

// The store on a file of its own, as the game opens it.
class TempStore {
public:
    TempStore() : store_(PrefsStore::open(dir_.path())) {
        if (!store_->persistent()) fail("the store did not open its file");
    }
    PrefsStore& operator*() { return *store_; }

private:
    TempFolder dir_;  // outlives the store
    std::unique_ptr<PrefsStore> store_;
};

using Clock = std::chrono::steady_clock;

void BM_DurableSet(benchmark::State& state) {
    TempStore store;
    int coins = 0;
    double total_us = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        (*store).set_int("coins", ++coins);
        total_us += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    report_only("save store, one durable set (mean)", total_us / state.iterations(), "us");
}
BENCHMARK(BM_DurableSet)->Unit(benchmark::kMicrosecond);

void BM_BurstOf100Sets(benchmark::State& state) {
    TempStore store;
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("level_stars_" + std::to_string(i));
    int round = 0;
    double total_ms = 0;
    for (auto _ : state) {
        ++round;
        const auto start = Clock::now();
        for (const std::string& key : keys) (*store).set_int(key, round);
        total_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    report_only("save store, a burst of 100 sets (mean)", total_ms / state.iterations(), "ms");
}
BENCHMARK(BM_BurstOf100Sets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zd::bench

int main(int argc, char** argv) {
    return zd::bench::run_benchmarks(argc, argv);
}
