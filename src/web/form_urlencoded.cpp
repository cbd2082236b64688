#include "web/form_urlencoded.h"

#include "web/percent_encode.h"
#include "web/unicode.h"

namespace web {

namespace {

std::string decode_part(std::string_view bytes) {
  // 3.3. Replace any 0x2B (+) in name and value with 0x20 (SP).
  // 3.4. nameString/valueString: UTF-8 decode without BOM of the percent-decoding.
  std::string plus_as_space(bytes);
  for (char& c : plus_as_space) {
    if (c == '+') c = ' ';
  }
  std::string decoded = percent_decode(plus_as_space);
  if (is_valid_utf8(decoded)) return decoded;
  return utf8_decode_without_bom(decoded);
}

void serialize_part(std::string& out, std::string_view text) {
  // The application/x-www-form-urlencoded percent-encode set with spaceAsPlus set to true.
  if (is_valid_utf8(text)) {
    percent_encode_append(out, text, EncodeSet::form_urlencoded, true);
  } else {
    percent_encode_append(out, utf8_decode_without_bom(text), EncodeSet::form_urlencoded, true);
  }
}

}  // namespace

std::vector<NameValue> parse_form_urlencoded(std::string_view input) {
  std::vector<NameValue> output;
  // 1. Let sequences be the result of splitting input on 0x26 (&).
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find('&', start);
    if (end == std::string_view::npos) end = input.size();
    std::string_view bytes = input.substr(start, end - start);
    start = end + 1;
    // 3.1. If bytes is the empty byte sequence, then continue.
    if (bytes.empty()) continue;
    // 3.2. If bytes contains a 0x3D (=), name is the bytes before the first one and value the
    // bytes after it; otherwise name is bytes and value the empty byte sequence.
    size_t equals = bytes.find('=');
    std::string_view name = bytes.substr(0, equals);
    std::string_view value = equals == std::string_view::npos ? std::string_view() : bytes.substr(equals + 1);
    // 3.5. Append (nameString, valueString) to output.
    output.emplace_back(decode_part(name), decode_part(value));
  }
  return output;
}

std::string serialize_form_urlencoded(const std::vector<NameValue>& pairs) {
  std::string output;
  for (const NameValue& pair : pairs) {
    // 3.3. If output is not the empty string, then append U+0026 (&) to output.
    if (&pair != &pairs.front()) output.push_back('&');
    serialize_part(output, pair.first);
    output.push_back('=');
    serialize_part(output, pair.second);
  }
  return output;
}

}  // namespace web
