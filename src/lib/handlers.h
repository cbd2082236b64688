// The handlers that start-up gives the shell.
#pragma once

#include <string>
#include <vector>

#include "shell/app.h"

namespace ordano {

// The set-up step: run once on the main thread when the event loop is ready. Installs the
// native menu, registers the scheme, subscribes to new links and opens window "main".
base::Result<void, std::string> setup_app(shell::App& app);

// What window "main" is made with.
shell::WindowSpec main_window_spec(const shell::App& app);

// The one global menu-event listener: every menu choice, from any menu.
void handle_menu_event(shell::App& app, const shell::MenuEvent& event);

// Every later launch in this logon session: its arguments (program path first) and
// working directory.
void on_second_instance(shell::App& app, std::vector<std::string> args, std::string working_directory);

}  // namespace ordano
