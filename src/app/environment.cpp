/*
 * Reads environment variables and hands on only values that are well-formed UTF-8, copied into a
 * string of their own.
 */
#include "app/environment.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace ordano {

bool is_valid_utf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 0xE2 shifted right by 4 is 0xE, so three bytes. A
    // stray continuation byte such as 0x80 gives 0 and fails.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    std::uint32_t code = length == 1 ? c : c & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates (a lone UTF-16 surrogate written as UTF-8) and values past
    // U+10FFFF are not Unicode text.
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: 0xC0 0x80 decodes to 0, below the 0x80 that two bytes
    // require, and is refused.
    if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
    i += length;
  }
  return true;
}

std::optional<std::string> read_environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}

}  // namespace ordano
