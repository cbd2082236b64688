/*
 * Turns the embedded capability text into the access-control list for page commands. The JSON is
 * parsed strictly into a Capability, its permission references are expanded through the
 * catalogue's nested sets into single permissions, and these are counted per command key. Each
 * counted reference then yields one entry per origin, while scopes are gathered per facility.
 * Errors travel upwards as texts, and the first one ends the work, so no partial list is returned.
 */
#include "context/grants.h"

#include <algorithm>
#include <map>
#include <span>

#include <nlohmann/json.hpp>

#include "build_settings.h"

// The capability file of window "main", embedded at build time.
extern const std::span<const std::uint8_t> ordano_main_capability;

namespace ordano {
namespace {

using nlohmann::json;

// The search resumes behind the inserted value, so a value that contains the placeholder is not
// expanded again. The placeholder must not be empty: an empty one would be found again at every
// step and the loop would not end.
std::string replace_all(std::string text, std::string_view placeholder, std::string_view value) {
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

// An absent member counts as an empty list, but a member of the wrong type, or one non-text item,
// is an error.
base::Result<std::vector<std::string>, std::string> string_list(const json& capability, const char* member) {
  auto found = capability.find(member);
  if (found == capability.end()) return std::vector<std::string>{};
  if (!found->is_array()) return base::fail(std::string("capability: \"") + member + "\" is not a list");
  std::vector<std::string> texts;
  for (const json& item : *found) {
    if (!item.is_string()) return base::fail(std::string("capability: \"") + member + "\" holds a non-text value");
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

// ---- Reading permission references ----------------------------------------------------

struct GrantedPermission {
  // The full facility name, such as "core:window"; plugin_name shortens it only when keys are
  // made.
  std::string facility;
  // Points into the catalogue, which must outlive this record and stay unchanged meanwhile.
  const shell::Permission* permission;
};

// Sets of our catalogue nest two deep ("core:default" -> "core:window:default"); anything far
// deeper is a cycle.
constexpr int max_set_depth = 8;

// Declared ahead because expand_set and expand_reference call each other.
base::Result<void, std::string> expand_reference(const shell::PermissionCatalogue& catalogue,
                                                 const std::string& facility, const std::string& id, int depth,
                                                 std::vector<GrantedPermission>& out);

// Appends the permissions of a set to out in member order. Nothing is deduplicated: a permission
// reached by two paths is added twice and later counts twice. On an error, out keeps what was
// added before it, so the caller must discard it.
base::Result<void, std::string> expand_set(const shell::PermissionCatalogue& catalogue, const std::string& facility,
                                           const shell::PermissionSet& set, int depth,
                                           std::vector<GrantedPermission>& out) {
  for (const std::string& member : set.members) {
    // Permission ids hold no ":"; a member with one refers to another facility.
    size_t colon = member.rfind(':');
    // The split is at the last ":" because facility names may hold one themselves:
    // "core:window:default" becomes facility "core:window" and id "default". A member without ":"
    // stays in the current facility.
    auto expanded = colon == std::string::npos
                        ? expand_reference(catalogue, facility, member, depth + 1, out)
                        : expand_reference(catalogue, member.substr(0, colon), member.substr(colon + 1), depth + 1, out);
    if (!expanded) return expanded;
  }
  return {};
}

base::Result<void, std::string> expand_reference(const shell::PermissionCatalogue& catalogue,
                                                 const std::string& facility, const std::string& id, int depth,
                                                 std::vector<GrantedPermission>& out) {
  const std::string name = facility + ":" + id;
  // A reference from the capability starts at depth 0 and each set member goes one deeper, so
  // depth 8 still passes and 9 fails. This is what ends a cycle of sets, with an error instead of
  // endless recursion.
  if (depth > max_set_depth) return base::fail("permission sets nest too deeply at " + name);
  auto entry = catalogue.find(facility);
  if (entry == catalogue.end()) return base::fail("unknown permission " + name + ": no such facility");
  // "default" is reserved for the facility's default set and is settled before the maps are
  // searched, so a permission or set stored under that id would not be found.
  if (id == "default") {
    if (!entry->second.default_set) return base::fail("unknown permission " + name + ": no default set");
    return expand_set(catalogue, facility, *entry->second.default_set, depth, out);
  }
  // Single permissions are looked up before sets, so a permission wins over a set with the same
  // id.
  if (auto permission = entry->second.permissions.find(id); permission != entry->second.permissions.end()) {
    out.push_back({facility, &permission->second});
    return {};
  }
  if (auto set = entry->second.sets.find(id); set != entry->second.sets.end()) {
    return expand_set(catalogue, facility, set->second, depth, out);
  }
  return base::fail("unknown permission " + name);
}

// Pages call the commands of "core:window" as "plugin:window|...", and its scopes are
// looked up as "window".
std::string_view plugin_name(std::string_view facility) {
  constexpr std::string_view core_prefix = "core:";
  if (facility.starts_with(core_prefix)) facility.remove_prefix(core_prefix.size());
  return facility;
}

// Facility "core:window" with command "show" gives "plugin:window|show"; "deep-link" has no prefix
// to drop and gives "plugin:deep-link|show".
std::string command_key(std::string_view facility, std::string_view command) {
  std::string key = "plugin:";
  key += plugin_name(facility);
  key += '|';
  key += command;
  return key;
}

// ---- Making entries -------------------------------------------------------------------

std::vector<shell::LabelPattern> compile_labels(const std::vector<std::string>& globs) {
  return std::vector<shell::LabelPattern>(globs.begin(), globs.end());
}

// One origin's entries for a command, made afresh each time so that no compiled pattern is
// shared between entries.
base::Result<std::vector<shell::GrantEntry>, std::string> entries_for(const Capability& capability) {
  std::vector<shell::GrantEntry> entries;
  // The local entry goes first, ahead of the remote ones. A capability that is neither local nor
  // has remote patterns gives an empty list, which is not an error.
  if (capability.local) {
    entries.push_back(
        {shell::LocalOrigin{}, compile_labels(capability.windows), compile_labels(capability.webviews), {}});
  }
  for (const std::string& source : capability.remote) {
    auto pattern = compile_remote_pattern(source);
    if (!pattern) return base::fail(std::move(pattern).error());
    // Keeps the source text beside the compiled pattern.
    entries.push_back({shell::RemoteOrigin{std::move(pattern).value(), source},
                       compile_labels(capability.windows),
                       compile_labels(capability.webviews),
                       {}});
  }
  return entries;
}

// Each key gets the origin entries once per permission that names the command.
base::Result<std::map<std::string, std::vector<shell::GrantEntry>, std::less<>>, std::string> entries_by_key(
    const Capability& capability, const std::map<std::string, int>& references) {
  std::map<std::string, std::vector<shell::GrantEntry>, std::less<>> by_key;
  for (const auto& [key, count] : references) {
    // Creates the key even if the capability has no origins; the command is then present with an
    // empty list.
    std::vector<shell::GrantEntry>& list = by_key[key];
    // With a local origin, one remote origin and a count of 2, the list reads local, remote,
    // local, remote. The remote patterns are compiled again on each round.
    for (int i = 0; i < count; ++i) {
      auto entries = entries_for(capability);
      if (!entries) return base::fail(std::move(entries).error());
      for (shell::GrantEntry& entry : entries.value()) list.push_back(std::move(entry));
    }
  }
  return by_key;
}

}  // namespace

base::Result<Capability, std::string> parse_capability(std::string_view json_text, const HostNames& hosts) {
  // With exceptions switched off, nlohmann returns a discarded value for malformed text, which
  // must be tested before any other use.
  const json document = json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return base::fail("capability: not valid JSON");
  if (!document.is_object()) return base::fail("capability: not a JSON object");
  for (const auto& [member, value] : document.items()) {
    static constexpr std::string_view known[] = {"identifier", "description", "windows",    "webviews",
                                                 "local",      "remote",      "permissions"};
    // A misspelt member such as "window" is refused; ignoring it would silently leave the real
    // list empty.
    if (std::find(std::begin(known), std::end(known), member) == std::end(known)) {
      return base::fail("capability: unknown member \"" + member + "\"");
    }
  }

  Capability capability;
  auto identifier = document.find("identifier");
  if (identifier == document.end() || !identifier->is_string()) {
    return base::fail("capability: \"identifier\" must be a text");
  }
  capability.identifier = identifier->get<std::string>();
  auto local = document.find("local");
  // When the member is absent, the field keeps its default of false, so local pages are granted
  // only by an explicit true.
  if (local != document.end()) {
    if (!local->is_boolean()) return base::fail("capability: \"local\" must be true or false");
    capability.local = local->get<bool>();
  }

  auto windows = string_list(document, "windows");
  auto webviews = string_list(document, "webviews");
  auto remote = string_list(document, "remote");
  auto permissions = string_list(document, "permissions");
  // All four lists are read before any is checked, so if several are wrong the error reported is
  // the first in this order. The value() calls below rely on this check having passed.
  for (const auto* list : {&windows, &webviews, &remote, &permissions}) {
    if (!*list) return base::fail(list->error());
  }
  capability.windows = std::move(windows).value();
  capability.webviews = std::move(webviews).value();
  capability.permissions = std::move(permissions).value();
  // Only the remote patterns have placeholders filled in; labels and permissions are taken
  // literally. The web host goes in first and the API host is then replaced in that result, so the
  // order would matter if the web host's text held "{api_host}".
  for (std::string& source : remote.value()) {
    source = replace_all(std::move(source), "{web_host}", hosts.web_host);
    capability.remote.push_back(replace_all(std::move(source), "{api_host}", hosts.api_host));
  }
  return capability;
}

// Works in three steps: split the text into components, fill in the grants' defaults, compile.
// Both failures quote the source text, so the faulty entry can be found in the capability.
base::Result<web::UrlPattern, std::string> compile_remote_pattern(std::string_view source) {
  auto parsed = web::parse_constructor_string(source);
  if (!parsed) return base::fail("URL pattern \"" + std::string(source) + "\": " + parsed.error());
  web::UrlPatternInit init = std::move(parsed).value();

  // Parsing a URL drops a default port written in it, so "" admits exactly the default port.
  if (init.hostname && !init.port) init.port = "";
  // An absent or empty query or hash would otherwise narrow the grant to what the pattern compiler
  // makes of it, so both are widened to "*" here.
  for (auto* component : {&init.search, &init.hash}) {
    if (!*component || (*component)->empty()) *component = "*";
  }
  // A lone "/" is widened too, so a pattern that names just a host covers all its paths. A longer
  // path such as "/app" is kept as written and restricts the grant.
  if (!init.pathname || init.pathname->empty() || *init.pathname == "/") init.pathname = "*";
  // Components the text leaves out (user name, password) stay absent and compile as "*".

  auto pattern = web::compile_url_pattern(init);
  if (!pattern) return base::fail("URL pattern \"" + std::string(source) + "\": " + pattern.error());
  return pattern;
}

base::Result<shell::AccessControlList, std::string> resolve_access_control(const Capability& capability,
                                                                           const shell::PermissionCatalogue& catalogue) {
  std::vector<GrantedPermission> granted;
  for (const std::string& reference : capability.permissions) {
    // Splits at the last ":" as expand_set does, but here a reference without one is an error,
    // since there is no current facility to fall back on.
    size_t colon = reference.rfind(':');
    if (colon == std::string::npos) return base::fail("capability: permission \"" + reference + "\" names no facility");
    auto expanded = expand_reference(catalogue, reference.substr(0, colon), reference.substr(colon + 1), 0, granted);
    if (!expanded) return base::fail(expanded.error());
  }

  // Counts how many granted permissions name each command, separately for allowing and denying. If
  // two permissions allow the same command its count is 2, and entries_by_key adds its origin
  // entries twice.
  std::map<std::string, int> allow_references;
  std::map<std::string, int> deny_references;
  shell::AccessControlList acl;
  std::map<std::string, shell::ScopeLists> scopes;
  for (const auto& [facility, permission] : granted) {
    for (const std::string& command : permission->allowed_commands) ++allow_references[command_key(facility, command)];
    for (const std::string& command : permission->denied_commands) ++deny_references[command_key(facility, command)];
    // Skips permissions without a scope, so that a facility gets a scope record only when one of
    // its permissions carries one.
    if (!permission->allowed_scope && !permission->denied_scope) continue;
    // Keyed by the short plugin name, so "core:window" is stored as "window". Scopes of several
    // permissions of one facility are appended to the same lists in grant order.
    shell::ScopeLists& scope = scopes[std::string(plugin_name(facility))];
    if (permission->allowed_scope)
      scope.allow.insert(scope.allow.end(), permission->allowed_scope->begin(), permission->allowed_scope->end());
    if (permission->denied_scope)
      scope.deny.insert(scope.deny.end(), permission->denied_scope->begin(), permission->denied_scope->end());
  }

  // Allowed and denied commands get entries for the same origins and labels, as both are made from
  // the one capability. A key may appear in both maps; nothing is cancelled out here.
  auto allowed = entries_by_key(capability, allow_references);
  if (!allowed) return base::fail(std::move(allowed).error());
  auto denied = entries_by_key(capability, deny_references);
  if (!denied) return base::fail(std::move(denied).error());
  acl.allowed = std::move(allowed).value();
  acl.denied = std::move(denied).value();
  // The keys are unique because they come from a map, so no scope is lost by emplace keeping an
  // existing entry.
  for (auto& [facility, scope] : scopes) acl.global_scopes.emplace(facility, std::move(scope));
  return acl;
}

base::Result<shell::AccessControlList, std::string> build_access_control(const shell::PermissionCatalogue& catalogue) {
  // Views the embedded bytes as text without copying them; the length comes from the span, so no
  // terminating zero is needed.
  const std::string_view text(reinterpret_cast<const char*>(ordano_main_capability.data()),
                              ordano_main_capability.size());
  // The host names are passed as views and copied into the remote patterns during the call, so the
  // Capability keeps no reference to them.
  auto capability = parse_capability(text, {build_settings::WEB_HOST, build_settings::API_HOST});
  if (!capability) return base::fail(std::move(capability).error());
  return resolve_access_control(capability.value(), catalogue);
}

}  // namespace ordano
