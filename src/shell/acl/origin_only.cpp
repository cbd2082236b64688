// Which remote patterns decide by origin alone. The test is exact, not a guess: a pattern
// qualifies only when each of its other components matches every value that a parsed http(s)
// URL can give it, so the page's scheme, host and port are all the pattern looks at.
#include <charconv>

#include "shell/acl/access_control.h"

namespace shell {
namespace {

// Canonical fixed text: lower-case letters, digits, "." and "-" (a name or an IPv4 address);
// anything else ("*", ":name", "(", "{", "\\", "[") is pattern syntax or needs the pattern's
// own rules.
bool plain_host(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  }
  return true;
}

// "*" matches any text without a line terminator, and the URL parser leaves none in a path,
// query, fragment or user info: it drops tabs and newlines and percent-encodes controls and
// every non-ASCII code point. A special URL's path always starts with "/", so "/*" holds too.
bool matches_every_value(const std::string& component) { return component == "*"; }
bool matches_every_path(const std::string& pathname) { return pathname == "*" || pathname == "/*"; }

std::optional<OriginOnly> origin_only_of(const web::UrlPattern& pattern) {
  if (pattern.has_regexp_groups()) return std::nullopt;
  if (pattern.protocol() != "https" && pattern.protocol() != "http") return std::nullopt;
  if (!plain_host(pattern.hostname())) return std::nullopt;
  if (!matches_every_value(pattern.username()) || !matches_every_value(pattern.password()) ||
      !matches_every_path(pattern.pathname()) || !matches_every_value(pattern.search()) ||
      !matches_every_value(pattern.hash()))
    return std::nullopt;

  OriginOnly origin{pattern.protocol(), pattern.hostname(), false, std::nullopt};
  const std::string& port = pattern.port();
  if (port == "*") {
    origin.any_port = true;
  } else if (!port.empty()) {
    // Canonical digits only; "0080" or "+80" would not be canonical and are left to the pattern.
    std::uint16_t number = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (error != std::errc() || end != port.data() + port.size() || (port.size() > 1 && port[0] == '0'))
      return std::nullopt;
    // The URL parser drops a scheme's default port, so the pattern's would never match it.
    const std::uint16_t default_port = origin.scheme == "https" ? 443 : 80;
    if (number == default_port) return std::nullopt;
    origin.port = number;
  }
  return origin;
}

}  // namespace

RemoteOrigin::RemoteOrigin(web::UrlPattern pattern, std::string source_text)
    : url_pattern(std::move(pattern)), source(std::move(source_text)), origin_only(origin_only_of(url_pattern)) {}

}  // namespace shell
