// The webview commands: new windows from pages, and what is asked of web views.
#include <gtest/gtest.h>

#include <ostream>

#include "support/page_app.h"

namespace {

using page_test::make_page_app;

// One "url" argument and what should come of it. An empty "opened" stands for refusal, which is
// unambiguous because a window that is made has some URL.
struct NewWindowUrl {
  std::string test_name;
  nlohmann::json url;  // null: not given
  std::string opened;  // the URL the window is made with, or "" when refused
};

void PrintTo(const NewWindowUrl& row, std::ostream* out) { *out << row.test_name; }

class CreateWebviewWindowUrl : public testing::TestWithParam<NewWindowUrl> {};

TEST_P(CreateWebviewWindowUrl, OpensOrRefuses) {
  auto test = make_page_app();
  nlohmann::json args{{"label", "help"}};
  // For a null row the key is left out altogether, so the default is tested as a page that gives
  // no "url" would meet it.
  if (!GetParam().url.is_null()) args["url"] = GetParam().url;
  auto made = test->call("webview|create_webview_window", args);
  if (GetParam().opened.empty()) {
    EXPECT_FALSE(made.ok());
    // An error alone would not be enough: a refused URL must also leave no window behind under
    // that label.
    EXPECT_EQ(test->platform->window("help"), nullptr);
    return;
  }
  ASSERT_TRUE(made.ok()) << made.error();
  EXPECT_EQ(made.value(), "help");
  // Stops the test here when the window is absent, because the next line reads through the
  // pointer.
  ASSERT_NE(test->platform->window("help"), nullptr);
  EXPECT_EQ(test->platform->window("help")->url, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, CreateWebviewWindowUrl,
    testing::Values(NewWindowUrl{"default_is_own_start_page", nullptr, "ordano-app://localhost/index.html"},
                    NewWindowUrl{"own_page_path", "/help/index.html", "ordano-app://localhost/help/index.html"},
                    NewWindowUrl{"https_address", "https://example.com/a?b#c", "https://example.com/a?b#c"},
                    NewWindowUrl{"http_address", "http://127.0.0.1:5173/", "http://127.0.0.1:5173/"},
                    NewWindowUrl{"script_url_refused", "javascript:alert(1)", ""},
                    NewWindowUrl{"file_url_refused", "file:///etc/passwd", ""},
                    NewWindowUrl{"data_url_refused", "data:text/html,hi", ""}),
    page_test::kRowName);

// The height of 480.5 shows that fractions survive the trip from JSON to the window's spec. Only a
// minimum width is sent, and the minimum height must then stay unset rather than become zero.
TEST(CreateWebviewWindow, TakesTheOptionsGiven) {
  auto test = make_page_app();
  test->ok("webview|create_webview_window", {{"label", "report"},
                                             {"title", "Report"},
                                             {"width", 640},
                                             {"height", 480.5},
                                             {"minWidth", 320},
                                             {"resizable", false},
                                             {"center", false}});
  const shell::WindowSpec* spec = test->platform->window("report");
  ASSERT_NE(spec, nullptr);
  EXPECT_EQ(spec->title, "Report");
  EXPECT_EQ(spec->inner_width, 640);
  EXPECT_EQ(spec->inner_height, 480.5);
  EXPECT_EQ(spec->min_inner_width, 320);
  EXPECT_FALSE(spec->min_inner_height.has_value());
  EXPECT_FALSE(spec->resizable);
  EXPECT_FALSE(spec->centered);
}

// "main" is taken by the window that make_page_app opens. The empty label and the one with a space
// break the rule on characters, while a missing label fails earlier, on its type.
TEST(CreateWebviewWindow, RefusesBadAndTakenLabels) {
  auto test = make_page_app();
  EXPECT_EQ(test->refused("webview|create_webview_window", {{"label", "main"}}),
            "a window labelled \"main\" exists already");
  EXPECT_EQ(test->refused("webview|create_webview_window", {{"label", ""}}),
            "\"\" is not a window label: letters, digits, \"-\", \"/\", \":\" and \"_\" only");
  EXPECT_EQ(test->refused("webview|create_webview_window", {{"label", "a b"}}),
            "\"a b\" is not a window label: letters, digits, \"-\", \"/\", \":\" and \"_\" only");
  EXPECT_EQ(test->refused("webview|create_webview_window", nlohmann::json::object()), "\"label\" must be a text");
}

TEST(CreateWebviewWindow, ItsPagesGetNoGrants) {
  const std::string key = "plugin:window|title";
  // Both commands are granted to begin with, so a later refusal cannot come from a grant that was
  // never given.
  auto test = make_page_app({.route_menu_events = false, .granted = {key, "plugin:webview|create_webview_window"}});
  EXPECT_EQ(test->bridge("plugin:webview|create_webview_window", {{"label", "popup"}}),
            (nlohmann::json{{"ok", "popup"}}));
  const shell::WindowId popup = test->platform->window_id("popup");
  // The third argument is the window the call comes from. The very command granted above is
  // refused when the new window's page asks.
  EXPECT_EQ(test->bridge(key, nlohmann::json::object(), popup),
            (nlohmann::json{{"error", "Command plugin:window|title not allowed by ACL"}}));
  // The same call from the main window still works, which shows that the refusal depends on the
  // calling window and not on the command.
  EXPECT_TRUE(test->bridge(key, nlohmann::json::object()).contains("ok"));
}

// Each window has one web view bearing the window's own label, so both fields agree. The main
// window comes first because it was opened first.
TEST(Webviews, AllOpenOnesWithTheirWindows) {
  auto test = make_page_app();
  test->open_window("side");
  EXPECT_EQ(test->ok("webview|get_all_webviews"), (nlohmann::json{{{"label", "main"}, {"windowLabel", "main"}},
                                                                  {{"label", "side"}, {"windowLabel", "side"}}}));
}

// The four numbers all differ, so a swapped axis or a position answered as a size would show.
// Without a label the calling window's web view is meant, and an unknown label is an error rather
// than a fallback to that one.
TEST(Webviews, PositionAndSizeInTheirWindow) {
  auto test = make_page_app();
  shell::WindowGeometry g;
  g.webview_position = {0, 56};
  g.webview_size = {2880, 1744};
  test->platform->geometry[test->main] = g;
  EXPECT_EQ(test->ok("webview|webview_position"), (nlohmann::json{{"x", 0}, {"y", 56}}));
  EXPECT_EQ(test->ok("webview|webview_size"), (nlohmann::json{{"width", 2880}, {"height", 1744}}));
  EXPECT_EQ(test->refused("webview|webview_size", {{"label", "gone"}}), "no window is labelled \"gone\"");
}

// Both calls come from the main window; only the label sends the second to "side". The recorded
// calls are compared whole, so a toggle that hit both web views would fail.
TEST(Webviews, ToggleDevtoolsOfTheWebViewMeant) {
  auto test = make_page_app();
  test->open_window("side");
  test->ok("webview|internal_toggle_devtools");
  test->ok("webview|internal_toggle_devtools", {{"label", "side"}});
  EXPECT_EQ(test->platform->calls_starting("toggle_devtools"),
            (std::vector<std::string>{"toggle_devtools main", "toggle_devtools side"}));
}

}  // namespace
