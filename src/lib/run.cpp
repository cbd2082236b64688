/*
 * Runs the application on the platform backend with the embedded assets, then exits with its code.
 */
#include <cstdlib>

#include "context/embedded_assets.h"
#include "lib/startup.h"
#include "shell/platform.h"

namespace ordano {

void run() { std::exit(run_application(shell::make_platform_backend(), embedded_asset_tables())); }

}  // namespace ordano
