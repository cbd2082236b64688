/*
 * Checks the access control list that results from resolving the program's capability against the
 * permission catalogue, and the parser that reads a capability from JSON. The first tests share
 * one catalogue and one list, built on first use, and compare them with a hand-written table of
 * commands, origins and scopes. Later tests resolve small capabilities made by
 * local_main_capability(), so that one reference or pattern at a time decides the result. Failures
 * are expected as error values whose text names the offending input.
 */
#include "context/grants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "build_settings.h"
#include "context/application_context.h"
#include "context/permission_tables.h"

namespace {

const shell::PermissionCatalogue& catalogue() {
  static const shell::PermissionCatalogue c = ordano::build_permission_catalogue();
  return c;
}

// Built once, on the first call, and shared by the tests that read it. A build error is recorded
// in whichever test calls first, and an empty list is returned, so the later comparisons fail on
// missing keys instead of reading a value that does not exist. ADD_FAILURE is used because the
// fatal assertions cannot appear in a lambda that returns a value.
const shell::AccessControlList& acl() {
  static const shell::AccessControlList list = [] {
    auto built = ordano::build_access_control(catalogue());
    if (!built) ADD_FAILURE() << built.error();
    return built ? std::move(built).value() : shell::AccessControlList{};
  }();
  return list;
}

// The commands pages of window "main" may call, by facility.
const std::vector<std::pair<std::string, std::vector<std::string>>>& granted_commands() {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
        "version", std::string(ordano::shell_version_command)}},
      {"deep-link", {"get_current"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"notification",
       {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active", "get_pending",
        "is_permission_granted", "list_channels", "notify", "permission_state", "register_action_types",
        "register_listener", "remove_active", "remove_listener", "request_permission", "show"}},
      {"opener", {"open_url", "reveal_item_in_dir"}},
      {"path",
       {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory",
        "resolve_external_bin"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_templated",
        "set_icon_with_as_template", "set_menu", "set_native_icon", "set_show_menu_on_left_click",
        "set_show_menu_on_right_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible", "show_menu"}},
      {"webview",
       {"create_webview_window", "get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {"activity_name",
        "available_monitors",
        "current_monitor",
        "cursor_position",
        "get_all_windows",
        "inner_position",
        "inner_size",
        "internal_toggle_maximize",
        "is_always_on_top",
        "is_closable",
        "is_decorated",
        "is_enabled",
        "is_focused",
        "is_fullscreen",
        "is_maximizable",
        "is_maximized",
        "is_minimizable",
        "is_minimized",
        "is_resizable",
        "is_visible",
        "monitor_from_point",
        "outer_position",
        "outer_size",
        "primary_monitor",
        "scale_factor",
        "scene_identifier",
        "set_focus",
        "set_title",
        "show",
        "theme",
        "title",
        "unminimize"}},
  };
  return table;
}

// These keys carry two groups of five origin entries instead of one, so their lists have ten
// entries. A key that gains or loses its second group must be moved in or out of this set, and the
// totals of 650 and 520 below change with it.
const std::set<std::string> doubled_keys = {"plugin:event|emit",
                                            "plugin:event|emit_to",
                                            "plugin:event|listen",
                                            "plugin:event|unlisten",
                                            "plugin:notification|is_permission_granted",
                                            "plugin:notification|notify",
                                            "plugin:notification|request_permission",
                                            "plugin:notification|show"};

// Keeps the list's own iteration order, which is what lets the callers check ordering as well as
// content.
std::vector<std::string> keys_of(const shell::AccessControlList& list) {
  std::vector<std::string> keys;
  for (const auto& [key, entries] : list.allowed) keys.push_back(key);
  return keys;
}

TEST(Grants, HoldExactlyTheGrantedKeysInAscendingByteOrder) {
  std::vector<std::string> expected;
  for (const auto& [facility, commands] : granted_commands()) {
    for (const std::string& command : commands) expected.push_back("plugin:" + facility + "|" + command);
  }
  // The table is grouped for reading, with the shell version command last in its row, so the full
  // keys are sorted here. std::string compares by byte value, which gives the order the list must
  // have. The count of 122 guards the table itself against a lost or added row.
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(expected.size(), 122u);
  EXPECT_EQ(keys_of(acl()), expected);
}

