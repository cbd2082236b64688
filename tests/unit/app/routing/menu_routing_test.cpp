/*
 * Sends menu identifiers to ordano::handle_menu_event and compares the full list of effects: a
 * navigate or logout event, a reload script, an address handed to the opener, or a request to end
 * the loop. An unknown identifier must leave no trace. Further tests cover a missing window, a
 * failing script and an absent or failing opener, none of which may stop later commands. The Help
 * addresses come from environment variables read when the command runs, so the tests control those
 * variables themselves.
 */
#include "app/menu_routing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "support/app_test_app.h"

namespace {

using app_test::make_test_app;
using app_test::navigate_page;

// The default Help addresses are expected only while the first two are unset, so tests that rely
// on defaults name these variables in a ScopedEnvironment first. The origin is listed to show that
// it has no influence on Help.
const std::vector<std::string> kVariables{"ORDANO_SUPPORT_URL", "ORDANO_DESKTOP_URL", "ORDANO_DESKTOP_ORIGIN"};

// Taken from the build settings, so the expected addresses follow the configured default.
std::string default_url() { return build_settings::DEFAULT_APP_URL; }

// effects is the whole expected trace in order; an empty list means that the identifier must be
// ignored.
struct MenuCase {
  std::string test_name;
  std::string id;
  std::vector<std::string> effects;
};

// Failures name the row, not its bytes.
void PrintTo(const MenuCase& row, std::ostream* out) { *out << row.test_name; }

std::vector<MenuCase> menu_cases() {
  std::vector<MenuCase> cases;
  // Uses the identifier as the test name too, which works because these identifiers hold just
  // letters and underscores. Rows whose identifier has blanks, a NUL or no text need a separate
  // name.
  auto route = [&](const std::string& id, const std::string& page) {
    cases.push_back({id, id, {navigate_page(page)}});
  };
  // The page is often not the identifier without its prefix: nav_schedule opens "calendar",
  // nav_tasks "jobs", nav_cleaners "team" and nav_reports "reporting".
  route("nav_dashboard", "dashboard");
  route("nav_schedule", "calendar");
  route("nav_tasks", "jobs");
  route("nav_bookings", "bookings");
  route("nav_chat", "chat");
  route("nav_monitor", "monitor");
  route("nav_sheets", "sheets");
  route("nav_properties", "properties");
  route("nav_clients", "clients");
  route("nav_booking_page", "booking-widget");
  route("nav_safety", "safety");
  route("nav_rota", "rota");
  route("nav_cleaners", "team");
  route("nav_leave", "leave");
  route("nav_supplies", "supplies");
  route("nav_announcements", "announcements");
  route("nav_recurring", "recurring-jobs");
  route("nav_issues", "issues");
  route("nav_hours", "working-hours");
  route("nav_payroll", "payroll");
  route("nav_invoices", "invoices");
  route("nav_invoice_settings", "invoice-settings");
  route("nav_expenses", "expenses");
  route("nav_integrations", "integrations");
  route("nav_billing", "billing");
  route("nav_qa", "qa");
  route("nav_compliance", "compliance");
  route("nav_reports", "reporting");
  route("account_profile", "profile");
  route("account_notifications", "notifications");
  route("account_digests", "digests");
  // Several identifiers may share a page: this one, account_profile, nav_settings and
  // tools_settings all open "profile", so a page name cannot be traced back to one menu item.
  route("account_profile_app", "profile");
  route("nav_settings", "profile");
  route("tools_settings", "profile");
  route("nav_notifications", "notifications");
  // Logging out is left to whoever listens for the event; it has no data, so its payload is null.
  cases.push_back({"account_logout", "account_logout", {"event ordano://logout null"}});
  cases.push_back({"view_reload", "view_reload", {"eval main window.location.reload()"}});
  cases.push_back({"help_support", "help_support", {"open_url " + default_url() + "/support"}});
  cases.push_back({"help_web", "help_web", {"open_url " + default_url()}});
  // No loop is running in this table test, so the request to quit with code 0 is just recorded.
  // MenuQuit below checks that it ends a real run.
  cases.push_back({"file_quit", "file_quit", {"quit_loop 0"}});
  // Identifiers are compared whole and case-sensitively.
  cases.push_back({"capitals", "NAV_ROTA", {}});
  cases.push_back({"last_letter_cut", "nav_rot", {}});
  cases.push_back({"trailing_blank", "nav_rota ", {}});
  cases.push_back({"leading_blank", " nav_rota", {}});
  cases.push_back({"empty", "", {}});
  cases.push_back({"route_name_as_identifier", "rota", {}});
  // The explicit length 9 covers the 8 characters of "nav_rota" and the NUL. Without it the string
  // would stop at the NUL and match the real command.
  cases.push_back({"trailing_nul", std::string("nav_rota\0", 9), {}});
  return cases;
}

// The Help rows expect the default addresses, so the variables are held by the fixture for the
// whole test.
class MenuRouting : public testing::TestWithParam<MenuCase> {
 protected:
  app_test::ScopedEnvironment environment_{kVariables};
};

// Comparing the entire trace also proves the second half of the name: a navigation that brought
// the window forward as well would fail.
TEST_P(MenuRouting, DoesWhatTheIdentifierSaysAndNothingElse) {
  auto test = make_test_app();
  ordano::handle_menu_event(*test->app, shell::MenuEvent{GetParam().id});
  EXPECT_EQ(test->take_trace(), GetParam().effects);
}

INSTANTIATE_TEST_SUITE_P(EveryIdentifier, MenuRouting, testing::ValuesIn(menu_cases()), app_test::kRowName);

// The reload script needs window "main", so without it the command must end quietly instead of
// using a window that is not there.
TEST(MenuReload, DoesNothingBeforeWindowMainExists) {
  auto test = make_test_app({.main_window = false});
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"view_reload"});
  EXPECT_EQ(test->take_trace(), std::vector<std::string>{});
}

