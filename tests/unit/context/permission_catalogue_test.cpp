/*
 * Pins down the permission catalogue from build_permission_catalogue(): which facilities it has,
 * how their permissions are named, and what their default sets contain and in what order. The
 * tests read one shared catalogue, built on first use and not changed afterwards. Some compare
 * against fixed counts and names, so a deliberate change to the tables needs the matching numbers
 * changed here. Others walk the whole catalogue and check rules that a new entry has to follow as
 * well.
 */
#include "context/permission_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const shell::PermissionCatalogue& catalogue() {
  static const shell::PermissionCatalogue c = ordano::build_permission_catalogue();
  return c;
}

// Returns the ids in the order the facility iterates them, so comparing the result with a list
// checks order too.
std::vector<std::string> permission_ids(const shell::FacilityEntry& entry) {
  std::vector<std::string> ids;
  for (const auto& [id, permission] : entry.permissions) ids.push_back(id);
  return ids;
}

TEST(PermissionCatalogue, HoldsTheThirteenFacilitiesInByteOrder) {
  std::vector<std::string> names;
  for (const auto& [name, entry] : catalogue()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"core", "core:app", "core:event", "core:image", "core:menu", "core:path",
                                             "core:resources", "core:tray", "core:webview", "core:window", "deep-link",
                                             "notification", "opener"}));
}

TEST(PermissionCatalogue, Totals) {
  size_t commands = 0, permissions = 0, default_members = 0;
  for (const auto& [name, entry] : catalogue()) {
    permissions += entry.permissions.size();
    for (const auto& [id, permission] : entry.permissions) commands += permission.allowed_commands.size();
    // This has to be fatal, because the next line dereferences the optional default set.
    ASSERT_TRUE(entry.default_set.has_value()) << name;
    default_members += entry.default_set->members.size();
    EXPECT_TRUE(entry.sets.empty()) << name;
    EXPECT_FALSE(entry.scope_schema.has_value()) << name;
  }
  // The totals are the column sums of the FacilityRow table below. Each of the 196 commands has an
  // allow and a deny permission, and the opener's URL list adds one more: 2 * 196 + 1 = 393.
  EXPECT_EQ(commands, 196u);
  EXPECT_EQ(permissions, 393u);
  EXPECT_EQ(default_members, 127u);
}

// The expected shape of one facility. permissions is twice commands, except for the opener, where
// 3 commands go with 7 permissions. The first and last default members catch a reordered set
// without listing it in full.
struct FacilityRow {
  const char* name;
  size_t commands;
  size_t permissions;
  size_t default_members;
  const char* first_default;
  const char* last_default;
};

class FacilityShape : public testing::TestWithParam<FacilityRow> {};

TEST_P(FacilityShape, CountsAndDefaultSetEnds) {
  const FacilityRow& row = GetParam();
  const shell::FacilityEntry& entry = catalogue().at(row.name);
  size_t allow = 0, deny = 0;
  for (const auto& [id, permission] : entry.permissions) {
    // The test for commands leaves out the opener's allow-default-urls, which starts with "allow-"
    // but allows no command. Counting it would give 4 for the opener where the row says 3.
    if (id.starts_with("allow-") && !permission.allowed_commands.empty()) ++allow;
    if (id.starts_with("deny-")) ++deny;
  }
  EXPECT_EQ(allow, row.commands);
  EXPECT_EQ(deny, row.commands);
  EXPECT_EQ(entry.permissions.size(), row.permissions);
  const shell::PermissionSet& set = *entry.default_set;
  EXPECT_EQ(set.id, "default");
  EXPECT_EQ(set.description, "");
  // A wrong size stops the test before front() and back(), which must not be called on an empty
  // set.
  ASSERT_EQ(set.members.size(), row.default_members);
  EXPECT_EQ(set.members.front(), row.first_default);
  EXPECT_EQ(set.members.back(), row.last_default);
}

