// A JSON string literal for text, for scripts and event payloads that embed text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

// The text as a JSON string (RFC 8259, section 7), always written the same way: a quotation
// mark; '"' and '\' escaped with a backslash; U+0008, U+0009, U+000A, U+000C and U+000D as \b,
// \t, \n, \f and \r; every other character below U+0020 as \u00XX with lower-case hex; every
// other character unchanged (so "/" and all non-ASCII stay as they are, in UTF-8); a closing
// quotation mark. nullopt when the text is not well-formed UTF-8.
std::optional<std::string> json_string(std::string_view utf8_text);

// The same JSON string appended to `out`, for a text already known to be well-formed UTF-8.
void append_json_string(std::string& out, std::string_view utf8_text);

}  // namespace web
