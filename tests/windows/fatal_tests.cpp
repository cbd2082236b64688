// A fatal failure: its message on standard error, then the fail-fast exit status, with
// nothing unwound on the way (no exit handler and no destructor runs).
#include <windows.h>

#include <cstdlib>
#include <string>

#include "check.h"
#include "child_process.h"
#include "shell/fatal.h"
#include "test_groups.h"

namespace checks {
namespace {

const char fatal_message[] = "error while running Ordano desktop: Error(\"the event loop cannot be made\")";
const char unwound_marker[] = "unwound";

void say_unwound() {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), unwound_marker, sizeof unwound_marker - 1, &written, nullptr);
}

struct SaysUnwound {
  ~SaysUnwound() { say_unwound(); }
};

}  // namespace

int fatal_child() {
  std::atexit(say_unwound);
  static SaysUnwound on_exit;
  SaysUnwound on_unwind;
  shell::fatal(fatal_message);
}

void fatal_tests() {
  auto child = start_child({L"fatal"}, {}, true);
  auto finished = child ? finish_child(*child, 30000) : std::nullopt;
  if (!check("fatal: the failing copy ends", finished.has_value(), child ? "it did not end" : "it did not start"))
    return;
  char status[16];
  std::snprintf(status, sizeof status, "0x%08lX", finished->exit_code);
  check("fatal: exit status 0xC0000409", finished->exit_code == 0xC0000409, std::string("got ") + status);
  check("fatal: the message alone on standard error", finished->error_output == std::string(fatal_message) + "\n",
        "got \"" + finished->error_output + "\"");
}

}  // namespace checks
