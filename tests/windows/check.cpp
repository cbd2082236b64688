#include "check.h"

#include <cstdio>

namespace checks {
namespace {
int failed = 0;
}

bool check(std::string_view name, bool passed, std::string_view why_not) {
  if (passed) {
    std::printf("ok %.*s\n", static_cast<int>(name.size()), name.data());
  } else {
    ++failed;
    std::printf("FAIL %.*s: %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(why_not.size()),
                why_not.data());
  }
  std::fflush(stdout);
  return passed;
}

int failures() { return failed; }

}  // namespace checks
