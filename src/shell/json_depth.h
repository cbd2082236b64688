// Page messages and event payloads come from pages: their nesting is bounded before they are
// parsed, since the parser and the values it builds recurse once per level.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/result.h"

namespace shell {

inline constexpr std::size_t max_json_depth = 128;

// The deepest nesting of arrays and objects in the text, brackets inside strings not counted.
// It reads the text as JSON would be read without judging it otherwise.
std::size_t json_nesting_depth(std::string_view text);

// Whether a parsed value nests arrays and objects more than `levels` deep.
bool nests_deeper_than(const nlohmann::json& value, std::size_t levels);

// Parses JSON text from outside; a discarded value when it is not JSON or nests deeper than
// max_json_depth.
nlohmann::json parse_outside_json(std::string_view text);

// The same, with a text that says what is wrong when it is not such JSON (too deep, nothing
// at all, a lone surrogate, a number out of range, text after the value, ...).
base::Result<nlohmann::json, std::string> parse_outside_json_or_why(std::string_view text);

// The same for a text whose string has room after its end (its capacity; see
// quick_read_padding), so that a long text is read where it is.
base::Result<nlohmann::json, std::string> parse_outside_json_text_or_why(const std::string& text);

}  // namespace shell
