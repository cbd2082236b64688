// The page-side script bundles of the shell and its facilities, in injection order: the
// page API, then the deep-link, notification and opener page functions. Each is built with
// the product's names (ShellNames) in place of the placeholders its source holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/shell_names.h"

namespace shell {

std::vector<std::string> page_api_bundles(const ShellNames& names);

// The bridge's own script, for the script world that alone reaches the shell's message
// handler (see page/bridge_world.js); the world's name goes with it.
std::string bridge_world_script(const ShellNames& names);
inline constexpr char bridge_world_name[] = "page-command-bridge";

// What the shell runs in that world when a document of the main frame has committed: the
// document's key.
std::string bridge_key_script(std::string_view key);

}  // namespace shell
