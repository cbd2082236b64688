#include "shell/bridge.h"

#include "shell/acl/acl_check.h"
#include "shell/app.h"
#include "shell/json_depth.h"
#include "shell/json_text.h"

namespace shell {
namespace {

std::string refused(const std::string& text) { return json_text(nlohmann::json{{"error", text}}); }

bool same_text(std::string_view a, std::string_view b) {
  // Compared in full whatever differs first, so the time taken tells nothing about the key.
  if (a.size() != b.size()) return false;
  unsigned char differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  return differ == 0;
}

}  // namespace

std::string answer_page_message(App& app, const PageMessage& message) {
  const std::string& key = message.command;
  if (key.empty() || key.size() > max_command_key_length || key.find('\0') != std::string::npos)
    return refused("a page command needs a \"cmd\" text of 1 to " + std::to_string(max_command_key_length) +
                   " characters");
  // Only the main frame's current document holds this key; a message of any other document,
  // or one that a document kept from an earlier one, cannot borrow the grants.
  if (message.expected_key.empty() || !same_text(message.key, message.expected_key))
    return refused(command_refusal(key));
  auto labels = app.labels_of(message.webview);
  auto page = web::parse_url(message.page_url);
  if (!labels || !page) return refused(command_refusal(key));
  const AccessControlList& acl = app.context().access_control;
  const std::string& local_scheme = app.context().product_config.shell_names.local_scheme;
  // The document that holds the key is judged too, when it is not the page's current one.
  if (message.document_url != message.page_url) {
    auto document = web::parse_url(message.document_url);
    if (!document || !check_command(acl, key, labels->webview, labels->window, *document, local_scheme))
      return refused(command_refusal(key));
  }
  auto passed = check_command(acl, key, labels->webview, labels->window, *page, local_scheme);
  if (!passed) return refused(passed.error());

  // "plugin:<facility>|<command>"
  const size_t bar = key.find('|');
  if (!key.starts_with("plugin:") || bar == std::string::npos) return refused(command_refusal(key));

  std::string text = message.read_args ? message.read_args() : std::string();
  if (text.size() > max_page_message_bytes)
    return refused("the arguments of " + key + " are " + std::to_string(text.size()) + " bytes; at most " +
                   std::to_string(max_page_message_bytes) + " are taken");
  auto args = parse_outside_json_text_or_why(text);
  if (!args) return refused("the arguments of " + key + " are not JSON: " + args.error());
  if (!args->is_object()) return refused("the arguments of " + key + " must be an object");

  const std::string facility_name = key.substr(7, bar - 7);
  Facility* facility = app.facility(facility_name);
  if (!facility) return refused(facility_not_available(facility_name));
  auto result = facility->handle_command(
      CommandCall{app, std::string_view(key).substr(bar + 1), *args, message.webview, labels->webview, passed.value()});
  if (!result) return refused(result.error());
  std::string answer = "{\"ok\":";
  append_json_text(answer, result.value());
  answer.push_back('}');
  return answer;
}

}  // namespace shell
