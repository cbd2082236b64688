#include "shell/json_text.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include <simdjson.h>

namespace shell {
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

void append_string(std::string& out, const std::string& text) {
  if (!simdjson::validate_utf8(text.data(), text.size())) {
    // Rare, and only nlohmann knows how it replaces each broken sequence.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  static constexpr char hex[] = "0123456789abcdef";
  // Room for the text and its quotes at once, and for what usually comes around a long text
  // (closing brackets, the script a payload goes out in): growing would copy it again.
  out.reserve(out.size() + text.size() + (text.size() > 4096 ? 1024 : 2));
  out.push_back('"');
  const char* run = text.data();
  const char* const end = run + text.size();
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

template <typename Integer>
void append_integer(std::string& out, Integer n) {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, written.ptr);
}

}  // namespace

void append_json_text(std::string& out, const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, item] : value.get_ref<const nlohmann::json::object_t&>()) {
        if (!first) out.push_back(',');
        first = false;
        append_string(out, key);
        out.push_back(':');
        append_json_text(out, item);
      }
      out.push_back('}');
      return;
    }
    case nlohmann::json::value_t::array: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : value.get_ref<const nlohmann::json::array_t&>()) {
        if (!first) out.push_back(',');
        first = false;
        append_json_text(out, item);
      }
      out.push_back(']');
      return;
    }
    case nlohmann::json::value_t::string: append_string(out, value.get_ref<const std::string&>()); return;
    case nlohmann::json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
    case nlohmann::json::value_t::null: out += "null"; return;
    case nlohmann::json::value_t::number_integer: append_integer(out, value.get<std::int64_t>()); return;
    case nlohmann::json::value_t::number_unsigned: append_integer(out, value.get<std::uint64_t>()); return;
    default:
      // Floating-point numbers (nlohmann's own shortest form), binary and discarded values.
      out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      return;
  }
}

std::string json_text(const nlohmann::json& value) {
  std::string out;
  append_json_text(out, value);
  return out;
}

}  // namespace shell