TEST(MenuReload, DoesNothingAfterWindowMainClosed) {
  auto test = make_test_app();
  // A second window keeps the application from ending when "main" closes.
  ASSERT_TRUE(test->app->create_window(window_labelled("other")).ok());
  test->platform->close_window("main");
  // Discards what was recorded while the windows were made and closed, so the check below sees the
  // effects of the reload command alone.
  test->take_trace();
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"view_reload"});
  EXPECT_EQ(test->take_trace(), std::vector<std::string>{});
}

// The eval line appears although the script failed, because the attempt is recorded. The event
// after it shows that the error did not carry over to the next command.
TEST(MenuReload, AFailedScriptIsSilentAndTheNextCommandStillRuns) {
  app_test::ScopedEnvironment environment{kVariables};
  auto test = make_test_app();
  test->platform->script_error = "web view gone";
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"view_reload"});
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"nav_rota"});
  EXPECT_EQ(test->take_trace(), (std::vector<std::string>{"eval main window.location.reload()", navigate_page("rota")}));
}

// The menu handler swallows this error, so the function is called directly here to show that the
// shell's text reaches its caller unchanged.
TEST(ReloadMainWindow, ReturnsTheShellsError) {
  auto test = make_test_app();
  test->platform->script_error = "web view gone";
  auto window = ordano::main_window(*test->app);
  ASSERT_TRUE(window);
  auto reloaded = ordano::reload_main_window(*window);
  ASSERT_FALSE(reloaded.ok());
  EXPECT_EQ(reloaded.error(), "web view gone");
}

// The window labelled "Main" is created first, so a comparison that ignored case would find it and
// fail the first check. Comparing ids at the end shows that the right one of the two windows was
// returned.
TEST(MainWindow, FindsOnlyTheWindowLabelledMain) {
  auto test = make_test_app({.main_window = false});
  ASSERT_TRUE(test->app->create_window(window_labelled("Main")).ok());
  EXPECT_FALSE(ordano::main_window(*test->app));
  ASSERT_TRUE(test->app->create_window(window_labelled("main")).ok());
  auto found = ordano::main_window(*test->app);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id(), test->platform->window_id("main"));
}

// Without the opener the Help commands have nothing to hand an address to. They must return
// without leaving a trace.
TEST(MenuHelp, WithoutAnOpenerNothingOpensAndNothingBreaks) {
  app_test::ScopedEnvironment environment{kVariables};
  auto test = make_test_app({.opener = false});
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"help_support"});
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"help_web"});
  EXPECT_EQ(test->take_trace(), std::vector<std::string>{});
}

TEST(MenuHelp, AnOpenerFailureIsSilent) {
  app_test::ScopedEnvironment environment{kVariables};
  // A variable set to empty text still counts as set, so help_web passes on the empty address and
  // does not fall back to the default. The trace line is then "open_url " with nothing after it.
  environment.set("ORDANO_DESKTOP_URL", "");
  auto test = make_test_app();
  test->platform->open_url_error = "no handler for the empty text";
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"help_web"});
  // The support address does not build on ORDANO_DESKTOP_URL, so it is still the default with
  // "/support", and the failed call before it does not prevent this one.
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"help_support"});
  EXPECT_EQ(test->take_trace(), (std::vector<std::string>{"open_url ", "open_url " + default_url() + "/support"}));
}

TEST(MenuQuit, EndsARunningLoopWithCodeZero) {
  auto test = make_test_app();
  // The steps run in turn inside the loop. The first asks it to end, so reaching the second means
  // that the request was not obeyed.
  test->platform->session = {[&] { ordano::handle_menu_event(*test->app, shell::MenuEvent{"file_quit"}); },
                             [] { ADD_FAILURE() << "the loop ran on after File > Exit"; }};
  EXPECT_EQ(test->app->run({}), 0);
}

