// The page-side script bundles of the shell and its facilities, in injection order: the
// page API, then the deep-link, notification and opener page functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

std::vector<std::string_view> page_api_bundles();

// The bridge's own script, for the script world that alone reaches the shell's message
// handler (see page/bridge_world.js); the world's name goes with it.
std::string bridge_world_script();
inline constexpr char bridge_world_name[] = "ordano-bridge";

// What the shell runs in that world when a document of the main frame has committed: the
// document's key.
std::string bridge_key_script(std::string_view key);

}  // namespace shell
