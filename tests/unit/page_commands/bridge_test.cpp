// Page commands through the bridge: the tray commands fail by the missing facility's name,
// and wrong arguments come back as error texts, never as a crash or a silent success.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "page_app.h"

namespace {

using page_test::make_page_app;
using page_test::PageApp;

// Sends page commands as JSON messages through the bridge and compares the parsed replies with
// error objects. The bridge tests grant window "main" the very key they call, so a reply comes
// from behind the grant check and not from a missing grant. One table of command names and one of
// bad arguments drive the parameterised tests; a further test looks the facility up directly, and
// the last one sends oddly shaped values.
const std::vector<std::string> kTrayCommands{
    "get_by_id",         "new",         "remove_by_id",
    "set_icon",          "set_icon_as_template",        "set_icon_templated",
    "set_icon_with_as_template",        "set_menu",     "set_native_icon",
    "set_show_menu_on_left_click",      "set_show_menu_on_right_click",
    "set_temp_dir_path", "set_title",   "set_tooltip",  "set_visible", "show_menu"};

// The parameter is the bare command name; the test body puts "plugin:tray|" in front of it.
class TrayCommand : public testing::TestWithParam<std::string> {};

// One and the same argument goes to all the commands, and the reply is still the same, so the
// missing facility is reported before any argument is looked at. Comparing the whole object also
// catches extra fields in the reply.
TEST_P(TrayCommand, FailsNamingTheMissingFacility) {
  const std::string key = "plugin:tray|" + GetParam();
  auto test = make_page_app({.route_menu_events = false, .granted = {key}});
  const nlohmann::json reply = test->bridge(key, {{"id", "main-tray"}});
  EXPECT_EQ(reply, (nlohmann::json{{"error", "the \"tray\" facility is not available in this program"}}));
}

// The command name becomes part of the test name, which GoogleTest limits to letters, digits and
// underscores and wants unique within the suite.
INSTANTIATE_TEST_SUITE_P(Granted, TrayCommand, testing::ValuesIn(kTrayCommands),
                         [](const auto& row) { return row.param; });

TEST(TrayFacility, IsNotRegistered) {
  auto test = make_page_app();
  EXPECT_EQ(test->app->facility("tray"), nullptr);
}

// The test_name of a row must be unique and hold only letters, digits and underscores, since
// kRowName hands it to GoogleTest as the name suffix.
struct BadArguments {
  std::string test_name;
  // Serves twice in a test: as the granted key and as the command that is sent.
  std::string key;  // "plugin:<facility>|<command>"
  // A braced list of pairs that start with a string becomes a JSON object, while {"a", 1} or {1,
  // 2} becomes an array; several rows rely on that difference.
  nlohmann::json args;
  std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadArguments; without it a failure would print the raw bytes of the row.
void PrintTo(const BadArguments& row, std::ostream* out) { *out << row.test_name; }

class BadArgumentsReply : public testing::TestWithParam<BadArguments> {};

TEST_P(BadArgumentsReply, IsTheErrorText) {
  const BadArguments& row = GetParam();
  auto test = make_page_app({.route_menu_events = false, .granted = {row.key}});
  EXPECT_EQ(test->bridge(row.key, row.args), (nlohmann::json{{"error", row.error}}));
}

// Numeric rows sit just outside a limit: 256 is one more than a byte holds, and 4294967296 is
// 2^32, which would become 0 if cut to 32 bits. In the lists {137, 256} and {"a", 1} a single bad
// element is enough to refuse the whole list.
INSTANTIATE_TEST_SUITE_P(
    Facilities, BadArgumentsReply,
    testing::Values(
        BadArguments{"unknown_argument", "plugin:window|title", {{"labl", "main"}},
                     "window|title takes no argument \"labl\" (it takes \"label\")"},
        BadArguments{"argument_to_a_command_of_none", "plugin:window|cursor_position", {{"x", 1}},
                     "window|cursor_position takes no argument \"x\" (it takes none)"},
        BadArguments{"label_not_text", "plugin:window|is_visible", {{"label", 7}}, "\"label\" must be a text when given"},
        BadArguments{"title_missing", "plugin:window|set_title", nlohmann::json::object(), "\"title\" must be a text"},
        BadArguments{"point_as_text", "plugin:window|monitor_from_point", {{"x", "10"}, {"y", 0}}, "\"x\" must be a number"},
        BadArguments{"width_negative", "plugin:webview|create_webview_window", {{"label", "w2"}, {"width", -5}},
                     "\"width\" must be more than 0 and at most 16384"},
        BadArguments{"paths_not_list", "plugin:path|join", {{"paths", "a/b"}}, "\"paths\" must be a list of texts"},
        BadArguments{"paths_with_number", "plugin:path|resolve", {{"paths", {"a", 1}}}, "\"paths\" must be a list of texts"},
        BadArguments{"rid_negative", "plugin:resources|close", {{"rid", -1}}, "\"rid\" must be a whole number from 0"},
        BadArguments{"rid_fraction", "plugin:image|size", {{"rid", 1.5}}, "\"rid\" must be a whole number from 0"},
        BadArguments{"rid_too_large", "plugin:menu|items", {{"rid", 4294967296ull}}, "\"rid\" must be a whole number from 0"},
        BadArguments{"byte_too_large", "plugin:image|from_bytes", {{"bytes", {137, 256}}},
                     "\"bytes\" must be a list of whole numbers from 0 to 255"},
        BadArguments{"menu_kind_unknown", "plugin:menu|new", {{"kind", "Tray"}},
                     "\"Tray\" is no kind of menu object (Menu, Submenu, MenuItem, CheckMenuItem, IconMenuItem, "
                     "PredefinedMenuItem)"},
        BadArguments{"menu_option_unknown", "plugin:menu|new", {{"kind", "MenuItem"}, {"options", {{"checked", true}}}},
                     "a MenuItem takes no option \"checked\""},
        BadArguments{"menu_options_not_object", "plugin:menu|new", {{"kind", "Menu"}, {"options", {1, 2}}},
                     "\"options\" must be an object"},
        BadArguments{"command_not_offered", "plugin:window|set_size", {{"width", 1}},
                     "the \"window\" facility has no command \"set_size\""}),
    page_test::kRowName);

// The helper parses the reply, and the parser throws on text that is not JSON, so a malformed
// reply fails the test even before the check for "error".
TEST(BridgeReply, IsJsonEvenForValuesThatCannotBeArguments) {
  const std::string key = "plugin:menu|new";
  auto test = make_page_app({.route_menu_events = false, .granted = {key}});
  // The values are a null kind, an object as kind, and item lists holding null or a negative id.
  // Only the presence of an error matters here, not its wording.
  for (const nlohmann::json& args : {nlohmann::json{{"kind", nullptr}}, nlohmann::json{{"kind", {{"a", {1, 2}}}}},
                                     nlohmann::json{{"kind", "Submenu"}, {"options", {{"items", {nullptr}}}}},
                                     nlohmann::json{{"kind", "Submenu"}, {"options", {{"items", {-3}}}}}}) {
    const nlohmann::json reply = test->bridge(key, args);
    EXPECT_TRUE(reply.contains("error")) << args.dump() << " -> " << reply.dump();
  }
}

}  // namespace
