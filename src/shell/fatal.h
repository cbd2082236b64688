// Fatal failures: the message goes to standard error and the process ends at once, without
// unwinding or clean-up (abort(), the POSIX counterpart of a fail-fast exit).
#pragma once

#include <string_view>

namespace shell {

[[noreturn]] void fatal(std::string_view message);

// A fatal start-up failure of the program: "error while running <program>: <what>".
[[noreturn]] void fatal_while_running(std::string_view program, std::string_view what);

}  // namespace shell