TEST(Grants, EveryKeyHasTheFiveOriginEntriesOnceOrTwice) {
  const std::vector<std::string> sources = {"https://" + std::string(build_settings::WEB_HOST) + "/*",
                                            "https://" + std::string(build_settings::API_HOST) + "/*",
                                            "http://localhost:*", "http://127.0.0.1:*"};
  size_t window_patterns = 0, url_patterns = 0;
  for (const auto& [key, entries] : acl().allowed) {
    SCOPED_TRACE(key);
    // A wrong length ends the test here, because the position of an entry within its group of five
    // decides what is expected of it below.
    ASSERT_EQ(entries.size(), doubled_keys.count(key) ? 10u : 5u);
    for (size_t i = 0; i < entries.size(); ++i) {
      const shell::GrantEntry& entry = entries[i];
      EXPECT_EQ(entry.window_labels, std::vector<shell::LabelPattern>{shell::LabelPattern("main")});
      EXPECT_TRUE(entry.webview_labels.empty());
      EXPECT_FALSE(entry.scope_id.has_value());
      window_patterns += entry.window_labels.size();
      // Position 0 of each group is the local origin and positions 1 to 4 are the remote sources
      // in order, hence the index i % 5 - 1. Entry 7 of a doubled key, for example, must match
      // sources[1]. Leaving the loop early for position 0 also keeps that index from dropping
      // below zero.
      if (i % 5 == 0) {
        EXPECT_TRUE(std::holds_alternative<shell::LocalOrigin>(entry.origin)) << "entry " << i;
        continue;
      }
      const auto* remote = std::get_if<shell::RemoteOrigin>(&entry.origin);
      ASSERT_NE(remote, nullptr) << "entry " << i;
      EXPECT_EQ(remote->source, sources[i % 5 - 1]);
      ++url_patterns;
    }
  }
  // With 122 keys, 8 of them doubled, there are 114 * 5 + 8 * 10 = 650 entries, each with one
  // window pattern. Four in five are remote, which gives 520.
  EXPECT_EQ(window_patterns, 650u);
  EXPECT_EQ(url_patterns, 520u);
}

