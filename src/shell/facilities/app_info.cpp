#include "shell/facilities/app_info.h"

#include "shell/app.h"

namespace shell {

CommandResult AppInfoFacility::handle_command(const CommandCall& call) {
  const ApplicationContext& context = call.app.context();
  if (call.command == "name") return nlohmann::json(context.package_info.name);
  if (call.command == "version") return nlohmann::json(context.package_info.version.to_string());
  if (call.command == "identifier") return nlohmann::json(context.product_config.identifier);
  if (call.command == shell_version_command_name) return nlohmann::json(context.product_config.version);
  // No installer bundle on this platform: the program runs as built.
  if (call.command == "bundle_type") return nlohmann::json(nullptr);
  if (call.command == "supports_multiple_windows") return nlohmann::json(true);
  if (call.command == "register_listener" || call.command == "remove_listener") {
    if (!call.args.contains("event") || !call.args["event"].is_string() || !is_valid_event_name(call.args["event"].get<std::string>()))
      return base::fail("\"event\" must be an event name");
    const std::string event = "app://" + call.args["event"].get<std::string>();
    if (call.command == "register_listener") {
      if (!call.args.contains("handler") || !call.args["handler"].is_number_unsigned())
        return base::fail("\"handler\" must be a callback number");
      return nlohmann::json(call.app.listen_in_page(call.webview, event, call.args["handler"].get<std::uint64_t>()));
    }
    if (!call.args.contains("id") || !call.args["id"].is_number_unsigned())
      return base::fail("\"id\" must be a listener number");
    call.app.unlisten_in_page(call.webview, call.args["id"].get<ListenerId>());
    return nlohmann::json(nullptr);
  }
  return Facility::handle_command(call);
}

}  // namespace shell