TEST(MenuNavigate, LeavesTheWindowsLocationAlone) {
  app_test::ScopedEnvironment environment{kVariables};
  auto test = make_test_app();
  // With a listener in the page, the event is also delivered there by a script, which makes its
  // exact payload visible in the recorded eval.
  test->app->listen_in_page(test->platform->window_id("main"), "ordano://navigate", 7);
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"nav_tasks"});
  const auto evals = test->platform->calls_starting("eval main ");
  // Stops the test unless there is exactly one script, since the lines below read evals[0]. That
  // one script is the event delivery; a second would mean that the command had also acted on the
  // page itself.
  ASSERT_EQ(evals.size(), 1u);
  EXPECT_NE(evals[0].find(R"("payload":{"page":"jobs","path":null})"), std::string::npos) << evals[0];
  EXPECT_EQ(evals[0].find("location"), std::string::npos) << evals[0];
}

// The Help addresses under every setting of the three variables: each command follows its
// own variable only.
struct AddressCase {
  std::string test_name;
  // An empty optional leaves the variable unset, while an empty string sets it to empty text. The
  // two give different results: the default address for the first, an empty address for the
  // second.
  std::optional<std::string> support_variable;
  std::optional<std::string> desktop_url;
  std::optional<std::string> desktop_origin;
  std::string support_opens;
  std::string web_opens;
};

// Failures name the row, not its bytes.
void PrintTo(const AddressCase& row, std::ostream* out) { *out << row.test_name; }

// This address and the next end in a slash, so a row would fail if the program trimmed or
// normalised the value before opening it.
const std::string kSupport = "https://help.example.test/desk/";
const std::string kDesktopUrl = "http://127.0.0.1:8080/";
const std::string kOrigin = "https://origin.example.test";

std::vector<AddressCase> address_cases() {
  // Built on the default address even in rows that set ORDANO_DESKTOP_URL: "desktop_url_only"
  // changes what help_web opens and leaves help_support at the default.
  const std::string support_default = default_url() + "/support";
  // A value that is not valid UTF-8 is treated as unset. The bytes ED A0 80 would encode the
  // surrogate U+D800, which UTF-8 forbids, so that row falls back to the defaults too. Blanks
  // around a valid address are passed on untouched.
  return {
      {"none_set", {}, {}, {}, support_default, default_url()},
      {"support_only", kSupport, {}, {}, kSupport, default_url()},
      {"desktop_url_only", {}, kDesktopUrl, {}, support_default, kDesktopUrl},
      {"origin_only", {}, {}, kOrigin, support_default, default_url()},
      {"support_and_desktop_url", kSupport, kDesktopUrl, {}, kSupport, kDesktopUrl},
      {"support_and_origin", kSupport, {}, kOrigin, kSupport, default_url()},
      {"desktop_url_and_origin", {}, kDesktopUrl, kOrigin, support_default, kDesktopUrl},
      {"all_set", kSupport, kDesktopUrl, kOrigin, kSupport, kDesktopUrl},
      {"empty_values_are_used_as_empty", "", "", kOrigin, "", ""},
      {"blanks_are_kept", " " + kSupport + " ", " " + kDesktopUrl, {}, " " + kSupport + " ", " " + kDesktopUrl},
      {"not_utf8_counts_as_unset", app_test::kNotUtf8, app_test::kNotUtf8, {}, support_default, default_url()},
      {"lone_surrogate_counts_as_unset",
       "https://x.test/\xed\xa0\x80",
       "https://x.test/\xed\xa0\x80",
       {},
       support_default,
       default_url()},
  };
}

class HelpAddresses : public testing::TestWithParam<AddressCase> {};

// support_url() is checked by itself before the menu commands, so a failure shows whether the
// address or the routing to the opener is wrong.
TEST_P(HelpAddresses, EachCommandFollowsItsOwnVariable) {
  const AddressCase& c = GetParam();
  app_test::ScopedEnvironment environment{kVariables};
  // Setting all three from the row, unset ones included, makes the result independent of the
  // environment the tests were started in.
  environment.set("ORDANO_SUPPORT_URL", c.support_variable);
  environment.set("ORDANO_DESKTOP_URL", c.desktop_url);
  environment.set("ORDANO_DESKTOP_ORIGIN", c.desktop_origin);
  auto test = make_test_app();
  EXPECT_EQ(ordano::support_url(), c.support_opens);
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"help_support"});
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"help_web"});
  EXPECT_EQ(test->take_trace(), (std::vector<std::string>{"open_url " + c.support_opens, "open_url " + c.web_opens}));
}

INSTANTIATE_TEST_SUITE_P(EverySetting, HelpAddresses, testing::ValuesIn(address_cases()), app_test::kRowName);

// One application runs the command twice with the variable changed in between. An address stored
// at start-up would open the default both times and fail the second entry.
TEST(HelpAddressesAtRunTime, AreReadWhenTheCommandRuns) {
  app_test::ScopedEnvironment environment{kVariables};
  auto test = make_test_app();
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"help_web"});
  environment.set("ORDANO_DESKTOP_URL", kDesktopUrl);
  ordano::handle_menu_event(*test->app, shell::MenuEvent{"help_web"});
  EXPECT_EQ(test->take_trace(), (std::vector<std::string>{"open_url " + default_url(), "open_url " + kDesktopUrl}));
}

}  // namespace
