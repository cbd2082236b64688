// application/x-www-form-urlencoded, https://url.spec.whatwg.org/#application/x-www-form-urlencoded
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

using NameValue = std::pair<std::string, std::string>;

// https://url.spec.whatwg.org/#concept-urlencoded-parser: split on "&", skip empty pieces,
// split each at the first "=", "+" becomes a space, percent-decode to bytes, then UTF-8 decode
// with U+FFFD for ill-formed sequences.
std::vector<NameValue> parse_form_urlencoded(std::string_view input);

// https://url.spec.whatwg.org/#concept-urlencoded-serializer (UTF-8). Names and values that
// are not UTF-8 are read with U+FFFD for their ill-formed sequences first.
std::string serialize_form_urlencoded(const std::vector<NameValue>& pairs);

}  // namespace web
