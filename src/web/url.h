// The WHATWG URL Standard's URL record, its serializer and the URL API's accessors.
// https://url.spec.whatwg.org/
//
// Which edition: the accessors and parser give exactly what Node.js 20's URL (ada 2.9) gives,
// which is the standard as of late 2023. Three later edits of the standard are not in it and
// so not here: "^" joined the path percent-encode set (2024), a Windows drive letter no longer
// clears a file URL's host, and a space before "?"/"#" in an opaque path is now kept as "%20".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/host.h"

namespace web {

class Url {
 public:
  // The URL API's accessors (https://url.spec.whatwg.org/#api), exactly as JavaScript's URL
  // gives them.
  std::string href() const;
  std::string protocol() const;
  std::string username() const { return username_; }
  std::string password() const { return password_; }
  std::string host() const;
  std::string hostname() const;
  std::string port() const;
  std::string pathname() const;
  std::string search() const;
  std::string hash() const;
  std::string origin() const;

  // The record (https://url.spec.whatwg.org/#concept-url).
  const std::string& scheme() const { return scheme_; }                     // without ":"
  const std::optional<std::string>& query() const { return query_; }        // without "?"
  const std::optional<std::string>& fragment() const { return fragment_; }  // without "#"
  bool has_opaque_path() const { return opaque_path_; }
  bool is_special() const { return special_; }
  bool has_host() const { return host_.has_value(); }
  HostKind host_kind() const { return host_kind_; }
  std::optional<uint16_t> port_number() const { return port_; }
  // The path's segments; empty for a URL with an opaque path (see pathname()).
  const std::vector<std::string>& path_segments() const { return path_; }
  bool includes_credentials() const { return !username_.empty() || !password_.empty(); }
  // Views of the accessors' values without a copy: hostname(), username(), password().
  std::string_view hostname_view() const { return host_ ? std::string_view(*host_) : std::string_view(); }
  std::string_view username_view() const { return username_; }
  std::string_view password_view() const { return password_; }
  // Appends pathname() to out.
  void append_pathname(std::string& out) const;

  // https://url.spec.whatwg.org/#concept-url-serializer
  std::string serialize(bool exclude_fragment = false) const;

  friend bool operator==(const Url& a, const Url& b) { return a.href() == b.href(); }

 private:
  friend class UrlParser;
  friend Url dummy_url_with_empty_query();
  friend Url dummy_url_with_empty_fragment();
  friend Url dummy_url_with_empty_path();
  friend Url empty_opaque_path_url();

  std::string scheme_;
  std::string username_;
  std::string password_;
  std::optional<std::string> host_;  // serialized host; nullopt is a null host
  HostKind host_kind_ = HostKind::empty;
  std::optional<uint16_t> port_;
  std::vector<std::string> path_;  // segments when the path is a list
  std::string opaque_path_text_;   // the path when it is opaque
  bool opaque_path_ = false;
  bool special_ = false;
  std::optional<std::string> query_;
  std::optional<std::string> fragment_;
};

// The basic URL parser (https://url.spec.whatwg.org/#concept-basic-url-parser) with no URL
// or state override, UTF-8 encoding. nullopt is failure; nothing throws.
std::optional<Url> parse_url(std::string_view input, const Url* base = nullptr);
// As `new URL(input, base)`: the base is parsed first; a base that fails is a failure.
std::optional<Url> parse_url(std::string_view input, std::string_view base);

// https://url.spec.whatwg.org/#special-scheme
bool is_special_scheme(std::string_view scheme);
// https://url.spec.whatwg.org/#default-port
std::optional<uint16_t> default_port(std::string_view scheme);

}  // namespace web
