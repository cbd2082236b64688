/*
 * Turns one page message into one facility command and the command's outcome into JSON text. The
 * body is parsed under a depth limit; dispatch then checks the call's shape, the bridge key, the
 * access-control list and the facility's presence, and hands the call over only when all of them
 * pass. A refusal at any step travels back as a plain text and is wrapped in JSON at the end.
 */
#include "shell/bridge.h"

#include "shell/acl/acl_check.h"
#include "shell/app.h"
#include "shell/json_depth.h"

namespace shell {
namespace {

std::string refused(const std::string& text) { return nlohmann::json{{"error", text}}.dump(); }

CommandResult dispatch(App& app, const PageMessage& message, const nlohmann::json& call) {
  if (!call.is_object() || !call.contains("cmd") || !call["cmd"].is_string())
    return base::fail(std::string("a page command needs a \"cmd\" text"));
  const std::string key = call["cmd"].get<std::string>();
  // Only the page API of the main frame knows this web view's key; a message from a
  // sub-frame cannot borrow the grants that the main frame's address earns.
  if (!call.contains("key") || !call["key"].is_string() || call["key"].get<std::string>() != message.expected_key)
    return base::fail("Command " + key + " not allowed by ACL");
  static const nlohmann::json no_args = nlohmann::json::object();
  const nlohmann::json& args = call.contains("args") ? call["args"] : no_args;
  if (!args.is_object()) return base::fail("the arguments of " + key + " must be an object");

  auto labels = app.labels_of(message.webview);
  auto page = web::parse_url(message.page_url);
  if (!labels || !page) return base::fail("Command " + key + " not allowed by ACL");
  auto passed = check_command(app.context().access_control, key, labels->webview, labels->window, *page);
  if (!passed) return base::fail(passed.error());

  // "plugin:<facility>|<command>"
  const size_t bar = key.find('|');
  if (!key.starts_with("plugin:") || bar == std::string::npos)
    return base::fail("Command " + key + " not allowed by ACL");
  // 7 is the length of "plugin:". In "plugin:app|version" the bar is at 10, so the facility is
  // "app" (3 characters) and the command is "version".
  const std::string facility_name = key.substr(7, bar - 7);
  Facility* facility = app.facility(facility_name);
  if (!facility) return base::fail("the \"" + facility_name + "\" facility is not available in this program");
  // The command view points into key, a local of this function, so a handler must copy what it
  // keeps after returning.
  return facility->handle_command(
      CommandCall{app, std::string_view(key).substr(bar + 1), args, message.webview, labels->webview, passed.value()});
}

}  // namespace

std::string answer_page_message(App& app, const PageMessage& message) {
  const nlohmann::json call = parse_outside_json(message.body);
  if (call.is_discarded())
    return refused("a page command must be JSON, nested at most " + std::to_string(max_json_depth) + " levels deep");
  auto result = dispatch(app, message, call);
  if (!result) return refused(result.error());
  // By default dump throws on invalid UTF-8; with this handler such bytes in a result become
  // replacement characters.
  return nlohmann::json{{"ok", std::move(result).value()}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace shell
