#include "shell/page_scripts.h"

#include <cstdint>
#include <span>

#include "shell/bridge.h"

extern const std::span<const std::uint8_t> shell_page_api_js;
extern const std::span<const std::uint8_t> shell_deep_link_js;
extern const std::span<const std::uint8_t> shell_notification_js;
extern const std::span<const std::uint8_t> shell_opener_js;
extern const std::span<const std::uint8_t> shell_bridge_world_js;

namespace shell {
namespace {

// The view points at the span's own bytes and carries their length, so nothing is copied and no
// terminating NUL is needed.
std::string_view text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void replace_all(std::string& script, std::string_view name, const std::string& value) {
  for (size_t at = script.find(name); at != std::string::npos; at = script.find(name, at + value.size()))
    script.replace(at, name.size(), value);
}

// The names are the application's own, fixed when it is built: identifiers and plain
// event-name text, which go in as they are; the bounds are the bridge's.
std::string with_names(std::span<const std::uint8_t> source, const ShellNames& names) {
  std::string script(text(source));
  replace_all(script, "__PAGE_API__", names.page_api);
  replace_all(script, "__BRIDGE_EVENTS__", names.bridge_events);
  replace_all(script, "__MESSAGE_HANDLER__", names.message_handler);
  replace_all(script, "__MAX_MESSAGE_CHARS__", std::to_string(max_page_message_chars));
  replace_all(script, "__MAX_COMMAND_CHARS__", std::to_string(max_command_key_length));
  return script;
}

}  // namespace

std::vector<std::string> page_api_bundles(const ShellNames& names) {
  std::vector<std::string> bundles;
  for (std::span<const std::uint8_t> source :
       {shell_page_api_js, shell_deep_link_js, shell_notification_js, shell_opener_js})
    bundles.push_back(with_names(source, names));
  return bundles;
}

std::string bridge_world_script(const ShellNames& names) { return with_names(shell_bridge_world_js, names); }

std::string bridge_key_script(std::string_view key) {
  // The key is the shell's own random text of letters, digits and "-": nothing to escape.
  return "globalThis.__bridgeKey='" + std::string(key) + "';if(globalThis.__bridgeKeyCame)globalThis.__bridgeKeyCame();";
}

}  // namespace shell
