// The WHATWG URL Pattern Standard: https://urlpattern.spec.whatwg.org/
//
// Components made of fixed text, named groups and wildcards (every pattern the access-control
// grants use) are matched by a small matcher of our own, no regular-expression engine. A
// component with a regexp group ("(\\d+)") is compiled, as the standard asks, into one
// ECMAScript regular expression with the "v" flag (web/regexp.h); one that ECMAScript refuses
// is refused at compile time with its SyntaxError.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "web/regexp.h"
#include "web/url.h"

namespace web {

// https://urlpattern.spec.whatwg.org/#dictdef-urlpatterninit; nullopt = member not given.
// (Each member has its own initializer so that designated initializers that name only some
// members compile cleanly under -Wmissing-field-initializers.)
struct UrlPatternInit {
  std::optional<std::string> protocol = std::nullopt;
  std::optional<std::string> username = std::nullopt;
  std::optional<std::string> password = std::nullopt;
  std::optional<std::string> hostname = std::nullopt;
  std::optional<std::string> port = std::nullopt;
  std::optional<std::string> pathname = std::nullopt;
  std::optional<std::string> search = std::nullopt;
  std::optional<std::string> hash = std::nullopt;
  std::optional<std::string> base_url = std::nullopt;
};

// https://urlpattern.spec.whatwg.org/#parse-a-constructor-string: the constructor-string
// parser alone, so that callers can adjust the components before compiling them.
base::Result<UrlPatternInit, std::string> parse_constructor_string(std::string_view input);

// https://urlpattern.spec.whatwg.org/#dictdef-urlpatternoptions
struct UrlPatternOptions {
  bool ignore_case = false;
};

// https://urlpattern.spec.whatwg.org/#part
struct PatternPart {
  enum class Type { fixed_text, regexp, segment_wildcard, full_wildcard };
  enum class Modifier { none, optional, zero_or_more, one_or_more };
  Type type = Type::fixed_text;
  std::string value;
  Modifier modifier = Modifier::none;
  std::string name;
  std::string prefix;
  std::string suffix;
};

// https://urlpattern.spec.whatwg.org/#options: the delimiter and prefix code points (0: the
// empty string) and ignore case.
struct ComponentOptions {
  char delimiter = 0;
  char prefix = 0;
  bool ignore_case = false;
};

// The encoding callbacks of https://urlpattern.spec.whatwg.org/#canon-encoding-callbacks
enum class EncodingCallback {
  protocol,
  username,
  password,
  hostname,
  ipv6_hostname,
  port,
  pathname,
  opaque_pathname,
  search,
  hash
};

// One compiled component (https://urlpattern.spec.whatwg.org/#component).
class PatternComponent {
 public:
  // https://urlpattern.spec.whatwg.org/#compile-a-component
  static base::Result<PatternComponent, std::string> compile(std::string_view input, EncodingCallback callback,
                                                             ComponentOptions options);

  PatternComponent();
  ~PatternComponent();
  PatternComponent(const PatternComponent&);
  PatternComponent& operator=(const PatternComponent&);
  PatternComponent(PatternComponent&&) noexcept;
  PatternComponent& operator=(PatternComponent&&) noexcept;

  const std::string& pattern_string() const { return pattern_string_; }
  const std::vector<PatternPart>& parts() const { return parts_; }
  bool has_regexp_groups() const { return regex_ != nullptr; }
  // Whether the whole of value matches the component.
  bool matches(std::string_view value) const;
  // True when the component matches every value a URL can give it ("*").
  bool matches_everything() const { return kind_ == Kind::everything; }

 private:
  enum class Kind { everything, empty, fixed, literal_then_anything, general, regex };
  bool match_parts(std::string_view value) const;

  std::string pattern_string_;
  std::vector<PatternPart> parts_;
  Kind kind_ = Kind::everything;
  std::string literal_;  // Kind::literal_then_anything: the text before the trailing "*"
  ComponentOptions options_;
  regexp::Handle regex_;
};

class UrlPattern {
 public:
  // https://urlpattern.spec.whatwg.org/#dom-urlpattern-test: the URL matches every component.
  bool test(const Url& url) const;
  // test(input, baseURL): false when the input (or the base) does not parse as a URL.
  bool test(std::string_view input, std::optional<std::string_view> base_url = std::nullopt) const;
  // test(init): the init processed as a "url" (members not given are empty strings); false
  // when processing fails.
  bool test(const UrlPatternInit& input) const;

  // The component pattern strings after canonicalisation, as the URLPattern getters give them.
  const std::string& protocol() const { return protocol_.pattern_string(); }
  const std::string& username() const { return username_.pattern_string(); }
  const std::string& password() const { return password_.pattern_string(); }
  const std::string& hostname() const { return hostname_.pattern_string(); }
  const std::string& port() const { return port_.pattern_string(); }
  const std::string& pathname() const { return pathname_.pattern_string(); }
  const std::string& search() const { return search_.pattern_string(); }
  const std::string& hash() const { return hash_.pattern_string(); }
  bool has_regexp_groups() const;

 private:
  friend base::Result<UrlPattern, std::string> compile_url_pattern(const UrlPatternInit&, UrlPatternOptions);
  bool test_components(std::string_view protocol, std::string_view username, std::string_view password,
                       std::string_view hostname, std::string_view port, std::string_view pathname,
                       std::string_view search, std::string_view hash) const;

  PatternComponent protocol_, username_, password_, hostname_, port_, pathname_, search_, hash_;
};

// https://urlpattern.spec.whatwg.org/#url-pattern-create from an init dictionary: members not
// given compile as "*"; a base_url fills in the components before the ones given.
base::Result<UrlPattern, std::string> compile_url_pattern(const UrlPatternInit& init, UrlPatternOptions options = {});
// new URLPattern(string, baseURL?) exactly as the standard: the string goes through the
// constructor-string parser; without a protocol in it a base URL is required.
base::Result<UrlPattern, std::string> compile_url_pattern(std::string_view constructor_string,
                                                          std::optional<std::string_view> base_url = std::nullopt,
                                                          UrlPatternOptions options = {});

}  // namespace web
