// The facilities' command tables against the permission catalogue: every command that pages
// are granted (by the capability file of window "main" or by a facility's default set) is in
// the table of the facility that answers it, and every table entry is a command the
// catalogue knows. A command renamed or dropped on either side fails here, without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "context/grants.h"
#include "context/permission_tables.h"
#include "support/page_app.h"

namespace {

const shell::PermissionCatalogue& catalogue() {
  static const shell::PermissionCatalogue c = ordano::build_permission_catalogue();
  return c;
}

// The program's own facilities, as its start-up registers them, on the fake backend.
std::unique_ptr<page_test::PageApp> make_program_app(shell::AccessControlList access_control = {}) {
  return page_test::make_page_app({.program_facilities = true, .access_control = std::move(access_control)});
}

struct Command {
  std::string facility;  // as the bridge names it: "window", "opener", ...
  std::string command;
  bool operator<(const Command& o) const { return std::tie(facility, command) < std::tie(o.facility, o.command); }
};

void add_keys(const shell::AccessControlList& list, std::set<Command>& out) {
  for (const auto& [key, entries] : list.allowed) {
    const size_t bar = key.find('|');
    ASSERT_TRUE(key.starts_with("plugin:") && bar != std::string::npos) << key;
    out.insert({key.substr(7, bar - 7), key.substr(bar + 1)});
  }
}

// What the capability file grants, and what each facility's default set would grant alone.
std::set<Command> granted_commands() {
  std::set<Command> granted;
  auto file = ordano::build_access_control(catalogue());
  EXPECT_TRUE(file.ok()) << (file.ok() ? "" : file.error());
  if (file.ok()) add_keys(*file, granted);
  for (const auto& [name, entry] : catalogue()) {
    if (!entry.default_set) continue;
    ordano::Capability capability;
    capability.identifier = "defaults";
    capability.windows = {"main"};
    capability.local = true;
    capability.permissions = {name + ":default"};
    auto defaults = ordano::resolve_access_control(capability, catalogue());
    EXPECT_TRUE(defaults.ok()) << name << ": " << (defaults.ok() ? "" : defaults.error());
    if (defaults.ok()) add_keys(*defaults, granted);
  }
  return granted;
}

bool in_table(const shell::Facility& facility, std::string_view command) {
  const auto table = facility.commands();
  return std::any_of(table.begin(), table.end(), [&](const shell::CommandEntry& e) { return e.name == command; });
}

// The catalogue's entry of a facility: "core:<name>" for the shell's own, "<name>" otherwise.
const shell::FacilityEntry* catalogue_entry(const std::string& facility) {
  for (const std::string& key : {"core:" + facility, facility}) {
    if (auto found = catalogue().find(key); found != catalogue().end()) return &found->second;
  }
  return nullptr;
}

bool catalogue_knows(const shell::FacilityEntry& entry, std::string_view command) {
  for (const auto& [id, permission] : entry.permissions) {
    for (const auto* list : {&permission.allowed_commands, &permission.denied_commands})
      if (std::find(list->begin(), list->end(), command) != list->end()) return true;
  }
  return false;
}

TEST(CommandTables, HoldEveryGrantedCommand) {
  auto test = make_program_app();
  ASSERT_TRUE(test->app);
  const std::set<Command> granted = granted_commands();
  ASSERT_FALSE(granted.empty());
  std::set<std::string> absent;
  for (const Command& c : granted) {
    const shell::Facility* facility = test->app->facility(c.facility);
    if (!facility) {
      absent.insert(c.facility);
      continue;
    }
    EXPECT_TRUE(in_table(*facility, c.command))
        << "plugin:" << c.facility << "|" << c.command << " is granted, but the facility's table lacks it";
  }
  // Granted by the default set of the shell's core, and not part of this program: its
  // commands answer that the facility is not available.
  EXPECT_EQ(absent, (std::set<std::string>{"tray"}));
}

TEST(CommandTables, HoldOnlyCommandsTheCatalogueKnowsEachOnce) {
  auto test = make_program_app();
  ASSERT_TRUE(test->app);
  size_t entries = 0;
  for (const std::string& name : test->app->facility_names()) {
    const auto table = test->app->facility(name)->commands();
    entries += table.size();
    if (table.empty()) continue;
    const shell::FacilityEntry* entry = catalogue_entry(name);
    ASSERT_NE(entry, nullptr) << "the catalogue has no facility \"" << name << "\"";
    std::set<std::string_view> seen;
    for (const shell::CommandEntry& command : table) {
      EXPECT_TRUE(catalogue_knows(*entry, command.name))
          << name << "|" << command.name << " is in the table, but the catalogue has no such command";
      EXPECT_TRUE(seen.insert(command.name).second) << name << "|" << command.name << " is in the table twice";
    }
  }
  EXPECT_GT(entries, 0u);
}

// Every command of every table, called through the bridge with a field it does not take,
// answers that it takes no such argument before anything runs; only the commands that this
// desktop does not offer answer that instead.
TEST(CommandTables, EveryCommandRefusesAFieldItDoesNotTake) {
  auto granted = ordano::build_access_control(catalogue());
  ASSERT_TRUE(granted.ok()) << granted.error();
  auto test = make_program_app(*granted);
  ASSERT_TRUE(test->app);
  for (const std::string& name : test->app->facility_names()) {
    for (const shell::CommandEntry& command : test->app->facility(name)->commands()) {
      const std::string key = "plugin:" + name + "|" + std::string(command.name);
      if (!test->app->context().access_control.allowed.contains(key)) continue;
      const size_t platform_calls = test->platform->calls.size();
      const nlohmann::json reply = test->bridge(key, {{"unknown_field", 1}});
      ASSERT_TRUE(reply.contains("error")) << key << " answered " << reply.dump();
      const std::string error = reply["error"].get<std::string>();
      if (command.any_args) {
        EXPECT_NE(error.find("does not offer"), std::string::npos) << key << ": " << error;
      } else {
        EXPECT_TRUE(error.starts_with(name + "|" + std::string(command.name) + " takes no argument \"unknown_field\""))
            << key << ": " << error;
      }
      EXPECT_EQ(test->platform->calls.size(), platform_calls) << key << " reached the platform";
    }
  }
}

// One answer for a field a command does not take, in every facility, and the fields that
// our page functions and the page object send taken as they are (the window facility's
// rows are with the other bad arguments in bridge_test.cpp).
struct FieldCase {
  std::string test_name;
  std::string key;
  nlohmann::json args;
  nlohmann::json reply;
};

void PrintTo(const FieldCase& row, std::ostream* out) { *out << row.test_name; }

class FieldReply : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldReply, IsTheTablesAnswer) {
  const FieldCase& row = GetParam();
  auto granted = ordano::build_access_control(catalogue());
  ASSERT_TRUE(granted.ok()) << granted.error();
  auto test = make_program_app(*granted);
  ASSERT_TRUE(test->app);
  EXPECT_EQ(test->bridge(row.key, row.args), row.reply);
}

