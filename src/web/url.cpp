// The URL serializer and the URL API's getters: https://url.spec.whatwg.org/#url-serializing
// and https://url.spec.whatwg.org/#urlutils-members
#include "web/url.h"

namespace web {

bool is_special_scheme(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" || scheme == "ftp" ||
         scheme == "file";
}

std::optional<uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}

std::string Url::serialize(bool exclude_fragment) const {
  // 1. Let output be url's scheme and ":" concatenated.
  std::string output;
  output.reserve(scheme_.size() + 16 + (host_ ? host_->size() : 0) + opaque_path_text_.size() +
                 (query_ ? query_->size() + 1 : 0) + (fragment_ ? fragment_->size() + 1 : 0));
  output += scheme_;
  output.push_back(':');
  // 2. If url's host is non-null: "//", the credentials with "@", the host, ":" and the port.
  if (host_) {
    output += "//";
    if (includes_credentials()) {
      output += username_;
      if (!password_.empty()) {
        output.push_back(':');
        output += password_;
      }
      output.push_back('@');
    }
    output += *host_;
    if (port_) {
      output.push_back(':');
      output += std::to_string(*port_);
    }
  }
  // 3. If url's host is null, url does not have an opaque path, url's path's size is greater
  // than 1, and url's path[0] is the empty string, then append "/." to output.
  if (!host_ && !opaque_path_ && path_.size() > 1 && path_[0].empty()) output += "/.";
  // 4. Append the result of URL path serializing url to output.
  if (opaque_path_) {
    output += opaque_path_text_;
  } else {
    for (const std::string& segment : path_) {
      output.push_back('/');
      output += segment;
    }
  }
  // 5. If url's query is non-null, append "?", followed by url's query, to output.
  if (query_) {
    output.push_back('?');
    output += *query_;
  }
  // 6. If exclude fragment is false and url's fragment is non-null, append "#" and it.
  if (!exclude_fragment && fragment_) {
    output.push_back('#');
    output += *fragment_;
  }
  return output;
}

std::string Url::href() const { return serialize(); }

std::string Url::protocol() const { return scheme_ + ":"; }

std::string Url::host() const {
  // https://url.spec.whatwg.org/#dom-url-host
  if (!host_) return "";
  if (!port_) return *host_;
  return *host_ + ":" + std::to_string(*port_);
}

std::string Url::hostname() const { return host_ ? *host_ : std::string(); }

std::string Url::port() const { return port_ ? std::to_string(*port_) : std::string(); }

std::string Url::pathname() const {
  std::string output;
  append_pathname(output);
  return output;
}

void Url::append_pathname(std::string& output) const {
  // https://url.spec.whatwg.org/#url-path-serializer
  if (opaque_path_) {
    output += opaque_path_text_;
    return;
  }
  for (const std::string& segment : path_) {
    output.push_back('/');
    output += segment;
  }
}

std::string Url::search() const {
  // https://url.spec.whatwg.org/#dom-url-search: "" when the query is null or empty.
  if (!query_ || query_->empty()) return "";
  return "?" + *query_;
}

std::string Url::hash() const {
  if (!fragment_ || fragment_->empty()) return "";
  return "#" + *fragment_;
}

std::string Url::origin() const {
  // https://url.spec.whatwg.org/#concept-url-origin, serialized
  // (https://html.spec.whatwg.org/multipage/browsers.html#ascii-serialisation-of-an-origin).
  if (scheme_ == "blob") {
    // "Let pathURL be the result of parsing the result of URL path serializing url"; only an
    // http(s) pathURL gives a tuple origin (a file one is opaque anyway).
    std::optional<Url> path_url = parse_url(pathname());
    if (path_url && (path_url->scheme_ == "http" || path_url->scheme_ == "https")) {
      return path_url->origin();
    }
    return "null";
  }
  if (scheme_ == "ftp" || scheme_ == "http" || scheme_ == "https" || scheme_ == "ws" || scheme_ == "wss") {
    std::string output = scheme_ + "://" + (host_ ? *host_ : std::string());
    if (port_) output += ":" + std::to_string(*port_);
    return output;
  }
  return "null";
}

}  // namespace web
