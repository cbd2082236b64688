// Page arguments:
//
//   command   arguments                   result
//   listen    {event, target?, handler}   the listener's id; the page API sends `target`,
//                                         which is taken and not read
//   unlisten  {event, eventId}            null
//   emit      {event, payload?}           null; to every listener
//   emit_to   {event, target, payload?}   null; `target` is a label, {"kind": "Any"} or
//                                         {"kind": ..., "label": ...}
#include "shell/facilities/event_commands.h"

#include "shell/app.h"
#include "shell/facilities/command_args.h"

namespace shell {
namespace {

ArgResult<std::string> event_name(const nlohmann::json& args) {
  auto name = text_arg(args, "event");
  if (name && !is_valid_event_name(*name))
    return base::fail("\"" + *name + "\" is not an event name: letters, digits, \"-\", \"/\", \":\" and \"_\" only");
  return name;
}

const nlohmann::json& payload_of(const nlohmann::json& args) {
  static const nlohmann::json none;
  const auto found = args.find("payload");
  return found == args.end() ? none : *found;
}

CommandResult listen(const CommandCall& call) {
  auto name = event_name(call.args);
  if (!name) return base::fail(name.error());
  return listen_for_page(call, *name, "handler");
}

CommandResult unlisten(const CommandCall& call) {
  auto name = event_name(call.args);
  if (!name) return base::fail(name.error());
  return unlisten_for_page(call, "eventId");
}

CommandResult emit(const CommandCall& call) {
  auto name = event_name(call.args);
  if (!name) return base::fail(name.error());
  return done(call.app.emit_value(*name, payload_of(call.args)));
}

CommandResult emit_to(const CommandCall& call) {
  auto name = event_name(call.args);
  if (!name) return base::fail(name.error());
  const nlohmann::json& target = call.args.contains("target") ? call.args["target"] : nlohmann::json();
  if (target.is_string()) return done(call.app.emit_value_to(target.get<std::string>(), *name, payload_of(call.args)));
  if (target.is_object() && target.value("kind", "") == "Any")
    return done(call.app.emit_value(*name, payload_of(call.args)));
  if (target.is_object() && target.contains("label") && target["label"].is_string())
    return done(call.app.emit_value_to(target["label"].get<std::string>(), *name, payload_of(call.args)));
  return base::fail("\"target\" must be a label or {\"kind\": ..., \"label\": ...}");
}

const CommandEntry kCommands[] = {
    {"emit", {"event", "payload"}, emit},
    {"emit_to", {"event", "target", "payload"}, emit_to},
    {"listen", {"event", "target", "handler"}, listen},
    {"unlisten", {"event", "eventId"}, unlisten},
};

}  // namespace

CommandResult listen_for_page(const CommandCall& call, const std::string& event, const char* handler_field) {
  auto handler = number_id_arg(call.args, handler_field, "callback number");
  if (!handler) return base::fail(handler.error());
  return nlohmann::json(call.app.listen_in_page(call.webview, event, *handler));
}

CommandResult unlisten_for_page(const CommandCall& call, const char* id_field) {
  auto id = number_id_arg(call.args, id_field, "listener number");
  if (!id) return base::fail(id.error());
  call.app.unlisten_in_page(call.webview, *id);
  return nlohmann::json(nullptr);
}

std::span<const CommandEntry> EventFacility::commands() const { return kCommands; }

}  // namespace shell
