// Canonicalisation and init processing: https://urlpattern.spec.whatwg.org/#canon and
// https://urlpattern.spec.whatwg.org/#process-a-urlpatterninit
#include "web/percent_encode.h"
#include "web/url_override.h"
#include "web/url_pattern_internal.h"

namespace web::pattern {

namespace {

using Text = base::Result<std::string, std::string>;

Text type_error(std::string what, std::string_view value) { return base::fail(what + " '" + std::string(value) + "'"); }

// https://urlpattern.spec.whatwg.org/#canonicalize-a-protocol
Text canonicalize_protocol(std::string_view value) {
  // 1. If value is the empty string, return value.
  if (value.empty()) return std::string();
  // 2. Let parseResult be the result of running the basic URL parser given value followed by
  // "://dummy.invalid/".
  std::optional<Url> parsed = parse_url(std::string(value) + "://dummy.invalid/");
  // 3. If parseResult is failure, then throw a TypeError.
  if (!parsed) return type_error("invalid protocol", value);
  // 4. Return parseResult's scheme.
  return parsed->scheme();
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-username (and -a-password): "set the
// username/password given dummyURL and value" UTF-8 percent-encodes with the userinfo set.
Text canonicalize_userinfo(std::string_view value) { return percent_encode(value, EncodeSet::userinfo); }

// The basic URL parser's first steps for a setter's value: ASCII tabs and newlines go.
std::string without_tabs_and_newlines(std::string_view value) {
  std::string result;
  result.reserve(value.size());
  for (char c : value) {
    if (c != '\t' && c != '\n' && c != '\r') result.push_back(c);
  }
  return result;
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-hostname: as the URL API's hostname
// setter reads its value.
Text canonicalize_hostname(std::string_view value) {
  if (value.empty()) return std::string();
  // The hostname state with a state override: tabs and newlines are gone, and "/", "?", "#"
  // or "\" ends the hostname (the dummy URL is special); what follows is ignored.
  std::string host = without_tabs_and_newlines(value);
  host = host.substr(0, host.find_first_of("/?#\\"));
  // Any other code point that would break a host is an error (an IPv6 address in brackets
  // goes to the host parser, which judges it).
  constexpr std::string_view kRefused = " %:<>@[]^|";
  if (host.empty() || (host[0] != '[' && host.find_first_of(kRefused) != std::string::npos)) {
    return type_error("invalid hostname", value);
  }
  // 3. Let parseResult be the result of running the basic URL parser given value with
  // dummyURL as url and hostname state as state override.
  std::optional<Url> parsed = parse_with_override(host, dummy_url(), StateOverride::hostname);
  // 4. If parseResult is failure, then throw a TypeError.
  if (!parsed) return type_error("invalid hostname", value);
  // 5. Return dummyURL's host, serialized, or empty string if it is null.
  return parsed->hostname();
}

// https://urlpattern.spec.whatwg.org/#canonicalize-an-ipv6-hostname
Text canonicalize_ipv6_hostname(std::string_view value) {
  std::string result;
  for (char c : value) {
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex && c != '[' && c != ']' && c != ':') return type_error("invalid IPv6 hostname", value);
    result.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
  }
  return result;
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-pathname
Text canonicalize_pathname(std::string_view value) {
  if (value.empty()) return std::string();
  // 2-4. A value without a leading "/" is parsed behind "/-", which is taken off afterwards.
  const bool leading_slash = value[0] == '/';
  std::string modified = leading_slash ? std::string() : std::string("/-");
  modified += value;
  // 5-7. Parse it with an emptied dummy URL as url and path start state as state override.
  std::optional<Url> parsed = parse_with_override(modified, dummy_url_with_empty_path(), StateOverride::path_start);
  if (!parsed) return type_error("invalid pathname", value);
  // 8-9. The URL path serialisation, without the first two code points when they were added.
  std::string result = parsed->pathname();
  if (!leading_slash) result.erase(0, std::min<size_t>(2, result.size()));
  return result;
}

// https://urlpattern.spec.whatwg.org/#canonicalize-an-opaque-pathname
Text canonicalize_opaque_pathname(std::string_view value) {
  if (value.empty()) return std::string();
  std::optional<Url> parsed = parse_with_override(value, empty_opaque_path_url(), StateOverride::opaque_path);
  if (!parsed) return type_error("invalid pathname", value);
  return parsed->pathname();
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-search
Text canonicalize_search(std::string_view value) {
  if (value.empty()) return std::string();
  std::optional<Url> parsed = parse_with_override(value, dummy_url_with_empty_query(), StateOverride::query);
  if (!parsed) return type_error("invalid search", value);
  return parsed->query().value_or(std::string());
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-hash
Text canonicalize_hash(std::string_view value) {
  if (value.empty()) return std::string();
  std::optional<Url> parsed = parse_with_override(value, dummy_url_with_empty_fragment(), StateOverride::fragment);
  if (!parsed) return type_error("invalid hash", value);
  return parsed->fragment().value_or(std::string());
}

// https://urlpattern.spec.whatwg.org/#process-a-base-url-string
std::string process_base_url_string(std::string_view input, InitType type) {
  if (type != InitType::pattern) return std::string(input);
  return escape_pattern_string(input);
}

// https://urlpattern.spec.whatwg.org/#is-an-absolute-pathname
bool is_absolute_pathname(std::string_view input, InitType type) {
  if (input.empty()) return false;
  if (input[0] == '/') return true;
  if (type == InitType::url) return false;
  if (input.size() < 2) return false;
  return (input[0] == '\\' || input[0] == '{') && input[1] == '/';
}

Text run_for_init(InitType type, std::string_view value, Text (*canonicalize)(std::string_view)) {
  if (type == InitType::pattern) return std::string(value);
  return canonicalize(value);
}

}  // namespace

Text canonicalize_port(std::string_view value, std::string_view protocol) {
  // https://urlpattern.spec.whatwg.org/#canonicalize-a-port: the port state with a state
  // override, as the URL API's port setter reads its value. Tabs and newlines are gone; the
  // port is the leading ASCII digits, and whatever follows them is ignored; no leading digit
  // at all is a failure.
  if (value.empty()) return std::string();
  const std::string cleaned = without_tabs_and_newlines(value);
  uint32_t port = 0;
  size_t digits = 0;
  for (char c : cleaned) {
    if (c < '0' || c > '9') break;
    port = port * 10 + static_cast<uint32_t>(c - '0');
    if (port > 65535) return type_error("invalid port", value);
    ++digits;
  }
  if (digits == 0) return type_error("invalid port", value);
  // "Set url's port to null, if port is url's scheme's default port".
  if (default_port(protocol) == port) return std::string();
  return std::to_string(port);
}

Text encode(EncodingCallback callback, std::string_view value) {
  switch (callback) {
    case EncodingCallback::protocol: return canonicalize_protocol(value);
    case EncodingCallback::username: return canonicalize_userinfo(value);
    case EncodingCallback::password: return canonicalize_userinfo(value);
    case EncodingCallback::hostname: return canonicalize_hostname(value);
    case EncodingCallback::ipv6_hostname: return canonicalize_ipv6_hostname(value);
    case EncodingCallback::port: return canonicalize_port(value, "");
    case EncodingCallback::pathname: return canonicalize_pathname(value);
    case EncodingCallback::opaque_pathname: return canonicalize_opaque_pathname(value);
    case EncodingCallback::search: return canonicalize_search(value);
    case EncodingCallback::hash: return canonicalize_hash(value);
  }
  return std::string(value);
}

base::Result<UrlPatternInit, std::string> process_init(const UrlPatternInit& init, InitType type,
                                                       const UrlPatternInit& defaults) {
  // 1-9. Let result be a new URLPatternInit with the given starting values.
  UrlPatternInit result = defaults;
  result.base_url.reset();
  // 10-11. If init["baseURL"] exists: parse it, and take from it each component before the
  // first one that init gives.
  std::optional<Url> base_url;
  if (init.base_url) {
    base_url = parse_url(*init.base_url);
    if (!base_url) return base::fail("invalid base URL '" + *init.base_url + "'");
    const bool p = init.protocol.has_value(), h = init.hostname.has_value(), o = init.port.has_value(),
               u = init.username.has_value(), w = init.password.has_value(), a = init.pathname.has_value(),
               s = init.search.has_value(), x = init.hash.has_value();
    if (!p) result.protocol = process_base_url_string(base_url->scheme(), type);
    if (type != InitType::pattern && !p && !h && !o && !u) {
      result.username = process_base_url_string(base_url->username(), type);
    }
    if (type != InitType::pattern && !p && !h && !o && !u && !w) {
      result.password = process_base_url_string(base_url->password(), type);
    }
    if (!p && !h) result.hostname = process_base_url_string(base_url->hostname(), type);
    if (!p && !h && !o) result.port = process_base_url_string(base_url->port(), type);
    if (!p && !h && !o && !a) result.pathname = process_base_url_string(base_url->pathname(), type);
    if (!p && !h && !o && !a && !s) {
      result.search = process_base_url_string(base_url->query().value_or(""), type);
    }
    if (!p && !h && !o && !a && !s && !x) {
      result.hash = process_base_url_string(base_url->fragment().value_or(""), type);
    }
  }
  // 12. If init["protocol"] exists: process protocol for init (a trailing ":" removed).
  if (init.protocol) {
    std::string_view stripped = *init.protocol;
    if (!stripped.empty() && stripped.back() == ':') stripped.remove_suffix(1);
    auto value = run_for_init(type, stripped, canonicalize_protocol);
    if (!value) return base::fail(value.error());
    result.protocol = std::move(*value);
  }
  // 13-15. username, password, hostname.
  if (init.username) {
    auto value = run_for_init(type, *init.username, canonicalize_userinfo);
    if (!value) return base::fail(value.error());
    result.username = std::move(*value);
  }
  if (init.password) {
    auto value = run_for_init(type, *init.password, canonicalize_userinfo);
    if (!value) return base::fail(value.error());
    result.password = std::move(*value);
  }
  if (init.hostname) {
    auto value = run_for_init(type, *init.hostname, canonicalize_hostname);
    if (!value) return base::fail(value.error());
    result.hostname = std::move(*value);
  }
  // 16. If init["port"] exists: process port for init given it and result["protocol"].
  if (init.port) {
    if (type == InitType::pattern) {
      result.port = *init.port;
    } else {
      auto value = canonicalize_port(*init.port, result.protocol.value_or(""));
      if (!value) return base::fail(value.error());
      result.port = std::move(*value);
    }
  }
  // 17. If init["pathname"] exists: resolve it against the base URL's path when it is not
  // absolute, then process pathname for init.
  if (init.pathname) {
    std::string pathname = *init.pathname;
    if (base_url && !base_url->has_opaque_path() && !is_absolute_pathname(pathname, type)) {
      std::string base_path = process_base_url_string(base_url->pathname(), type);
      size_t slash = base_path.rfind('/');
      if (slash != std::string::npos) pathname = base_path.substr(0, slash + 1) + pathname;
    }
    if (type == InitType::pattern) {
      result.pathname = std::move(pathname);
    } else {
      // "If protocolValue is a special scheme or the empty string": a hierarchical path.
      const std::string protocol = result.protocol.value_or("");
      auto value = (protocol.empty() || is_special_scheme(protocol)) ? canonicalize_pathname(pathname)
                                                                     : canonicalize_opaque_pathname(pathname);
      if (!value) return base::fail(value.error());
      result.pathname = std::move(*value);
    }
  }
  // 18. If init["search"] exists: process search for init (a leading "?" removed).
  if (init.search) {
    std::string_view stripped = *init.search;
    if (!stripped.empty() && stripped.front() == '?') stripped.remove_prefix(1);
    auto value = run_for_init(type, stripped, canonicalize_search);
    if (!value) return base::fail(value.error());
    result.search = std::move(*value);
  }
  // 19. If init["hash"] exists: process hash for init (a leading "#" removed).
  if (init.hash) {
    std::string_view stripped = *init.hash;
    if (!stripped.empty() && stripped.front() == '#') stripped.remove_prefix(1);
    auto value = run_for_init(type, stripped, canonicalize_hash);
    if (!value) return base::fail(value.error());
    result.hash = std::move(*value);
  }
  return result;
}

}  // namespace web::pattern
