#include "shell/page_scripts.h"

#include <cstdint>
#include <span>

#include "shell/bridge.h"

extern const std::span<const std::uint8_t> ordano_page_api_js;
extern const std::span<const std::uint8_t> ordano_deep_link_js;
extern const std::span<const std::uint8_t> ordano_notification_js;
extern const std::span<const std::uint8_t> ordano_opener_js;
extern const std::span<const std::uint8_t> ordano_bridge_world_js;

namespace shell {
namespace {

std::string_view text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void replace_all(std::string& script, std::string_view name, const std::string& value) {
  for (size_t at = script.find(name); at != std::string::npos; at = script.find(name, at + value.size()))
    script.replace(at, name.size(), value);
}

}  // namespace

std::vector<std::string_view> page_api_bundles() {
  return {text(ordano_page_api_js), text(ordano_deep_link_js), text(ordano_notification_js), text(ordano_opener_js)};
}

std::string bridge_world_script() {
  std::string script(text(ordano_bridge_world_js));
  replace_all(script, "__ORDANO_MAX_MESSAGE_CHARS__", std::to_string(max_page_message_chars));
  replace_all(script, "__ORDANO_MAX_COMMAND_CHARS__", std::to_string(max_command_key_length));
  return script;
}

std::string bridge_key_script(std::string_view key) {
  // The key is the shell's own random text of letters, digits and "-": nothing to escape.
  return "globalThis.__ordanoBridgeKey='" + std::string(key) +
         "';if(globalThis.__ordanoBridgeKeyCame)globalThis.__ordanoBridgeKeyCame();";
}

}  // namespace shell
