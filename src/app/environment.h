// Run-time settings from the environment, read afresh at every use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ordano {

// The variable's value when it is set and valid UTF-8 (the empty text included);
// otherwise none, as if it were unset.
std::optional<std::string> read_environment(const char* name);

bool is_valid_utf8(std::string_view text);

}  // namespace ordano
