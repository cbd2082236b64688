// Start-up: the program's whole main line.
#pragma once

#include <memory>

#include "shell/asset_store.h"
#include "shell/backend.h"

namespace ordano {

// Assembles the shell, builds the context on its own thread, builds and runs the
// application, and ends the process with the event loop's exit code. Never returns.
[[noreturn]] void run();

// run() on a given backend and asset tables; returns the exit code instead of exiting.
// Fatal failures end the process from here as from run().
int run_application(std::unique_ptr<shell::Backend> backend, shell::AssetTables assets);

}  // namespace ordano
