/*
 * Runs setup_app against the fake platform and reads back the calls it made: application menu
 * first, then the URL scheme, then window main. Errors from the menu or the window are returned,
 * while a refused scheme registration is not. The later cases follow links into the app, either
 * from the command line, where they wait for the first document, or as events sent while it runs.
 */
#include <gtest/gtest.h>

#include "app/init_script.h"
#include "app/setup.h"
#include "build_settings.h"
#include "shell/facilities/deep_link.h"
#include "support/fake_app.h"

namespace {

TEST(SetupApp, InstallsTheMenuRegistersTheSchemeAndOpensWindowMain) {
  FakeApp f = make_fake_app();
  auto done = ordano::setup_app(*f.app);
  ASSERT_TRUE(done.ok()) << done.error();
  // The first recorded call belongs to making the fake app, not to setup_app, so it is skipped.
  std::vector<std::string> calls(f.platform->calls.begin() + 1, f.platform->calls.end());  // after create_runtime
  EXPECT_EQ(calls, (std::vector<std::string>{"set_app_menu", "register_url_scheme ordano app.ordano.desktop",
                                             "create_window main ordano-app://localhost/index.html"}));
  ASSERT_TRUE(f.platform->app_menu.has_value());
  EXPECT_EQ(f.platform->app_menu->menus.size(), 8u);

  const shell::WindowSpec* w = f.platform->window("main");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->title, "Ordano");
  EXPECT_EQ(w->inner_width, 1440);
  EXPECT_EQ(w->inner_height, 900);
  EXPECT_EQ(w->min_inner_width, 1100);
  EXPECT_EQ(w->min_inner_height, 700);
  EXPECT_TRUE(w->resizable);
  EXPECT_TRUE(w->centered);
  // Exactly one script, equal to what build_init_script gives in the same environment.
  EXPECT_EQ(w->init_scripts, (std::vector<std::string>{ordano::build_init_script()}));
  EXPECT_TRUE(f.app->get_window("main").has_value());
}

// Registration comes before the window in setup_app, so returning its error would leave the user
// without a window.
TEST(SetupApp, ARefusedRegistrationIsIgnored) {
  FakeApp f = make_fake_app({"/opt/ordano/ordano-desktop"},
                            [](shell::fake::FakePlatform& p) { p.scheme_error = "read-only home"; });
  EXPECT_TRUE(ordano::setup_app(*f.app).ok());
  EXPECT_NE(f.platform->window("main"), nullptr);
}

// The menu is installed before the window is made, so this error ends the set-up with no window to
// clean up.
TEST(SetupApp, AnApplicationMenuThatCannotBeSetIsReturnedAndNoWindowIsMade) {
  FakeApp f = make_fake_app({"/opt/ordano/ordano-desktop"},
                            [](shell::fake::FakePlatform& p) { p.app_menu_error = "no menu bar here"; });
  auto done = ordano::setup_app(*f.app);
  ASSERT_FALSE(done.ok());
  EXPECT_EQ(done.error(), "no menu bar here");
  EXPECT_TRUE(f.platform->windows.empty());
}

// Object 3 is the fourth item of Navigate: dashboard, schedule, tasks, bookings. The build fails
// before there is a bar to install, which is why set_app_menu is never called.
TEST(SetupApp, AMenuTheToolkitRefusesIsReturnedAndNoWindowIsMade) {
  FakeApp f =
      make_fake_app({"/opt/ordano/ordano-desktop"}, [](shell::fake::FakePlatform& p) { p.refuse_menu_object = 3; });
  auto done = ordano::setup_app(*f.app);
  ASSERT_FALSE(done.ok());
  EXPECT_EQ(done.error(), "the toolkit refused item nav_bookings");
  EXPECT_TRUE(f.platform->windows.empty());
  EXPECT_TRUE(f.platform->calls_starting("set_app_menu").empty());
}

TEST(SetupApp, AWindowThatCannotBeBuiltIsReturned) {
  FakeApp f = make_fake_app({"/opt/ordano/ordano-desktop"},
                            [](shell::fake::FakePlatform& p) { p.window_error = "no web view"; });
  auto done = ordano::setup_app(*f.app);
  ASSERT_FALSE(done.ok());
  EXPECT_EQ(done.error(), "no web view");
}

