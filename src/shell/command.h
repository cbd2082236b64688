// A page command as a facility receives it, after the bridge has let it through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/result.h"
#include "shell/window.h"

namespace shell {

class App;
struct GrantEntry;

struct CommandCall {
  App& app;
  std::string_view command;    // the name after "plugin:<facility>|"
  const nlohmann::json& args;  // always an object
  WindowId webview;
  std::string_view webview_label;
  const std::vector<const GrantEntry*>& grants;  // the entries that let the call through
};

// The command's result as JSON, or the error text the page receives.
using CommandResult = base::Result<nlohmann::json, std::string>;

}  // namespace shell
