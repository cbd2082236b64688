// JSON text of a value, the same text as nlohmann's compact dump with invalid UTF-8 replaced
// (dump(-1, ' ', false, replace)), written several times faster for long texts: payloads
// of many megabytes go out this way.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace shell {

// Appends the value's text to `out`.
void append_json_text(std::string& out, const nlohmann::json& value);

std::string json_text(const nlohmann::json& value);

}  // namespace shell
