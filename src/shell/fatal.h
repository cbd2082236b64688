// Fatal failures: the message goes to standard error and the process ends at once, without
// unwinding or clean-up (abort(), the POSIX counterpart of a fail-fast exit).
#pragma once

#include <string_view>

namespace shell {

[[noreturn]] void fatal(std::string_view message);

}  // namespace shell
