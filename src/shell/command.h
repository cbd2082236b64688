// A page command as a facility receives it, after the bridge has let it through, and the
// table form in which every facility lists the commands it runs.
#pragma once

#include <span>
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

// A command of a facility's table: the argument names it takes and what runs it. An
// argument of another name is refused before `run` is called, so a misspelt "label" cannot
// quietly make a command act on the caller's own window.
struct CommandEntry {
  std::string_view name;
  std::vector<std::string_view> args;
  CommandResult (*run)(const CommandCall& call);
  // A command that this desktop does not offer reads nothing of what it is given: it
  // answers its error whatever the arguments are, rather than send the page after a name.
  bool any_args = false;
};

// Runs the table's entry for the call once its arguments hold only names the entry takes;
// a command the table lacks gets the facility's "has no command" error.
CommandResult run_command(std::string_view facility, std::span<const CommandEntry> table, const CommandCall& call);

}  // namespace shell
