// Cost of the per-frame commit on a real file: one changed key among a few hundred, the
// usual case when the game saves a score or a setting.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;

// A store on a file in a fresh temporary folder, with some unrelated keys in it.
class BenchStore {
public:
    BenchStore() {
        std::string tmpl = (fs::temp_directory_path() / "gt-storebench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
        store_.Open((dir_ / "bench.db").string());
        for (int i = 0; i < 200; ++i) store_.SetInt("level" + std::to_string(i), i);
        store_.Commit();
    }
    ~BenchStore() {
        store_.Close();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    gt::KeyValueStore& Store() { return store_; }
    bool Usable() const { return !dir_.empty() && store_.IsPersistent(); }

private:
    fs::path dir_;
    gt::KeyValueStore store_;
};

void BM_StoreCommitOneInt(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Usable()) return state.SkipWithError("no file store");
    int value = 0;
    for (auto _ : state) {
        bench.Store().SetInt("score", ++value);
        if (!bench.Store().Commit()) return state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_StoreCommitOneInt);

// The longest single commit, which is what a save can cost the frame it happens in (the
// durable write runs on the main thread): reported beside the mean as worst_ms.
void BM_StoreWorstCommit(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Usable()) return state.SkipWithError("no file store");
    int value = 0;
    for (auto _ : state) {
        bench.Store().SetInt("score", ++value);
        bench.Store().SetString("level" + std::to_string(value % 50), std::to_string(value));
        if (!bench.Store().Commit()) return state.SkipWithError("commit failed");
    }
    state.counters["worst_ms"] = bench.Store().LongestCommitMs();
}
BENCHMARK(BM_StoreWorstCommit)->Iterations(2000);

void BM_StoreCommitOne8KString(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Usable()) return state.SkipWithError("no file store");
    std::string text(8192, 'x');
    int value = 0;
    for (auto _ : state) {
        // A new prefix each time so that every commit really writes.
        std::string prefix = std::to_string(++value);
        text.replace(0, prefix.size(), prefix);
        bench.Store().SetString("replay", text);
        if (!bench.Store().Commit()) return state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_StoreCommitOne8KString);

}  // namespace
