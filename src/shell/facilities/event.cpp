#include "shell/facilities/event.h"

#include "shell/app.h"

namespace shell {
namespace {

base::Result<std::string, std::string> event_name(const nlohmann::json& args) {
  if (!args.contains("event") || !args["event"].is_string()) return base::fail("\"event\" must be a text");
  std::string name = args["event"].get<std::string>();
  if (!is_valid_event_name(name))
    return base::fail("\"" + name + "\" is not an event name: letters, digits, \"-\", \"/\", \":\" and \"_\" only");
  return name;
}

const nlohmann::json& payload_of(const nlohmann::json& args) {
  static const nlohmann::json none;
  const auto found = args.find("payload");
  return found == args.end() ? none : *found;
}

CommandResult sent(Result<void> result) {
  if (!result) return base::fail(result.error());
  return nlohmann::json(nullptr);
}

}  // namespace

CommandResult EventFacility::handle_command(const CommandCall& call) {
  auto name = event_name(call.args);
  if (!name) return base::fail(name.error());
  if (call.command == "listen") {
    if (!call.args.contains("handler") || !call.args["handler"].is_number_unsigned())
      return base::fail("\"handler\" must be a callback number");
    return nlohmann::json(call.app.listen_in_page(call.webview, *name, call.args["handler"].get<std::uint64_t>()));
  }
  if (call.command == "unlisten") {
    if (!call.args.contains("eventId") || !call.args["eventId"].is_number_unsigned())
      return base::fail("\"eventId\" must be a listener number");
    call.app.unlisten_in_page(call.webview, call.args["eventId"].get<ListenerId>());
    return nlohmann::json(nullptr);
  }
  if (call.command == "emit") return sent(call.app.emit_value(*name, payload_of(call.args)));
  if (call.command == "emit_to") {
    const nlohmann::json& target = call.args.contains("target") ? call.args["target"] : nlohmann::json();
    if (target.is_string()) return sent(call.app.emit_value_to(target.get<std::string>(), *name, payload_of(call.args)));
    if (target.is_object() && target.value("kind", "") == "Any") return sent(call.app.emit_value(*name, payload_of(call.args)));
    if (target.is_object() && target.contains("label") && target["label"].is_string())
      return sent(call.app.emit_value_to(target["label"].get<std::string>(), *name, payload_of(call.args)));
    return base::fail("\"target\" must be a label or {\"kind\": ..., \"label\": ...}");
  }
  return Facility::handle_command(call);
}

}  // namespace shell
