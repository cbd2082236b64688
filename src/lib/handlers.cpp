#include "lib/handlers.h"

namespace ordano {

base::Result<void, std::string> setup_app(shell::App&) { return {}; }

void handle_menu_event(shell::App&, const shell::MenuEvent&) {}

void on_second_instance(shell::App&, std::vector<std::string>, std::string) {}

}  // namespace ordano
