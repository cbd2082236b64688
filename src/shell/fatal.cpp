#include "shell/fatal.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace shell {

[[noreturn]] void fatal(std::string_view message) {
  // One write(2), so nothing is buffered when abort() ends the process.
  std::string line(message);
  line += '\n';
  const char* data = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(STDERR_FILENO, data, left);
    if (n <= 0) break;
    data += n;
    left -= static_cast<size_t>(n);
  }
  std::abort();
}

[[noreturn]] void fatal_while_running(std::string_view program, std::string_view what) {
  fatal("error while running " + std::string(program) + ": " + std::string(what));
}

}  // namespace shell
