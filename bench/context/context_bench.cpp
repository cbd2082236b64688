// Making the application context, which every start waits for.
#include <benchmark/benchmark.h>

#include "context/application_context.h"

namespace {

void build_context(benchmark::State& state) {
  for (auto _ : state) {
    auto context = ordano::build_application_context({});
    benchmark::DoNotOptimize(context);
  }
}
BENCHMARK(build_context)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
