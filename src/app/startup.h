// Start-up: the program's whole main line.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "build_settings.h"
#include "shell/asset_store.h"
#include "shell/backend.h"
#include "shell/builder.h"
#include "shell/fatal.h"

namespace ordano {

// The launcher: claims the single-instance guard, hands a later launch over and ends it, or
// loads the windowing half, whose run_application ends the process with the event loop's
// exit code. Never returns.
[[noreturn]] void run();

// The shell's configuration: the four facilities in order, the set-up step, the one global
// menu-event listener.
shell::Builder configure_shell();

// How the context thread is started: a thread of its own with the given name and stack
// reservation, waited for at once; fails with the operating system's description.
using ThreadStarter =
    std::function<base::Result<void, std::string>(const char* name, std::size_t stack_bytes, std::function<void()> job)>;

// Start-up proper on a given backend and asset tables: the configuration, the context on its
// own thread, the build, the event loop; returns the exit code. Fatal failures end the
// process from here.
int run_application(std::unique_ptr<shell::Backend> backend, shell::AssetTables assets);

// A fatal start-up failure: "error while running Ordano desktop: Error("<error>")". Inline:
// the launcher has it without the rest of start-up.
[[noreturn]] inline void fail_to_run(std::string_view error) {
  shell::fatal_while_running(build_settings::PROGRAM_NAME, shell::debug_description(error));
}
int run_application(std::unique_ptr<shell::Backend> backend, shell::AssetTables assets,
                    const ThreadStarter& start_thread);

}  // namespace ordano
