// Page messages and event payloads come from pages: their nesting is bounded before they are
// parsed, since the parser and the values it builds recurse once per level.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace shell {

inline constexpr std::size_t max_json_depth = 128;

// The deepest nesting of arrays and objects in the text, brackets inside strings not counted.
// It reads the text as JSON would be read without judging it otherwise.
std::size_t json_nesting_depth(std::string_view text);

// Parses JSON text from outside; a discarded value when it is not JSON or nests deeper than
// max_json_depth.
nlohmann::json parse_outside_json(std::string_view text);

}  // namespace shell
