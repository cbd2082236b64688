/*
 * Supplies a set-up step that does nothing and reports success.
 */
#include "lib/handlers.h"

namespace ordano {

base::Result<void, std::string> setup_app(shell::App&) { return {}; }

}  // namespace ordano
