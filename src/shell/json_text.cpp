#include "shell/json_text.h"

#include <charconv>
#include <cstdint>

#include <simdjson.h>

#include "web/json_string.h"

namespace shell {
namespace {

void append_string(std::string& out, const std::string& text) {
  if (!simdjson::validate_utf8(text.data(), text.size())) {
    // Rare, and only nlohmann knows how it replaces each broken sequence.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  // Room for the text and its quotes at once, and for what usually comes around a long text
  // (closing brackets, the script a payload goes out in): growing would copy it again.
  out.reserve(out.size() + text.size() + (text.size() > 4096 ? 1024 : 2));
  web::append_json_string(out, text);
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
