#include "shell/facilities/notification.h"

#include "shell/app.h"

namespace shell {
namespace {

std::string text_of(const nlohmann::json& o, const char* key) {
  if (!o.is_object() || !o.contains(key)) return "";
  const nlohmann::json& v = o[key];
  return v.is_string() ? v.get<std::string>() : v.is_null() ? "" : v.dump();
}

}  // namespace

CommandResult NotificationFacility::handle_command(const CommandCall& call) {
  if (call.command == "notify" || call.command == "show") {
    // The page functions send {"options": {...}}; the page object's notify sends the
    // fields themselves.
    const nlohmann::json& options =
        call.args.contains("options") && call.args["options"].is_object() ? call.args["options"] : call.args;
    const std::string title = text_of(options, "title");
    if (title.empty()) return base::fail("a notification needs a title");
    if (auto shown = call.app.backend().send_notification(title, text_of(options, "body")); !shown)
      return base::fail(shown.error());
    return nlohmann::json(nullptr);
  }
  if (call.command == "is_permission_granted") return nlohmann::json(true);
  if (call.command == "request_permission" || call.command == "permission_state") return nlohmann::json("granted");
  if (call.command == "check_permissions") return nlohmann::json{{"display", "granted"}};
  if (call.command == "get_active" || call.command == "get_pending" || call.command == "list_channels")
    return nlohmann::json::array();
  return base::fail("the desktop's notification service does not offer \"" + std::string(call.command) + "\" here");
}

}  // namespace shell