nlohmann::json refused(const std::string& error) { return {{"error", error}}; }
nlohmann::json answered(const nlohmann::json& value) { return {{"ok", value}}; }

INSTANTIATE_TEST_SUITE_P(
    Facilities, FieldReply,
    testing::Values(FieldCase{"app_version_stray",
                              "plugin:app|version",
                              {{"stray", 1}},
                              refused("app|version takes no argument \"stray\" (it takes none)")},
                    FieldCase{
                        "app_register_listener_stray",
                        "plugin:app|register_listener",
                        {{"event", "back-button"}, {"handler", 1}, {"once", true}},
                        refused("app|register_listener takes no argument \"once\" (it takes \"event\", \"handler\")")},
                    FieldCase{"event_emit_stray",
                              "plugin:event|emit",
                              {{"event", "fixture://x"}, {"payload", 1}, {"to", "main"}},
                              refused("event|emit takes no argument \"to\" (it takes \"event\", \"payload\")")},
                    FieldCase{"event_unlisten_stray",
                              "plugin:event|unlisten",
                              {{"event", "fixture://x"}, {"id", 3}},
                              refused("event|unlisten takes no argument \"id\" (it takes \"event\", \"eventId\")")},
                    FieldCase{"deep_link_stray",
                              "plugin:deep-link|get_current",
                              {{"all", true}},
                              refused("deep-link|get_current takes no argument \"all\" (it takes none)")},
                    FieldCase{"opener_stray",
                              "plugin:opener|open_url",
                              {{"url", "https://example.com/"}, {"target", "_blank"}},
                              refused("opener|open_url takes no argument \"target\" (it takes \"url\", \"with\")")},
                    FieldCase{"notification_stray",
                              "plugin:notification|notify",
                              {{"title", "t"}, {"icon", "x.png"}},
                              refused("notification|notify takes no argument \"icon\" (it takes \"options\", \"title\", "
                                      "\"body\")")},
                    FieldCase{"path_stray",
                              "plugin:path|basename",
                              {{"path", "/a/b.txt"}, {"extension", ".txt"}},
                              refused("path|basename takes no argument \"extension\" (it takes \"path\", \"ext\")")},
                    FieldCase{"menu_stray",
                              "plugin:menu|create_default",
                              {{"handler", 4}},
                              refused("menu|create_default takes no argument \"handler\" (it takes none)")},
                    // A command this desktop does not offer says so, whatever it is given.
                    FieldCase{"notification_not_offered",
                              "plugin:notification|cancel",
                              {{"notifications", {1, 2}}},
                              refused("the desktop's notification service does not offer \"cancel\" here")},
                    // What the page functions send.
                    FieldCase{"event_listen_of_the_page_api",
                              "plugin:event|listen",
                              {{"event", "fixture://x"}, {"target", {{"kind", "Any"}}}, {"handler", 7}},
                              answered(1)},
                    FieldCase{"event_emit_to_of_the_page_api",
                              "plugin:event|emit_to",
                              {{"target", {{"kind", "Any"}}}, {"event", "fixture://x"}, {"payload", {{"n", 1}}}},
                              answered(nullptr)},
                    // The page's own options, such as an icon, ride inside "options" and are not read.
                    FieldCase{"notification_show_of_the_page_api",
                              "plugin:notification|notify",
                              {{"options", {{"title", "Shift"}, {"body", "09:00"}, {"icon", "x.png"}}}},
                              answered(nullptr)},
                    FieldCase{"notification_of_the_page_object",
                              "plugin:notification|notify",
                              {{"title", "Shift"}, {"body", "09:00"}},
                              answered(nullptr)},
                    FieldCase{"opener_of_the_page_api",
                              "plugin:opener|open_url",
                              {{"url", "https://example.com/"}, {"with", nullptr}},
                              answered(nullptr)}),
    page_test::kRowName);

}  // namespace
