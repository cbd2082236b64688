// The bridge makes this check before every page command, so it has to stay far below the cost
// of the command itself: the target is under 200 ns for a granted and for a refused key.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "build_settings.h"
#include "context/application_context.h"
#include "context/grants.h"
#include "context/permission_tables.h"
#include "shell/acl/acl_check.h"

namespace {

const std::string kLocalScheme = ordano::make_shell_names().local_scheme;

const shell::AccessControlList& acl() {
  static const shell::AccessControlList list = [] {
    auto built = ordano::build_access_control(ordano::build_permission_catalogue());
    if (!built) {
      std::cerr << built.error() << '\n';
      std::abort();
    }
    return std::move(built).value();
  }();
  return list;
}

web::Url hosted_page() {
  auto url = web::parse_url("https://" + std::string(build_settings::WEB_HOST) + "/schedule/week?od_desktop=1");
  if (!url) std::abort();
  return *url;
}

void check(benchmark::State& state, const char* key, const char* window) {
  const shell::AccessControlList& list = acl();
  const web::Url page = hosted_page();
  for (auto _ : state) {
    auto result = shell::check_command(list, key, window, window, page, kLocalScheme);
    benchmark::DoNotOptimize(result);
  }
}

// Passes by the web-host entry, the second of five.
void BM_GrantedKey(benchmark::State& state) { check(state, "plugin:window|inner_size", "main"); }
// No grant holds the key: one failed lookup and the refusal text.
void BM_RefusedKey(benchmark::State& state) { check(state, "plugin:window|set_size", "main"); }
// The worst refusal: every entry of a doubled key is tried and fails on the label.
void BM_RefusedWindowOnDoubledKey(benchmark::State& state) { check(state, "plugin:notification|notify", "Main"); }

BENCHMARK(BM_GrantedKey);
BENCHMARK(BM_RefusedKey);
BENCHMARK(BM_RefusedWindowOnDoubledKey);

}  // namespace

BENCHMARK_MAIN();
