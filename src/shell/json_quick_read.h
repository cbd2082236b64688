// A second reader of outside JSON, many times faster than nlohmann's on large texts, for
// the texts it can vouch for: it gives the value nlohmann's parser would give, or nothing
// at all, and then the caller asks nlohmann, whose verdict and error texts stand.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace shell {

// How many bytes after a text the reader may read (never use) when it reads the text in place.
inline constexpr std::size_t quick_read_padding = 64;

// The value of well-formed JSON text that nests at most `max_depth` levels; nothing when
// the text is anything else, or holds what the two readers might read differently. With
// `padded`, the quick_read_padding bytes after the text belong to the same buffer, and the
// text is read where it is rather than copied first.
std::optional<nlohmann::json> read_json_quickly(std::string_view text, std::size_t max_depth, bool padded = false);

}  // namespace shell
