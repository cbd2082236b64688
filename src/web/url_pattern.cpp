// URLPattern itself: https://urlpattern.spec.whatwg.org/#urlpattern-class
#include "web/url_pattern.h"

#include "web/url_pattern_internal.h"

namespace web {

namespace {

using pattern::InitType;

// https://urlpattern.spec.whatwg.org/#hostname-pattern-is-an-ipv6-address
bool hostname_pattern_is_ipv6_address(std::string_view input) {
  if (input.size() < 2) return false;
  if (input[0] == '[') return true;
  return (input[0] == '{' || input[0] == '\\') && input[1] == '[';
}

bool protocol_component_matches_special_scheme(const PatternComponent& protocol) {
  for (std::string_view scheme : {"ftp", "file", "http", "https", "ws", "wss"}) {
    if (protocol.matches(scheme)) return true;
  }
  return false;
}

}  // namespace

base::Result<UrlPattern, std::string> compile_url_pattern(const UrlPatternInit& init, UrlPatternOptions options) {
  // https://urlpattern.spec.whatwg.org/#url-pattern-create
  // 3. Let processedInit be the result of process a URLPatternInit given init, "pattern",
  // null, null, null, null, null, null, null, and null.
  auto processed_result = pattern::process_init(init, InitType::pattern, UrlPatternInit{});
  if (!processed_result) return base::fail("invalid pattern: " + processed_result.error());
  UrlPatternInit processed = std::move(*processed_result);
  // 4. For each componentName of the components: if processedInit[componentName] does not
  // exist, then set it to "*".
  for (std::optional<std::string>* member :
       {&processed.protocol, &processed.username, &processed.password, &processed.hostname, &processed.port,
        &processed.pathname, &processed.search, &processed.hash}) {
    if (!*member) *member = "*";
  }
  // 5. If processedInit["protocol"] is a special scheme and processedInit["port"] is a string
  // which represents its corresponding default port in radix-10 using ASCII digits then set
  // processedInit["port"] to the empty string.
  if (is_special_scheme(*processed.protocol)) {
    std::optional<uint16_t> port = default_port(*processed.protocol);
    if (port && *processed.port == std::to_string(*port)) processed.port = "";
  }
  UrlPattern url_pattern;
  auto compile = [](const std::string& input, EncodingCallback callback, ComponentOptions component_options,
                    const char* name, PatternComponent& out) -> std::optional<std::string> {
    auto component = PatternComponent::compile(input, callback, component_options);
    if (!component) return std::string("invalid ") + name + " pattern '" + input + "': " + component.error();
    out = std::move(*component);
    return std::nullopt;
  };
  const ComponentOptions default_options{};
  std::optional<std::string> error;
  // 7-12. Compile each component with its encoding callback and options.
  if ((error = compile(*processed.protocol, EncodingCallback::protocol, default_options, "protocol",
                       url_pattern.protocol_)) ||
      (error = compile(*processed.username, EncodingCallback::username, default_options, "username",
                       url_pattern.username_)) ||
      (error = compile(*processed.password, EncodingCallback::password, default_options, "password",
                       url_pattern.password_)) ||
      (error = compile(*processed.hostname,
                       hostname_pattern_is_ipv6_address(*processed.hostname) ? EncodingCallback::ipv6_hostname
                                                                             : EncodingCallback::hostname,
                       ComponentOptions{'.', 0, false}, "hostname", url_pattern.hostname_)) ||
      (error = compile(*processed.port, EncodingCallback::port, default_options, "port", url_pattern.port_))) {
    return base::fail(*error);
  }
  // 13. Let compileOptions be a copy of the default options with the ignore case property set
  // to options["ignoreCase"].
  const ComponentOptions compile_options{0, 0, options.ignore_case};
  // 14-15. The pathname: path options when the protocol component matches a special scheme,
  // else compileOptions and the opaque pathname callback.
  if (protocol_component_matches_special_scheme(url_pattern.protocol_)) {
    error = compile(*processed.pathname, EncodingCallback::pathname, ComponentOptions{'/', '/', options.ignore_case},
                    "pathname", url_pattern.pathname_);
  } else {
    error = compile(*processed.pathname, EncodingCallback::opaque_pathname, compile_options, "pathname",
                    url_pattern.pathname_);
  }
  // 16-17. search and hash.
  if (error ||
      (error = compile(*processed.search, EncodingCallback::search, compile_options, "search", url_pattern.search_)) ||
      (error = compile(*processed.hash, EncodingCallback::hash, compile_options, "hash", url_pattern.hash_))) {
    return base::fail(*error);
  }
  return url_pattern;
}

base::Result<UrlPattern, std::string> compile_url_pattern(std::string_view constructor_string,
                                                          std::optional<std::string_view> base_url,
                                                          UrlPatternOptions options) {
  // https://urlpattern.spec.whatwg.org/#url-pattern-create, input a string:
  // 1.1. Set init to the result of running parse a constructor string given input.
  auto init = parse_constructor_string(constructor_string);
  if (!init) return base::fail("invalid constructor string: " + init.error());
  // 1.2. If baseURL is null and init["protocol"] does not exist, then throw a TypeError.
  if (!base_url && !init->protocol) {
    return base::fail("a relative constructor string needs a base URL");
  }
  // 1.3. If baseURL is not null, set init["baseURL"] to baseURL.
  if (base_url) init->base_url = std::string(*base_url);
  return compile_url_pattern(*init, options);
}

bool UrlPattern::test_components(std::string_view protocol, std::string_view username, std::string_view password,
                                 std::string_view hostname, std::string_view port, std::string_view pathname,
                                 std::string_view search, std::string_view hash) const {
  return protocol_.matches(protocol) && username_.matches(username) && password_.matches(password) &&
         hostname_.matches(hostname) && port_.matches(port) && pathname_.matches(pathname) && search_.matches(search) &&
         hash_.matches(hash);
}

bool UrlPattern::test(const Url& url) const {
  // https://urlpattern.spec.whatwg.org/#url-pattern-match, input a URL: protocol is url's
  // scheme; hostname url's host serialized or ""; port url's port serialized or ""; pathname
  // the URL path serialisation; search url's query or ""; hash url's fragment or "".
  // The components that match everything skip building their value.
  if (!protocol_.matches(url.scheme())) return false;
  if (!username_.matches_everything() && !username_.matches(url.username_view())) return false;
  if (!password_.matches_everything() && !password_.matches(url.password_view())) return false;
  if (!hostname_.matches_everything() && !hostname_.matches(url.hostname_view())) return false;
  if (!port_.matches_everything()) {
    char digits[8];
    size_t length = 0;
    if (std::optional<uint16_t> port = url.port_number()) {
      char reversed[8];
      for (unsigned value = *port; value != 0 || length == 0; value /= 10)
        reversed[length++] = static_cast<char>('0' + value % 10);
      for (size_t i = 0; i < length; ++i) digits[i] = reversed[length - 1 - i];
    }
    if (!port_.matches(std::string_view(digits, length))) return false;
  }
  if (!pathname_.matches_everything()) {
    // One buffer per thread keeps the path serialisation from allocating on every test.
    thread_local std::string pathname;
    pathname.clear();
    url.append_pathname(pathname);
    if (!pathname_.matches(pathname)) return false;
  }
  if (!search_.matches_everything() && !search_.matches(url.query() ? std::string_view(*url.query()) : ""))
    return false;
  if (!hash_.matches_everything() && !hash_.matches(url.fragment() ? std::string_view(*url.fragment()) : ""))
    return false;
  return true;
}

bool UrlPattern::test(std::string_view input, std::optional<std::string_view> base_url) const {
  // 11.2-11.4. Parse the base URL first; a failure of either parse is no match.
  std::optional<Url> url;
  if (base_url) {
    std::optional<Url> base = parse_url(*base_url);
    if (!base) return false;
    url = parse_url(input, &*base);
  } else {
    url = parse_url(input);
  }
  return url && test(*url);
}

bool UrlPattern::test(const UrlPatternInit& input) const {
  // 10. If input is a URLPatternInit: process it as a "url" with every starting value the
  // empty string; if that throws, return null (no match).
  UrlPatternInit empty;
  for (std::optional<std::string>* member : {&empty.protocol, &empty.username, &empty.password, &empty.hostname,
                                             &empty.port, &empty.pathname, &empty.search, &empty.hash}) {
    *member = "";
  }
  auto processed = pattern::process_init(input, InitType::url, empty);
  if (!processed) return false;
  return test_components(*processed->protocol, *processed->username, *processed->password, *processed->hostname,
                         *processed->port, *processed->pathname, *processed->search, *processed->hash);
}

bool UrlPattern::has_regexp_groups() const {
  return protocol_.has_regexp_groups() || username_.has_regexp_groups() || password_.has_regexp_groups() ||
         hostname_.has_regexp_groups() || port_.has_regexp_groups() || pathname_.has_regexp_groups() ||
         search_.has_regexp_groups() || hash_.has_regexp_groups();
}

}  // namespace web
