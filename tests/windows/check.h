// The test program's report: one line per check, "ok <name>" or "FAIL <name>: <why>".
// scripts/test-windows counts them.
#pragma once

#include <string>
#include <string_view>

namespace checks {

// Reports the check; returns `passed` so that a caller can skip what depends on it.
bool check(std::string_view name, bool passed, std::string_view why_not = {});

int failures();

}  // namespace checks
