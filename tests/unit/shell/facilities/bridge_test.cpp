// Page commands through the bridge: the tray commands fail by the missing facility's name,
// and wrong arguments come back as error texts, never as a crash or a silent success.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/page_app.h"

namespace {

using page_test::make_page_app;
using page_test::PageApp;

// Each entry becomes the key "plugin:tray|<entry>" and also the name of its test, so entries must
// be unique and made of letters, digits and underscores.
const std::vector<std::string> kTrayCommands{"get_by_id",
                                             "new",
                                             "remove_by_id",
                                             "set_icon",
                                             "set_icon_as_template",
                                             "set_icon_templated",
                                             "set_icon_with_as_template",
                                             "set_menu",
                                             "set_native_icon",
                                             "set_show_menu_on_left_click",
                                             "set_show_menu_on_right_click",
                                             "set_temp_dir_path",
                                             "set_title",
                                             "set_tooltip",
                                             "set_visible",
                                             "show_menu"};

class TrayCommand : public testing::TestWithParam<std::string> {};

TEST_P(TrayCommand, FailsNamingTheMissingFacility) {
  const std::string key = "plugin:tray|" + GetParam();
  // The key is granted so that the call gets past the access check; otherwise the reply would be
  // the ACL text and say nothing about the missing facility.
  auto test = make_page_app({.route_menu_events = false, .granted = {key}});
  // Every command gets the same arguments, whatever it would normally take, as the reply depends
  // on the facility alone.
  const nlohmann::json reply = test->bridge(key, {{"id", "main-tray"}});
  EXPECT_EQ(reply, (nlohmann::json{{"error", "the \"tray\" facility is not available in this program"}}));
}

INSTANTIATE_TEST_SUITE_P(Granted, TrayCommand, testing::ValuesIn(kTrayCommands),
                         [](const auto& row) { return row.param; });

TEST(TrayFacility, IsNotRegistered) {
  auto test = make_page_app();
  // Looking up a facility that is not there gives null, not an error.
  EXPECT_EQ(test->app->facility("tray"), nullptr);
}

struct BadArguments {
  std::string test_name;
  std::string key;  // "plugin:<facility>|<command>"
  nlohmann::json args;
  // Compared in full, so a change of wording in a facility has to be made here as well.
  std::string error;
};

// GoogleTest finds this function through the type's namespace and prints the row's name in its
// messages; without it a failing row would be shown as raw bytes.
void PrintTo(const BadArguments& row, std::ostream* out) { *out << row.test_name; }

class BadArgumentsReply : public testing::TestWithParam<BadArguments> {};

TEST_P(BadArgumentsReply, IsTheErrorText) {
  const BadArguments& row = GetParam();
  // Grants just the command of this row, which leaves the arguments, or the command's absence, as
  // the cause of the error.
  auto test = make_page_app({.route_menu_events = false, .granted = {row.key}});
  EXPECT_EQ(test->bridge(row.key, row.args), (nlohmann::json{{"error", row.error}}));
}

// In nlohmann::json a braced list of pairs that begin with a text becomes an object, any other a
// list: {{"x", "10"}, {"y", 0}} is an object, {"a", 1} is a list. title_missing spells out
// object() because empty braces would give null. Number rows sit just past their bounds: 256 is
// one more than a byte holds, and 4294967296 is one more than 32 bits hold. command_not_offered is
// granted, so its answer comes from the facility and not from the access check.
INSTANTIATE_TEST_SUITE_P(
    Facilities, BadArgumentsReply,
    testing::Values(
        BadArguments{"unknown_argument",
                     "plugin:window|title",
                     {{"labl", "main"}},
                     "window|title takes no argument \"labl\" (it takes \"label\")"},
        BadArguments{"argument_to_a_command_of_none",
                     "plugin:window|cursor_position",
                     {{"x", 1}},
                     "window|cursor_position takes no argument \"x\" (it takes none)"},
        BadArguments{"label_not_text", "plugin:window|is_visible", {{"label", 7}}, "\"label\" must be a text when given"},
        BadArguments{"title_missing", "plugin:window|set_title", nlohmann::json::object(), "\"title\" must be a text"},
        BadArguments{
            "point_as_text", "plugin:window|monitor_from_point", {{"x", "10"}, {"y", 0}}, "\"x\" must be a number"},
        BadArguments{"width_negative",
                     "plugin:webview|create_webview_window",
                     {{"label", "w2"}, {"width", -5}},
                     "\"width\" must be more than 0 and at most 16384"},
        BadArguments{"paths_not_list", "plugin:path|join", {{"paths", "a/b"}}, "\"paths\" must be a list of texts"},
        BadArguments{
            "paths_with_number", "plugin:path|resolve", {{"paths", {"a", 1}}}, "\"paths\" must be a list of texts"},
        BadArguments{"rid_negative", "plugin:resources|close", {{"rid", -1}}, "\"rid\" must be a whole number from 0"},
        BadArguments{"rid_fraction", "plugin:image|size", {{"rid", 1.5}}, "\"rid\" must be a whole number from 0"},
        BadArguments{
            "rid_too_large", "plugin:menu|items", {{"rid", 4294967296ull}}, "\"rid\" must be a whole number from 0"},
        BadArguments{"byte_too_large",
                     "plugin:image|from_bytes",
                     {{"bytes", {137, 256}}},
                     "\"bytes\" must be a list of whole numbers from 0 to 255"},
        BadArguments{"menu_kind_unknown",
                     "plugin:menu|new",
                     {{"kind", "Tray"}},
                     "\"Tray\" is no kind of menu object (Menu, Submenu, MenuItem, CheckMenuItem, IconMenuItem, "
                     "PredefinedMenuItem)"},
        BadArguments{"menu_option_unknown",
                     "plugin:menu|new",
                     {{"kind", "MenuItem"}, {"options", {{"checked", true}}}},
                     "a MenuItem takes no option \"checked\""},
        BadArguments{"menu_options_not_object",
                     "plugin:menu|new",
                     {{"kind", "Menu"}, {"options", {1, 2}}},
                     "\"options\" must be an object"},
        BadArguments{"command_not_offered",
                     "plugin:window|set_size",
                     {{"width", 1}},
                     "the \"window\" facility has no command \"set_size\""}),
    page_test::kRowName);

TEST(BridgeReply, IsJsonEvenForValuesThatCannotBeArguments) {
  const std::string key = "plugin:menu|new";
  auto test = make_page_app({.route_menu_events = false, .granted = {key}});
  // The values are null, an object, a list holding null and a list holding a negative number, each
  // where a kind or a menu item is expected. Just the presence of an error is asked for, so the
  // wording may change freely.
  for (const nlohmann::json& args : {nlohmann::json{{"kind", nullptr}}, nlohmann::json{{"kind", {{"a", {1, 2}}}}},
                                     nlohmann::json{{"kind", "Submenu"}, {"options", {{"items", {nullptr}}}}},
                                     nlohmann::json{{"kind", "Submenu"}, {"options", {{"items", {-3}}}}}}) {
    const nlohmann::json reply = test->bridge(key, args);
    EXPECT_TRUE(reply.contains("error")) << args.dump() << " -> " << reply.dump();
  }
}

}  // namespace