TEST(Grants, HaveNoDenialsNoCommandScopesAndTheOpenerUrlScope) {
  EXPECT_TRUE(acl().denied.empty());
  EXPECT_TRUE(acl().command_scopes.empty());
  ASSERT_EQ(acl().global_scopes.size(), 1u);
  ASSERT_EQ(acl().global_scopes.count("opener"), 1u);
  const shell::ScopeLists& opener = acl().global_scopes.find("opener")->second;
  // Comparing the dumped text fixes the order of the URL patterns too, not just their presence.
  EXPECT_EQ(nlohmann::json(opener.allow).dump(),
            R"([{"url":"mailto:*"},{"url":"tel:*"},{"url":"http://*"},{"url":"https://*"}])");
  EXPECT_TRUE(opener.deny.empty());
}

TEST(Grants, ComeWithTheContextBesideTheCatalogue) {
  const shell::ApplicationContext context = ordano::build_application_context({});
  EXPECT_EQ(context.permission_catalogue.size(), 13u);
  // The context must carry the same keys as the list built directly above, so the two ways of
  // building it cannot drift apart.
  EXPECT_EQ(keys_of(context.access_control), keys_of(acl()));
  EXPECT_EQ(context.access_control.global_scopes.count("opener"), 1u);
}

// No remote patterns are set, so a resolved permission yields entries for the local origin alone.
// The permissions passed in are then the one thing that varies between tests.
ordano::Capability local_main_capability(std::vector<std::string> permissions) {
  ordano::Capability capability;
  capability.identifier = "test";
  capability.windows = {"main"};
  capability.local = true;
  capability.permissions = std::move(permissions);
  return capability;
}

TEST(Grants, TheCoreDefaultSetAloneGrantsNinetySevenCommands) {
  auto list = ordano::resolve_access_control(local_main_capability({"core:default"}), catalogue());
  ASSERT_TRUE(list) << list.error();
  // The sum of the default sets that core:default refers to: app 8, event 4, image 5, menu 22,
  // path 9, resources 1, tray 16, webview 4 and window 28. The full list reaches 122 through
  // permissions granted beyond this set.
  EXPECT_EQ(list->allowed.size(), 97u);
  EXPECT_TRUE(list->global_scopes.empty());
}

TEST(Grants, ADenyPermissionLandsInTheDenials) {
  auto list = ordano::resolve_access_control(
      local_main_capability({"core:window:allow-set-size", "core:window:deny-set-size"}), catalogue());
  ASSERT_TRUE(list) << list.error();
  // A denial does not remove the allowed entry: the same key is expected in both maps, so code
  // that reads the list has to consult the denials as well.
  EXPECT_EQ(keys_of(*list), std::vector<std::string>{"plugin:window|set_size"});
  ASSERT_EQ(list->denied.count("plugin:window|set_size"), 1u);
  EXPECT_EQ(list->denied.find("plugin:window|set_size")->second.size(), 1u);
}

class UnresolvableReference : public testing::TestWithParam<std::string> {};

TEST_P(UnresolvableReference, IsAnErrorNamingIt) {
  auto list = ordano::resolve_access_control(local_main_capability({GetParam()}), catalogue());
  ASSERT_FALSE(list);
  EXPECT_NE(list.error().find(GetParam()), std::string::npos) << list.error();
}

// In order: an unknown permission in a known facility, a facility lacking its "core:" prefix, an
// unknown facility, a permission with no facility, and a facility with nothing after the last
// colon.
INSTANTIATE_TEST_SUITE_P(References, UnresolvableReference,
                         testing::Values("core:window:allow-fly", "tray:default", "core:nothing:default", "allow-show",
                                         "core:window:"));

TEST(Grants, APatternThatDoesNotCompileIsAnErrorNamingIt) {
  // The permission itself resolves, so the unclosed parenthesis in the remote pattern is the one
  // cause of the error.
  ordano::Capability capability = local_main_capability({"core:app:allow-name"});
  capability.remote = {"https://(unclosed/*"};
  auto list = ordano::resolve_access_control(capability, catalogue());
  ASSERT_FALSE(list);
  EXPECT_NE(list.error().find("https://(unclosed/*"), std::string::npos) << list.error();
}

TEST(Capability, FillsTheHostsIntoTheRemotePatterns) {
  // The hosts are passed web first, then API. A pattern without a placeholder, such as the
  // localhost one, must come through unchanged.
  auto capability = ordano::parse_capability(
      R"({"identifier":"x","windows":["main"],"local":true,
          "remote":["https://{web_host}/*","https://{api_host}/*","http://localhost:*"],
          "permissions":["opener:default"]})",
      {"web.example.test", "api.example.test"});
  ASSERT_TRUE(capability) << capability.error();
  EXPECT_EQ(capability->remote, (std::vector<std::string>{"https://web.example.test/*", "https://api.example.test/*",
                                                          "http://localhost:*"}));
  EXPECT_EQ(capability->windows, std::vector<std::string>{"main"});
  EXPECT_TRUE(capability->local);
  EXPECT_EQ(capability->permissions, std::vector<std::string>{"opener:default"});
}

// One row of malformed input: name becomes the test's name, so it may hold just letters, digits
// and underscores, and says is text that the error message must contain.
struct BadCapability {
  const char* name;
  const char* json;
  const char* says;
};

class MalformedCapability : public testing::TestWithParam<BadCapability> {};

TEST_P(MalformedCapability, IsAnError) {
  auto capability = ordano::parse_capability(GetParam().json, {"w", "a"});
  ASSERT_FALSE(capability);
  EXPECT_NE(capability.error().find(GetParam().says), std::string::npos) << capability.error();
}

// Besides bad syntax and wrong types, an unknown member is an error. Otherwise "window" written
// for "windows" would quietly produce a capability that applies to no window.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedCapability,
    testing::Values(BadCapability{"not_json", R"({"identifier":)", "not valid JSON"},
                    BadCapability{"not_an_object", R"(["main"])", "not a JSON object"},
                    BadCapability{"no_identifier", R"({"windows":["main"]})", "identifier"},
                    BadCapability{"windows_not_a_list", R"({"identifier":"x","windows":"main"})", "windows"},
                    BadCapability{"permission_not_text", R"({"identifier":"x","permissions":[1]})", "permissions"},
                    BadCapability{"local_not_bool", R"({"identifier":"x","local":"yes"})", "local"},
                    BadCapability{"misspelt_member", R"({"identifier":"x","window":["main"]})", "window"}),
    [](const auto& row_info) { return std::string(row_info.param.name); });

}  // namespace