INSTANTIATE_TEST_SUITE_P(
    Facilities, FacilityShape,
    testing::Values(FacilityRow{"core", 0, 0, 9, "core:path:default", "core:tray:default"},
                    FacilityRow{"core:app", 18, 36, 8, "allow-version", "allow-supports-multiple-windows"},
                    FacilityRow{"core:event", 4, 8, 4, "allow-listen", "allow-emit-to"},
                    FacilityRow{"core:image", 5, 10, 5, "allow-new", "allow-size"},
                    FacilityRow{"core:menu", 22, 44, 22, "allow-new", "allow-set-icon"},
                    FacilityRow{"core:path", 9, 18, 9, "allow-resolve-directory", "allow-is-absolute"},
                    FacilityRow{"core:resources", 1, 2, 1, "allow-close", "allow-close"},
                    FacilityRow{"core:tray", 16, 32, 16, "allow-new", "allow-set-icon-with-as-template"},
                    FacilityRow{"core:webview", 18, 36, 4, "allow-get-all-webviews", "allow-internal-toggle-devtools"},
                    FacilityRow{"core:window", 79, 158, 28, "allow-get-all-windows", "allow-internal-toggle-maximize"},
                    FacilityRow{"deep-link", 4, 8, 1, "allow-get-current", "allow-get-current"},
                    FacilityRow{"notification", 17, 34, 17, "allow-is-permission-granted", "allow-permission-state"},
                    FacilityRow{"opener", 3, 7, 3, "allow-open-url", "allow-default-urls"}),
    [](const auto& row_info) {
      // GoogleTest accepts just letters, digits and underscores in a parameter name, so "core:app"
      // becomes core_app and "deep-link" becomes deep_link. Two facilities differing in those
      // characters alone would collide.
      std::string name = row_info.param.name;
      for (char& c : name) {
        if (c == ':' || c == '-') c = '_';
      }
      return name;
    });

// Every permission but the opener's URL list is "allow-"/"deny-" and the command with "-" for "_".
TEST(PermissionCatalogue, EveryPermissionFollowsTheRule) {
  for (const auto& [facility, entry] : catalogue()) {
    for (const auto& [id, permission] : entry.permissions) {
      SCOPED_TRACE(facility + " " + id);
      EXPECT_EQ(permission.id, id);
      EXPECT_FALSE(permission.description.has_value());
      EXPECT_FALSE(permission.denied_scope.has_value());
      EXPECT_FALSE(permission.platforms.has_value());
      EXPECT_FALSE(permission.version.has_value());
      // The skip comes after the checks on id, description, denied scope, platforms and version,
      // so those still apply to the URL list. It is exempt from the naming rule and from having no
      // allowed scope.
      if (facility == "opener" && id == "allow-default-urls") continue;
      EXPECT_FALSE(permission.allowed_scope.has_value());
      const bool allow = id.starts_with("allow-");
      // One reference points at the list that must hold the single command and the other at the
      // list that must be empty, so a deny permission that also allowed something would fail.
      const std::vector<std::string>& commands = allow ? permission.allowed_commands : permission.denied_commands;
      const std::vector<std::string>& other = allow ? permission.denied_commands : permission.allowed_commands;
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_TRUE(other.empty());
      // The id is rebuilt from the command instead of the reverse: get_current gives get-current,
      // so the ids must be allow-get-current and deny-get-current.
      std::string kebab = commands[0];
      for (char& c : kebab) {
        if (c == '_') c = '-';
      }
      EXPECT_EQ(id, (allow ? "allow-" : "deny-") + kebab);
      // Without this check a command spelt with a hyphen would pass the comparison above, because
      // the replacement leaves hyphens alone and the id would still match.
      EXPECT_EQ(commands[0].find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos);
    }
  }
}

TEST(PermissionCatalogue, AllowIdsComeBeforeDenyIds) {
  for (const auto& [facility, entry] : catalogue()) {
    // Reset for each facility. After the first deny- id, an id of another kind is a failure, so
    // the two groups cannot interleave.
    bool seen_deny = false;
    for (const auto& [id, permission] : entry.permissions) {
      if (id.starts_with("deny-"))
        seen_deny = true;
      else
        EXPECT_FALSE(seen_deny) << facility << ": " << id << " after a deny- id";
    }
  }
}

TEST(PermissionCatalogue, ResourcesDefinesExactlyClose) {
  const shell::FacilityEntry& resources = catalogue().at("core:resources");
  EXPECT_EQ(permission_ids(resources), (std::vector<std::string>{"allow-close", "deny-close"}));
  EXPECT_EQ(resources.default_set->members, std::vector<std::string>{"allow-close"});
}

