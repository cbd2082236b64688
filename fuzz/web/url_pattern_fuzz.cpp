// URL Pattern on arbitrary bytes: the first line is a constructor string, the second an
// optional base URL for it, the third a URL to test. Compiling may fail; nothing may crash,
// and a pattern that compiles must compile again from its own component strings (with the
// two exceptions below, which the standard makes).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "web/url_pattern.h"

namespace {

std::string_view next_line(std::string_view& rest) {
  size_t newline = rest.find('\n');
  std::string_view line = rest.substr(0, newline);
  rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;  // a backtracking regexp engine slows fast with the input: keep it bounded
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view constructor = next_line(rest);
  std::string_view base = next_line(rest);
  std::string_view url = rest;
  (void)web::parse_constructor_string(constructor);
  auto pattern = web::compile_url_pattern(constructor, base.empty() ? std::nullopt : std::optional(base));
  if (!pattern.ok()) return 0;
  (void)pattern->test(url);
  (void)pattern->test(url, base);
  // The standard's pattern string does not always say the pattern again: a tab or CR in fixed
  // text is dropped by the canonicalisation, and the parts on each side of it then read as
  // one ("*\r*+" gives "**+", which does not compile; urlpattern-polyfill gives the same).
  if (constructor.find_first_of("\t\r") != std::string_view::npos) return 0;
  web::UrlPatternInit init{.protocol = pattern->protocol(),
                           .username = pattern->username(),
                           .password = pattern->password(),
                           .hostname = pattern->hostname(),
                           .port = pattern->port(),
                           .pathname = pattern->pathname(),
                           .search = pattern->search(),
                           .hash = pattern->hash()};
  auto again = web::compile_url_pattern(init);
  if (!again.ok()) {
    // Nor does the hostname's: the host parser reads each fixed part alone, so "a{}?102" keeps
    // "a" and turns "102" into "0.0.0.102", and "a0.0.0.102" is then no hostname at all. Every
    // other component must compile again.
    init.hostname = std::nullopt;
    FUZZ_CHECK(web::compile_url_pattern(init).ok());
  }
  return 0;
}
