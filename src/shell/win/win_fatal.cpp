// Fatal failures on Windows: the message goes to standard error (usually not attached in a
// windowed program, so nothing is seen), then the process fails fast.
#include <windows.h>

#include <string>

#include "shell/fatal.h"
#include "shell/win/win_fail_fast.h"

namespace shell {

[[noreturn]] void fatal(std::string_view message) {
  // Written straight to the handle: no stream buffer is left unflushed when the process goes.
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (err != nullptr && err != INVALID_HANDLE_VALUE) {
    std::string line(message);
    line += '\n';
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
      DWORD written = 0;
      const DWORD chunk = left > 0x10000 ? 0x10000 : static_cast<DWORD>(left);
      if (!WriteFile(err, data, chunk, &written, nullptr) || written == 0) break;
      data += written;
      left -= written;
    }
  }
  win::fail_fast(win::fast_fail_fatal_app_exit);
}

}  // namespace shell