namespace {

// Who asks is judged before anything of the message is read: whatever a refused message
// holds, its arguments are never read, let alone parsed.
struct Caller {
  std::string test_name;
  // The key the message carries, against expected_key, the one the bridge should find on it.
  std::string key;
  std::string expected_key;
  // The address of the document that sent the message; page_url is what the web view shows. They
  // can differ during a navigation, and both have to be granted.
  std::string document_url;
  std::string page_url;
};

void PrintTo(const Caller& row, std::ostream* out) { *out << row.test_name; }

class RefusedCaller : public testing::TestWithParam<Caller> {};

TEST_P(RefusedCaller, GetsTheAclTextAndNothingIsRead) {
  const Caller& row = GetParam();
  const std::string key = "plugin:window|set_title";
  auto test = make_page_app({.route_menu_events = false, .granted = {key}});
  // Starts as a message for a granted command and then takes the four caller fields from the row,
  // so a refusal can come from nothing but those fields.
  shell::PageMessage m = test->message(key, R"({"title":"taken"})");
  m.key = row.key;
  m.expected_key = row.expected_key;
  m.document_url = row.document_url;
  m.page_url = row.page_url;
  EXPECT_EQ(test->bridge_text(m), (nlohmann::json{{"error", "Command plugin:window|set_title not allowed by ACL"}}));
  // The error text alone would not show whether the arguments had been read before the refusal;
  // this counter does.
  EXPECT_EQ(test->args_read, 0);
  EXPECT_TRUE(test->platform->calls_starting("set_window_title").empty());
}

// Rows that use this address for both document and page are refused because of their key alone.
const std::string kLocal = "ordano-app://localhost/index.html";

// In no_document_yet both keys are empty and therefore equal, so comparing them is not enough: an
// empty expected key has to refuse by itself. key_prefix carries the first 4 characters of the
// right key, which must not count as a match.
INSTANTIATE_TEST_SUITE_P(
    Bridge, RefusedCaller,
    testing::Values(
        // A key that a document kept from an earlier document of the main frame.
        Caller{"key_of_an_earlier_document", "key-of-an-earlier-document", page_test::kBridgeKey, kLocal, kLocal},
        Caller{"no_key", "", page_test::kBridgeKey, kLocal, kLocal},
        // Before the first document has committed, no key is good.
        Caller{"no_document_yet", "", "", kLocal, kLocal},
        Caller{"key_prefix", std::string(page_test::kBridgeKey).substr(0, 4), page_test::kBridgeKey, kLocal, kLocal},
        // The document that holds the key is refused, while the web view already shows the
        // address of a granted page it is navigating to.
        Caller{"document_refused_page_granted", page_test::kBridgeKey, page_test::kBridgeKey, "http://127.0.0.2/",
               kLocal},
        Caller{"document_granted_page_refused", page_test::kBridgeKey, page_test::kBridgeKey, kLocal,
               "http://127.0.0.2/"}),
    page_test::kRowName);

TEST(BridgeMessage, ARefusedMessageOfAnySizeIsNeverRead) {
  const std::string key = "plugin:event|emit";
  auto test = make_page_app({.route_menu_events = false, .granted = {key}});
  shell::PageMessage m = test->message(key, "");
  m.key = "captured";
  // Replaces the reader of the message. If it were called, the test would fail and 200 million
  // bytes would be built, which stands for a body too large to fetch for a caller who is refused
  // anyway.
  m.read_args = [&]() -> std::string {
    ADD_FAILURE() << "the arguments of a refused caller were read";
    return std::string(200u * 1000 * 1000, ' ');
  };
  EXPECT_EQ(test->bridge_text(m), (nlohmann::json{{"error", "Command plugin:event|emit not allowed by ACL"}}));
}

struct BadBody {
  std::string test_name;
  std::string args_text;
  // The part after the fixed opening "the arguments of plugin:app|version ", which the test puts
  // in front.
  std::string error;
};

void PrintTo(const BadBody& row, std::ostream* out) { *out << row.test_name; }

class BadBodyReply : public testing::TestWithParam<BadBody> {};

TEST_P(BadBodyReply, SaysWhatIsWrong) {
  const std::string key = "plugin:app|version";
  // The command is granted, so the message passes the caller check and its body is read and
  // judged.
  auto test = make_page_app({.route_menu_events = false, .granted = {key}});
  EXPECT_EQ(test->bridge_text(test->message(key, GetParam().args_text)),
            (nlohmann::json{{"error", "the arguments of plugin:app|version " + GetParam().error}}));
}

// The explicit length of 10 keeps the NUL and the 7 characters after it; a plain literal would
// stop at "{}" and be valid. The NUL is at byte 2, counted from 0. In lone_surrogate, column 13 is
// the closing quote, where the second half of the pair should have begun. 1e400 is beyond the
// range of a double. The last row is valid JSON, but a list cannot carry named arguments.
INSTANTIATE_TEST_SUITE_P(
    Bridge, BadBodyReply,
    testing::Values(
        BadBody{"empty", "", "are not JSON: it is empty"},
        BadBody{"text_after_the_value", std::string("{}\0garbage", 10),
                "are not JSON: it holds a NUL character at byte 2"},
        BadBody{"lone_surrogate", R"({"a":"\ud800"})",
                "are not JSON: parse error at line 1, column 13: syntax error while parsing value - invalid string: "
                "surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '\"\\ud800\"'"},
        BadBody{"number_too_large", R"({"a":1e400})", "are not JSON: number overflow parsing '1e400'"},
        BadBody{"nested_too_deep", std::string(1000000, '[') + std::string(1000000, ']'),
                "are not JSON: it nests 1000000 levels deep; at most 128 are taken"},
        BadBody{"not_an_object", "[1]", "must be an object"}),
    page_test::kRowName);

TEST(BridgeMessage, ACommandKeyIsATextOfBoundedLength) {
  // Nothing is granted here, and still the reply is about the key and not the ACL text: the form
  // of the key is checked first.
  auto test = make_page_app();
  const std::string error = "a page command needs a \"cmd\" text of 1 to 256 characters";
  // The lengths are 0, 300 and 20. The last is within the bounds and is refused for the NUL at
  // index 18, so a key cannot pass as the shorter "plugin:app|version".
  for (const std::string& key : {std::string(), std::string(300, 'a'), std::string("plugin:app|version\0x", 20)})
    EXPECT_EQ(test->bridge_text(test->message(key, "{}")), (nlohmann::json{{"error", error}})) << key.size();
  EXPECT_EQ(test->args_read, 0);
}

}  // namespace

