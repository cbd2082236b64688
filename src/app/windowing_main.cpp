// The entry point of the windowing half, which the launcher loads in the first copy only.
#include <cstdlib>
#include <type_traits>

#include "app/startup.h"
#include "context/embedded_assets.h"
#include "shell/instance_start.h"
#include "shell/platform.h"

extern "C" [[noreturn]] __attribute__((visibility("default"))) void ordano_windowing_main(shell::ClaimedInstance* claimed) {
  static_assert(std::is_same_v<decltype(&ordano_windowing_main), shell::WindowingEntry>);
  std::exit(ordano::run_application(shell::make_platform_backend(claimed), ordano::embedded_asset_tables()));
}
