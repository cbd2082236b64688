// Serves the shell's local scheme to every web view of a web context.
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <string>
#include <string_view>

#include "shell/local_assets.h"

namespace shell::gtk {

using LocalServer = std::function<LocalResponse(std::string_view path)>;

// Registers the scheme secure and CORS-enabled; every request is answered, with the
// asset or with an error response, never left pending.
void register_local_scheme(WebKitWebContext* context, const std::string& scheme, LocalServer serve);

}  // namespace shell::gtk
