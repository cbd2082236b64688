/*
 * Does nothing on a later launch: its arguments and working directory are dropped.
 */
#include "lib/handlers.h"

namespace ordano {

void on_second_instance(shell::App&, std::vector<std::string>, std::string) {}

}  // namespace ordano
