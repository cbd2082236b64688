// What menu choices do.
#pragma once

#include <optional>
#include <string>

#include "shell/app.h"

namespace ordano {

// The one global menu-event listener that start-up gives the shell: every menu choice, from
// any menu.
void handle_menu_event(shell::App& app, const shell::MenuEvent& event);

// Window "main", looked up afresh at every call: none before it is made or after it closed.
std::optional<shell::Window> main_window(const shell::App& app);

shell::Result<void> reload_main_window(const shell::Window& window);

// "ORDANO_SUPPORT_URL" whole when it is set, else the built-in address's "/support".
std::string support_url();

}  // namespace ordano
