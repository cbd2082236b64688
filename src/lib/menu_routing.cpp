/*
 * Ignores every menu choice: the listener's body is empty.
 */
#include "lib/handlers.h"

namespace ordano {

void handle_menu_event(shell::App&, const shell::MenuEvent&) {}

}  // namespace ordano
