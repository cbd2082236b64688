// Page arguments:
//
//   command                    arguments         result
//   name, version, identifier  {}                text, from the application's context
//   shell_version              {}                text: the version of this desktop shell
//   bundle_type                {}                null
//   supports_multiple_windows  {}                true
//   register_listener          {event, handler}  the listener's id, for "app://<event>"
//   remove_listener            {event, id}       null
#include "shell/facilities/app_info.h"

#include "shell/app.h"
#include "shell/facilities/command_args.h"
#include "shell/facilities/event_commands.h"

namespace shell {
namespace {

CommandResult package_name(const CommandCall& call) { return nlohmann::json(call.app.context().package_info.name); }

CommandResult package_version(const CommandCall& call) {
  return nlohmann::json(call.app.context().package_info.version.to_string());
}

CommandResult identifier(const CommandCall& call) {
  return nlohmann::json(call.app.context().product_config.identifier);
}

CommandResult shell_version(const CommandCall& call) {
  return nlohmann::json(call.app.context().product_config.version);
}

// No installer bundle on this platform: the program runs as built.
CommandResult bundle_type(const CommandCall&) { return nlohmann::json(nullptr); }

CommandResult supports_multiple_windows(const CommandCall&) { return nlohmann::json(true); }

ArgResult<std::string> app_event(const nlohmann::json& args) {
  auto event = text_arg(args, "event");
  if (!event || !is_valid_event_name(*event)) return base::fail("\"event\" must be an event name");
  return "app://" + *event;
}

CommandResult register_listener(const CommandCall& call) {
  auto event = app_event(call.args);
  if (!event) return base::fail(event.error());
  return listen_for_page(call, *event, "handler");
}

CommandResult remove_listener(const CommandCall& call) {
  auto event = app_event(call.args);
  if (!event) return base::fail(event.error());
  return unlisten_for_page(call, "id");
}

const CommandEntry kCommands[] = {
    {"bundle_type", {}, bundle_type},
    {"identifier", {}, identifier},
    {"name", {}, package_name},
    {"register_listener", {"event", "handler"}, register_listener},
    {"remove_listener", {"event", "id"}, remove_listener},
    {shell_version_command_name, {}, shell_version},
    {"supports_multiple_windows", {}, supports_multiple_windows},
    {"version", {}, package_version},
};

}  // namespace

std::span<const CommandEntry> AppInfoFacility::commands() const { return kCommands; }

}  // namespace shell
