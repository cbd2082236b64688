#include "web/json_string.h"

#include <cstdint>
#include <cstring>

#include "web/unicode.h"

namespace web {
namespace {

// What a byte of a string is written as: itself (0), a two-character escape, or \u00XX (6).
constexpr char short_escape(unsigned char byte) {
  switch (byte) {
    case '"': return '"';
    case '\\': return '\\';
    case 0x08: return 'b';
    case 0x09: return 't';
    case 0x0A: return 'n';
    case 0x0C: return 'f';
    case 0x0D: return 'r';
    default: return 0;
  }
}

constexpr bool needs_escape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

// Whether any of eight bytes needs an escape, a word at a time: long texts are mostly runs
// that need none.
bool any_needs_escape(const char* p) {
  constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  const auto has_zero_byte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
  const std::uint64_t below_space = (word - ones * 0x20) & ~word & highs;
  return (below_space | has_zero_byte(word ^ (ones * '"')) | has_zero_byte(word ^ (ones * '\\'))) != 0;
}

}  // namespace

void append_json_string(std::string& out, std::string_view utf8_text) {
  static constexpr char hex[] = "0123456789abcdef";
  out.push_back('"');
  const char* run = utf8_text.data();
  const char* const end = run + utf8_text.size();
  // Runs of bytes that stay as they are go out in one copy.
  for (const char* p = run; p != end; ++p) {
    while (end - p >= 8 && !any_needs_escape(p)) p += 8;
    if (p == end) break;
    const auto byte = static_cast<unsigned char>(*p);
    if (!needs_escape(byte)) continue;
    out.append(run, p);
    if (const char e = short_escape(byte)) {
      out.push_back('\\');
      out.push_back(e);
    } else {
      const char u[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
      out.append(u, sizeof u);
    }
    run = p + 1;
  }
  out.append(run, end);
  out.push_back('"');
}

std::optional<std::string> json_string(std::string_view utf8_text) {
  if (!is_valid_utf8(utf8_text)) return std::nullopt;
  std::string out;
  out.reserve(utf8_text.size() + 2);
  append_json_string(out, utf8_text);
  return out;
}

}  // namespace web
