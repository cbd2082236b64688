/*
 * Checks the whole input as UTF-8 first, then escapes it in one pass over bytes; every byte of a
 * multi-byte character is 0x80 or above, so none can match an escape case.
 */
#include "web/json_string.h"

#include "web/unicode.h"

namespace web {

std::optional<std::string> json_string(std::string_view utf8_text) {
  if (!is_valid_utf8(utf8_text)) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8_text.size() + 2);
  out.push_back('"');
  for (char c : utf8_text) {
    auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case 0x08: out += "\\b"; break;
      case 0x09: out += "\\t"; break;
      case 0x0A: out += "\\n"; break;
      case 0x0C: out += "\\f"; break;
      case 0x0D: out += "\\r"; break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out.push_back(kHex[byte >> 4]);
          out.push_back(kHex[byte & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace web
