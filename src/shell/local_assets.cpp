#include "shell/local_assets.h"

#include <array>
#include <string>

namespace shell {

std::string local_url(std::string_view scheme, std::string_view page) {
  if (!page.empty() && page.front() == '/') page.remove_prefix(1);
  return std::string(scheme) + "://" + std::string(local_host) + "/" + std::string(page);
}

std::string_view mime_type_for(std::string_view path) {
  struct Kind {
    std::string_view extension;
    std::string_view mime;
  };
  static constexpr std::array<Kind, 6> kinds{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
  }};
  // The comparison is case-sensitive, and unknown endings fall back to plain bytes.
  for (const Kind& k : kinds)
    if (path.ends_with(k.extension)) return k.mime;
  return "application/octet-stream";
}

LocalResponse serve_local_asset(const AssetStore& store, std::string_view path) {
  const std::string p(path);
  for (const std::string& candidate : {p, p + ".html", p + "/index.html", std::string("/index.html")}) {
    // The type follows the name that matched, not the one requested: "/about" found as
    // "/about.html" is sent as text/html.
    if (auto body = store.get(candidate)) return {200, std::string(mime_type_for(candidate)), std::move(*body)};
  }
  const std::string text = "not found: " + p;
  return {404, "text/plain", std::vector<std::uint8_t>(text.begin(), text.end())};
}

}  // namespace shell