TEST(PermissionCatalogue, CoreHasOnlyReferencesToOtherDefaultSets) {
  const shell::FacilityEntry& core = catalogue().at("core");
  EXPECT_TRUE(core.permissions.empty());
  // The members are full references to other facilities' sets, not permission ids, and they are
  // compared in stored order, which is not alphabetical.
  EXPECT_EQ(core.default_set->members,
            (std::vector<std::string>{"core:path:default", "core:event:default", "core:window:default",
                                      "core:webview:default", "core:app:default", "core:image:default",
                                      "core:resources:default", "core:menu:default", "core:tray:default"}));
}

TEST(PermissionCatalogue, OpenerDefaultUrlsComesFirstAndCarriesOnlyTheScope) {
  const shell::FacilityEntry& opener = catalogue().at("opener");
  // The URL list sorts first because "allow-default-urls" precedes "allow-open-path" in byte
  // order. It grants no command by itself; the scope it carries is its whole content.
  EXPECT_EQ(permission_ids(opener), (std::vector<std::string>{"allow-default-urls", "allow-open-path", "allow-open-url",
                                                              "allow-reveal-item-in-dir", "deny-open-path",
                                                              "deny-open-url", "deny-reveal-item-in-dir"}));
  const shell::Permission& urls = opener.permissions.at("allow-default-urls");
  EXPECT_TRUE(urls.allowed_commands.empty());
  EXPECT_TRUE(urls.denied_commands.empty());
  ASSERT_TRUE(urls.allowed_scope.has_value());
  EXPECT_EQ(nlohmann::json(*urls.allowed_scope).dump(),
            R"([{"url":"mailto:*"},{"url":"tel:*"},{"url":"http://*"},{"url":"https://*"}])");
}

TEST(PermissionCatalogue, DefaultSetsKeepTheirStoredOrder) {
  const std::vector<std::string>& window = catalogue().at("core:window").default_set->members;
  // Guards begin() + 3 below, which would run past the end of a shorter set.
  ASSERT_GE(window.size(), 3u);
  // Sorting would put allow-inner-position ahead of allow-scale-factor, so this comparison fails
  // if the members are ever kept in sorted order.
  EXPECT_EQ(std::vector<std::string>(window.begin(), window.begin() + 3),
            (std::vector<std::string>{"allow-get-all-windows", "allow-scale-factor", "allow-inner-position"}));
  EXPECT_EQ(catalogue().at("core:app").default_set->members,
            (std::vector<std::string>{"allow-version", "allow-name", "allow-shell-version", "allow-identifier",
                                      "allow-bundle-type", "allow-register-listener", "allow-remove-listener",
                                      "allow-supports-multiple-windows"}));
}

TEST(PermissionCatalogue, EveryDefaultMemberNamesWhatItsFacilityDefines) {
  for (const auto& [facility, entry] : catalogue()) {
    for (const std::string& member : entry.default_set->members) {
      if (facility == "core") {
        // Must be fatal: the next line cuts off the 8 characters of ":default", turning
        // "core:path:default" into the catalogue key "core:path", and a shorter member would make
        // the length wrap around.
        ASSERT_TRUE(member.ends_with(":default")) << member;
        EXPECT_EQ(catalogue().count(member.substr(0, member.size() - 8)), 1u) << member;
      } else {
        EXPECT_EQ(entry.permissions.count(member), 1u) << facility << ": " << member;
      }
    }
  }
}

TEST(PermissionCatalogue, ShellVersionCommandIsNamedAlikeInCommandAndPermission) {
  const shell::FacilityEntry& app = catalogue().at("core:app");
  // Derives the permission ids from the shared constant, so renaming the command without renaming
  // its permissions, or the other way round, fails here. Both the allow and the deny permission
  // must name the command exactly as the constant spells it.
  std::string kebab(ordano::shell_version_command);
  for (char& c : kebab) {
    if (c == '_') c = '-';
  }
  ASSERT_EQ(app.permissions.count("allow-" + kebab), 1u);
  EXPECT_EQ(app.permissions.at("allow-" + kebab).allowed_commands,
            std::vector<std::string>{std::string(ordano::shell_version_command)});
  EXPECT_EQ(app.permissions.at("deny-" + kebab).denied_commands,
            std::vector<std::string>{std::string(ordano::shell_version_command)});
}

}  // namespace
