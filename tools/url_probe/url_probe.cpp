// url-probe: one JSON line in, one JSON line out, in order, until end of input.
//   {"input": "...", "base": "..." | null}
//       -> every accessor of new URL(input, base), or {"failure": true}
//   {"pattern": [args...], "inputs": [args...]}
//       -> {"match": bool} as new URLPattern(...pattern).test(...inputs) gives it, or
//          {"error": "..."} when the pattern does not compile (or test would throw)
//   {"pattern": [args...]}  (no "inputs")
//       -> the compiled pattern's component strings {"protocol": ..., ..., "hash": ...}
// A line that is not one of these gets {"error": "..."} and the probe goes on.
// A JSON string may hold a lone surrogate escape (\uD83D without its pair): as the
// standards' tests mean it, such a string is UTF-16 turned into a USVString, so the lone
// surrogate reads as U+FFFD.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "web/url.h"
#include "web/url_pattern.h"

namespace {

using nlohmann::json;

json url_answer(const json& request) {
  const json& input = request.at("input");
  if (!input.is_string()) return {{"error", "input must be a string"}};
  std::optional<web::Url> url;
  auto base = request.find("base");
  if (base == request.end() || base->is_null()) {
    url = web::parse_url(input.get<std::string>());
  } else if (base->is_string()) {
    url = web::parse_url(input.get<std::string>(), std::string_view(base->get<std::string>()));
  } else {
    return {{"error", "base must be a string or null"}};
  }
  if (!url) return {{"failure", true}};
  return {{"href", url->href()},         {"protocol", url->protocol()}, {"username", url->username()},
          {"password", url->password()}, {"host", url->host()},         {"hostname", url->hostname()},
          {"port", url->port()},         {"pathname", url->pathname()}, {"search", url->search()},
          {"hash", url->hash()},         {"origin", url->origin()}};
}

// Reads a URLPatternInit dictionary; a member that is not a string is an error (as WebIDL's
// USVString conversion would accept, we keep to strings: the tests send nothing else).
base::Result<web::UrlPatternInit, std::string> read_init(const json& object) {
  web::UrlPatternInit init;
  struct Member {
    const char* name;
    std::optional<std::string> web::UrlPatternInit::*field;
  };
  static const Member kMembers[] = {
      {"protocol", &web::UrlPatternInit::protocol}, {"username", &web::UrlPatternInit::username},
      {"password", &web::UrlPatternInit::password}, {"hostname", &web::UrlPatternInit::hostname},
      {"port", &web::UrlPatternInit::port},         {"pathname", &web::UrlPatternInit::pathname},
      {"search", &web::UrlPatternInit::search},     {"hash", &web::UrlPatternInit::hash},
      {"baseURL", &web::UrlPatternInit::base_url}};
  for (const auto& [key, value] : object.items()) {
    const Member* member = nullptr;
    for (const Member& m : kMembers) {
      if (key == m.name) member = &m;
    }
    if (!member) continue;  // WebIDL dictionaries ignore unknown members
    if (!value.is_string()) return base::fail(std::string("member ") + key + " must be a string");
    init.*(member->field) = value.get<std::string>();
  }
  return init;
}

json pattern_answer(const json& request) {
  const json& args = request.at("pattern");
  static const json kNoInputs = nullptr;
  const json& inputs = request.contains("inputs") ? request.at("inputs") : kNoInputs;
  if (!args.is_array() || !(inputs.is_array() || inputs.is_null())) {
    return {{"error", "pattern and inputs must be arrays"}};
  }
  // new URLPattern(input, baseURL?, options?) or new URLPattern(input, options?).
  web::UrlPatternOptions options;
  std::optional<std::string> base_url;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i].is_object()) {
      auto ignore = args[i].find("ignoreCase");
      if (ignore != args[i].end() && ignore->is_boolean()) options.ignore_case = ignore->get<bool>();
    } else if (args[i].is_string() && i == 1) {
      base_url = args[i].get<std::string>();
    }
  }
  std::optional<base::Result<web::UrlPattern, std::string>> compiled;
  if (args.empty()) {
    compiled.emplace(web::compile_url_pattern(web::UrlPatternInit{}, options));
  } else if (args[0].is_string()) {
    compiled.emplace(web::compile_url_pattern(args[0].get<std::string>(), base_url, options));
  } else if (args[0].is_object()) {
    // "If input is a URLPatternInit and baseURL is given, throw a TypeError."
    if (base_url) return {{"error", "TypeError: a base URL with a URLPatternInit"}};
    auto init = read_init(args[0]);
    if (!init) return {{"error", init.error()}};
    compiled.emplace(web::compile_url_pattern(*init, options));
  } else {
    return {{"error", "pattern input must be a string or an object"}};
  }
  if (!compiled->ok()) return {{"error", compiled->error()}};
  const web::UrlPattern& pattern = compiled->value();
  if (inputs.is_null()) {
    return {{"protocol", pattern.protocol()},
            {"username", pattern.username()},
            {"password", pattern.password()},
            {"hostname", pattern.hostname()},
            {"port", pattern.port()},
            {"pathname", pattern.pathname()},
            {"search", pattern.search()},
            {"hash", pattern.hash()},
            {"hasRegExpGroups", pattern.has_regexp_groups()}};
  }
  // test(input, baseURL?)
  std::optional<std::string> test_base;
  if (inputs.size() > 1 && inputs[1].is_string()) test_base = inputs[1].get<std::string>();
  if (inputs.empty()) return {{"match", pattern.test(web::UrlPatternInit{})}};
  if (inputs[0].is_string()) {
    return {{"match", pattern.test(inputs[0].get<std::string>(), test_base)}};
  }
  if (inputs[0].is_object()) {
    if (test_base) return {{"error", "TypeError: a base URL with a URLPatternInit"}};
    auto init = read_init(inputs[0]);
    if (!init) return {{"error", init.error()}};
    return {{"match", pattern.test(*init)}};
  }
  return {{"error", "test input must be a string or an object"}};
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of a "\uXXXX" escape at text[at] (at points at the backslash), or -1.
long escaped_unit_at(std::string_view text, size_t at) {
  if (text.size() - at < 6 || text[at] != '\\' || text[at + 1] != 'u') return -1;
  long unit = 0;
  for (size_t i = at + 2; i < at + 6; ++i) {
    int digit = hex_value(text[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

// Rewrites every lone surrogate escape inside a JSON string as \uFFFD; the rest is copied.
std::string with_lone_surrogates_replaced(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (!in_string) {
      in_string = c == '"';
      out += c;
      continue;
    }
    if (c == '"') {
      in_string = false;
      out += c;
      continue;
    }
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    long unit = escaped_unit_at(text, i);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      long low = escaped_unit_at(text, i + 6);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out.append(text.substr(i, 12));
        i += 11;
      } else {
        out += "\\uFFFD";
        i += 5;
      }
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      out += "\\uFFFD";
      i += 5;
    } else {
      out.append(text.substr(i, 2));  // any other escape, kept whole so its second byte is not re-read
      i += 1;
    }
  }
  return out;
}

json answer(const std::string& line) {
  json request = json::parse(with_lone_surrogates_replaced(line), nullptr, false);
  if (request.is_discarded()) return {{"error", "not a JSON text"}};
  if (!request.is_object()) return {{"error", "not a JSON object"}};
  try {
    if (request.contains("input")) return url_answer(request);
    if (request.contains("pattern")) return pattern_answer(request);
  } catch (const json::exception& e) {
    return {{"error", std::string("malformed request: ") + e.what()}};
  }
  return {{"error", "neither an input nor a pattern request"}};
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::cout << answer(line).dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    std::cout.flush();
  }
  return 0;
}
