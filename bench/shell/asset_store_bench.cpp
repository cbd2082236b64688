// AssetStore::get for each embedded file of the splash page: every call decodes afresh.
#include <benchmark/benchmark.h>

#include <string>

#include "context/embedded_assets.h"
#include "shell/asset_store.h"

namespace {

const shell::AssetStore store{ordano::embedded_asset_tables()};

void get_asset(benchmark::State& state, std::string path) {
  size_t bytes = 0;
  for (auto _ : state) {
    auto file = store.get(path);
    benchmark::DoNotOptimize(file);
    // A path the store lacks leaves this at 0, so the missing case reports no throughput, only the
    // time of a failed lookup.
    bytes = file ? file->size() : 0;
  }
  // Every pass gets the same path, so the last size stands for all: 1000 passes over a 2048-byte
  // file count as 2048000 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void register_every_asset() {
  for (const shell::AssetEntry& entry : store.iterate())
    benchmark::RegisterBenchmark(("AssetStore::get " + std::string(entry.path)).c_str(), get_asset,
                                 std::string(entry.path));
  benchmark::RegisterBenchmark("AssetStore::get missing", get_asset, std::string("/missing.html"));
}

}  // namespace

int main(int argc, char** argv) {
  // The cases come from the store's entries at run time, so they must be registered before
  // RunSpecifiedBenchmarks picks what to run.
  register_every_asset();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
