// The set-up step that start-up gives the shell, and the window it opens.
#pragma once

#include <string>

#include "shell/app.h"

namespace ordano {

// Run once on the main thread when the event loop is ready. Installs the native menu,
// registers the scheme, subscribes to new links and opens window "main".
base::Result<void, std::string> setup_app(shell::App& app);

// What window "main" is made with.
shell::WindowSpec main_window_spec(const shell::App& app);

}  // namespace ordano
