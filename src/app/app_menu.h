// The native menu: eight menus that reach every area of the hosted application.
#pragma once

#include <memory>

#include "shell/app.h"

namespace ordano {

// Builds the menu bar through the application's menu toolkit; the first failure of the
// toolkit is returned unchanged and nothing of the menu is kept.
shell::Result<std::shared_ptr<shell::MenuBar>> build_app_menu(shell::App& app);

}  // namespace ordano