struct LaunchCase {
  const char* name;
  std::vector<std::string> argv;
  // Unset means that the launch carried no link, as opposed to an empty list.
  std::optional<std::vector<std::string>> urls;
};

class LaunchUrls : public testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchUrls, AreTheOneArgumentWhenItIsALinkOfOurScheme) {
  FakeApp f = make_fake_app(GetParam().argv);
  // Gives a null pointer if the facility is absent or of another type, so it is checked before
  // use.
  auto* deep_link = f.app->facility_as<shell::DeepLinkFacility>("deep-link");
  ASSERT_NE(deep_link, nullptr);
  EXPECT_EQ(deep_link->launch_urls(), GetParam().urls);
}

// The first element is the program's path, so "one argument" means two elements. Two valid links
// are refused just like none. The serialised row gets its scheme in lower case, ORDANO to ordano,
// while Navigate/Rota keeps its capitals.
INSTANTIATE_TEST_SUITE_P(
    Rule, LaunchUrls,
    testing::Values(
        LaunchCase{"no_argument", {"/bin/od"}, std::nullopt},
        LaunchCase{"a_link", {"/bin/od", "ordano://open?to=/jobs"}, std::vector<std::string>{"ordano://open?to=/jobs"}},
        LaunchCase{
            "serialised", {"/bin/od", "ORDANO://Navigate/Rota"}, std::vector<std::string>{"ordano://Navigate/Rota"}},
        LaunchCase{"bare_scheme", {"/bin/od", "ordano:"}, std::vector<std::string>{"ordano:"}},
        LaunchCase{"other_scheme", {"/bin/od", "https://app.ordano.app/jobs"}, std::nullopt},
        LaunchCase{"not_a_url", {"/bin/od", "jobs"}, std::nullopt},
        LaunchCase{"two_arguments", {"/bin/od", "ordano://open", "ordano://open"}, std::nullopt},
        LaunchCase{"looks_like_an_option", {"/bin/od", "--gapplication-service"}, std::nullopt}),
    [](const testing::TestParamInfo<LaunchCase>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

TEST(SetupApp, ALaunchLinkIsHandledWhenWindowMainShowsItsFirstDocument) {
  // The expected URL is built from DEFAULT_APP_URL, so an origin inherited from the environment
  // would break the comparison.
  unsetenv("ORDANO_DESKTOP_ORIGIN");
  FakeApp f = make_fake_app({"/opt/ordano/ordano-desktop", "ordano://open?to=/jobs"});
  ASSERT_TRUE(ordano::setup_app(*f.app).ok());
  // The link is known from the command line already, but a script run now would have no document
  // to act on.
  EXPECT_TRUE(f.platform->calls_starting("eval ").empty()) << "nothing has loaded yet";
  f.platform->start_document("main");
  const std::string url = std::string("\"") + build_settings::DEFAULT_APP_URL + "/jobs?od_desktop=1\"";
  // It replaces the splash page, and tells it so.
  EXPECT_EQ(f.platform->calls_starting("eval "),
            (std::vector<std::string>{"eval main if(window.location.protocol===\"ordano-app:\"){"
                                      "window.__ORDANO_SHELL_NAVIGATED__=true;window.location.replace(" +
                                      url + ")}else window.location.assign(" + url + ")"}));
  EXPECT_EQ(f.platform->calls_starting("focus main").size(), 1u);
  // A reload or a later page starts a document too; handling the link again would throw the user
  // back to /jobs.
  f.platform->start_document("main");
  EXPECT_EQ(f.platform->calls_starting("eval ").size(), 1u) << "handed over once";
}

}  // namespace

namespace {

TEST(SetupApp, SubscribesTheDeepLinkListenerToNewUrlEvents) {
  FakeApp f = make_fake_app();
  ASSERT_TRUE(ordano::setup_app(*f.app).ok());
  // Remembers where the set-up's own calls end, so that the comparison below sees just what the
  // event caused.
  const size_t before = f.platform->calls.size();
  // The payload is a JSON array of links, here with one element.
  ASSERT_TRUE(f.app->emit(shell::new_url_event, R"(["ordano://navigate/jobs"])").ok());
  std::vector<std::string> calls(f.platform->calls.begin() + static_cast<std::ptrdiff_t>(before),
                                 f.platform->calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"unminimize main", "show main", "focus main"}));
}

}  // namespace
