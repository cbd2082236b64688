// The shell's local origin: the custom scheme (ShellNames::local_scheme) from which the web
// views load the embedded pages, and how a request on it is answered from the asset store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/asset_store.h"

namespace shell {

inline constexpr std::string_view local_host = "localhost";

// "<scheme>://localhost/" followed by the page path (without its leading "/").
std::string local_url(std::string_view scheme, std::string_view page);

struct LocalResponse {
  int status = 200;
  std::string mime_type;
  std::vector<std::uint8_t> body;
};

// Answers the path of a local URL: the asset itself, else path + ".html", else
// path + "/index.html", else "/index.html"; 404 only when even that is missing.
LocalResponse serve_local_asset(const AssetStore& store, std::string_view path);

std::string_view mime_type_for(std::string_view path);

}  // namespace shell
