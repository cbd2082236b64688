// Page arguments:
//
//   command                           arguments              result
//   notify, show                      {options} or           null once the desktop has it;
//                                     {title, body?}         a title is needed
//   is_permission_granted             {}                     true
//   request_permission,
//   permission_state                  {}                     "granted"
//   check_permissions                 {}                     {"display": "granted"}
//   get_active, get_pending,
//   list_channels                     {}                     []
//   batch, cancel, create_channel, delete_channel, register_action_types, register_listener,
//   remove_active, remove_listener    anything               always an error: the desktop's
//                                                            service offers none of these
#include "shell/facilities/notification.h"

#include "shell/app.h"
#include "shell/facilities/command_args.h"

namespace shell {
namespace {

// A missing key, a null or a value that is no object gives an empty text. Other values that are
// not texts come back as their JSON, so a title of 5 reads as "5".
std::string text_of(const nlohmann::json& o, const char* key) {
  if (!o.is_object() || !o.contains(key)) return "";
  const nlohmann::json& v = o[key];
  return v.is_string() ? v.get<std::string>() : v.is_null() ? "" : v.dump();
}

CommandResult notify(const CommandCall& call) {
  // The page functions send {"options": {...}}; the page object's notify sends the fields
  // themselves. Whatever else the options hold (icons, sounds, tags) is the page's own
  // object, passed as a web page would pass it, and this desktop reads only the texts.
  const nlohmann::json& options =
      call.args.contains("options") && call.args["options"].is_object() ? call.args["options"] : call.args;
  const std::string title = text_of(options, "title");
  if (title.empty()) return base::fail("a notification needs a title");
  return done(call.app.backend().send_notification(title, text_of(options, "body")));
}

CommandResult granted(const CommandCall&) { return nlohmann::json(true); }
CommandResult permission(const CommandCall&) { return nlohmann::json("granted"); }
CommandResult permissions(const CommandCall&) { return nlohmann::json{{"display", "granted"}}; }
CommandResult none_listed(const CommandCall&) { return nlohmann::json::array(); }

CommandResult not_offered(const CommandCall& call) {
  return base::fail("the desktop's notification service does not offer \"" + std::string(call.command) + "\" here");
}

const std::vector<std::string_view> kNotifyArgs{"options", "title", "body"};

const CommandEntry kCommands[] = {
    {"batch", {}, not_offered, true},
    {"cancel", {}, not_offered, true},
    {"check_permissions", {}, permissions},
    {"create_channel", {}, not_offered, true},
    {"delete_channel", {}, not_offered, true},
    {"get_active", {}, none_listed},
    {"get_pending", {}, none_listed},
    {"is_permission_granted", {}, granted},
    {"list_channels", {}, none_listed},
    {"notify", kNotifyArgs, notify},
    {"permission_state", {}, permission},
    {"register_action_types", {}, not_offered, true},
    {"register_listener", {}, not_offered, true},
    {"remove_active", {}, not_offered, true},
    {"remove_listener", {}, not_offered, true},
    {"request_permission", {}, permission},
    {"show", kNotifyArgs, notify},
};

}  // namespace

std::span<const CommandEntry> NotificationFacility::commands() const { return kCommands; }

}  // namespace shell
