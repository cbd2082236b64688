/*
 * Decides page calls by origin, label and scope. check_command looks for a denial first, then
 * gathers the allowed entries whose labels and origin fit; check_open_url takes those entries and
 * reads the opener's scopes through them. Without a matching grant the answer is a refusal.
 * Passing entries are pointers into the list, so the list must outlive them unchanged.
 */
#include "shell/acl/acl_check.h"

#include <variant>

#include "shell/local_assets.h"
#include "web/glob.h"

namespace shell {
namespace {

bool origin_accepts(const GrantOrigin& origin, bool local_call, const web::Url& page_url) {
  // Local and remote grants do not stand in for each other: a local page needs a LocalOrigin
  // entry, even if a remote pattern would match its URL.
  if (local_call) return std::holds_alternative<LocalOrigin>(origin);
  const auto* remote = std::get_if<RemoteOrigin>(&origin);
  if (remote == nullptr) return false;
  if (const std::optional<OriginOnly>& only = remote->origin_only) {
    return page_url.scheme() == only->scheme && page_url.hostname_view() == only->host &&
           (only->any_port || page_url.port_number() == only->port);
  }
  return remote->url_pattern.test(page_url);
}

// An empty list matches nothing, so an entry without any labels lets no call through.
bool any_label_matches(const std::vector<LabelPattern>& patterns, std::string_view label) {
  for (const LabelPattern& pattern : patterns) {
    if (pattern.matches(label)) return true;
  }
  return false;
}

bool scope_value_matches(const nlohmann::json& value, std::string_view url, std::optional<std::string_view> application) {
  // A value that is not an object with a string "url" matches nothing.
  if (!value.is_object()) return false;
  auto pattern = value.find("url");
  if (pattern == value.end() || !pattern->is_string()) return false;
  if (!web::glob_match(pattern->get_ref<const std::string&>(), url)) return false;
  auto app = value.find("app");
  if (app == value.end()) return !application.has_value();
  // The application is compared as exact text, not as a glob.
  return app->is_string() && application.has_value() && *application == app->get_ref<const std::string&>();
}

// The command's own scopes first, then the facility's global scope.
std::vector<const ScopeLists*> opener_scopes(const AccessControlList& acl, const PassingEntries& passed) {
  std::vector<const ScopeLists*> scopes;
  for (const GrantEntry* entry : passed) {
    // Entries without a scope id add nothing, nor does an id that command_scopes lacks.
    if (!entry->scope_id) continue;
    auto scope = acl.command_scopes.find(*entry->scope_id);
    if (scope != acl.command_scopes.end()) scopes.push_back(&scope->second);
  }
  auto global = acl.global_scopes.find("opener");
  if (global != acl.global_scopes.end()) scopes.push_back(&global->second);
  return scopes;
}

}  // namespace

std::string command_refusal(std::string_view key) {
  std::string text = "Command ";
  text += key;
  text += " not allowed by ACL";
  return text;
}

bool is_local_page(const web::Url& page_url, std::string_view local_scheme) {
  return page_url.scheme() == local_scheme && page_url.hostname_view() == local_host;
}

base::Result<PassingEntries, std::string> check_command(const AccessControlList& acl, std::string_view key,
                                                        std::string_view webview_label, std::string_view window_label,
                                                        const web::Url& page_url, std::string_view local_scheme) {
  const bool local_call = is_local_page(page_url, local_scheme);

  // A denial is judged by origin alone: no label can lift it.
  if (auto denied = acl.denied.find(key); denied != acl.denied.end()) {
    for (const GrantEntry& entry : denied->second) {
      if (origin_accepts(entry.origin, local_call, page_url)) return base::fail(command_refusal(key));
    }
  }

  auto allowed = acl.allowed.find(key);
  if (allowed == acl.allowed.end()) return base::fail(command_refusal(key));

  PassingEntries passed;
  for (const GrantEntry& entry : allowed->second) {
    // Labels first: compiled, they cost a comparison, where a URL pattern test does not.
    const bool labels_match =
        any_label_matches(entry.webview_labels, webview_label) || any_label_matches(entry.window_labels, window_label);
    // One matching label is enough: a window label admits every web view in that window.
    if (labels_match && origin_accepts(entry.origin, local_call, page_url)) passed.push_back(&entry);
  }
  if (passed.empty()) return base::fail(command_refusal(key));
  return passed;
}

base::Result<void, std::string> check_open_url(const AccessControlList& acl, const PassingEntries& passed,
                                               std::string_view url, std::optional<std::string_view> application) {
  const std::vector<const ScopeLists*> scopes = opener_scopes(acl, passed);
  bool denied = false;
  bool permitted = false;
  // All scopes are read before deciding, so a denial in one beats a permission in another,
  // whatever their order.
  for (const ScopeLists* scope : scopes) {
    for (const nlohmann::json& value : scope->deny) denied = denied || scope_value_matches(value, url, application);
    for (const nlohmann::json& value : scope->allow) {
      permitted = permitted || scope_value_matches(value, url, application);
    }
  }
  // Having no denial is not enough: with no scopes at all, permitted stays false and the URL is
  // refused.
  if (!denied && permitted) return {};

  std::string text = "Not allowed to open url ";
  text += url;
  if (application) {
    text += " with ";
    text += *application;
  }
  return base::fail(std::move(text));
}

}  // namespace shell