#include "context/application_context.h"
#include "shell/page_scripts.h"

namespace {

// Built with another application's names, the scripts carry those names, leave no
// placeholder unfilled and name no product of their own.
TEST(PageScripts, CarryTheNamesTheApplicationGivesAndNoOthers) {
  // The names are chosen so that none contains "ordano", which the search below must not find.
  shell::ShellNames names;
  names.page_api = "__OTHER_API__";
  names.bridge_events = "other-bridge";
  names.message_handler = "otherHandler";
  std::vector<std::string> scripts = shell::page_api_bundles(names);
  // Added last, so back() is the bridge script and front() the first page bundle in the checks at
  // the end.
  scripts.push_back(shell::bridge_world_script(names));
  // The given page_api has the same form as a placeholder and matches too, so each match is
  // compared with it: anything else is a placeholder left unfilled.
  const std::regex placeholder("__[A-Z_]+__");
  for (const std::string& script : scripts) {
    std::string lower = script;
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can have outside ASCII.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("ordano"), std::string::npos) << script.substr(0, 80);
    for (auto it = std::sregex_iterator(script.begin(), script.end(), placeholder); it != std::sregex_iterator(); ++it)
      EXPECT_EQ(it->str(), names.page_api) << script.substr(0, 80);
  }
  EXPECT_NE(scripts.front().find("Object.defineProperty(window, '__OTHER_API__'"), std::string::npos);
  EXPECT_NE(scripts.front().find("'other-bridge-request'"), std::string::npos);
  EXPECT_NE(scripts.back().find("window.webkit.messageHandlers.otherHandler;"), std::string::npos);
  EXPECT_NE(scripts.back().find("'other-bridge-reply'"), std::string::npos);
}

TEST(BridgeMessage, ThePageApiAndTheBridgeWorldTellTheSameBound) {
  // Both scripts must contain this number as text. If one had its own copy, changing the constant
  // would leave the two sides disagreeing on which messages are too long.
  const std::string bound = std::to_string(shell::max_page_message_chars);
  // Uses the application's real names, unlike the test above, so the bound is checked in the
  // scripts as this program builds them.
  const shell::ShellNames names = ordano::make_shell_names();
  EXPECT_NE(shell::page_api_bundles(names).at(0).find("> " + bound + ")"), std::string::npos);
  EXPECT_NE(shell::bridge_world_script(names).find("const maxChars = " + bound + ";"), std::string::npos);
}

}  // namespace
