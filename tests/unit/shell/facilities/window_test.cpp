// The window commands: answers from what the platform tells, which window a call means,
// and the requests that reach the platform.
#include <gtest/gtest.h>

#include <ostream>

#include "support/page_app.h"

namespace {

using page_test::make_page_app;
using shell::MonitorInfo;
using shell::PhysicalPosition;
using shell::PhysicalSize;
using shell::WindowGeometry;
using shell::WindowState;

// Gives each test a fresh app with its main window open. Tests set fields of the fake platform,
// ask through a page command, and compare the reply or the recorded calls, so the command code in
// between is what is under test.
class WindowCommands : public testing::Test {
 protected:
  void SetUp() override { test_ = make_page_app(); }
  std::unique_ptr<page_test::PageApp> test_;
};

// Outer and inner values differ in every field, so an answer taken from the wrong pair shows.
// Sizes are physical pixels: with a scale factor of 2 the inner width is still answered as 2880,
// not 1440.
TEST_F(WindowCommands, GeometryIsWhatThePlatformTells) {
  WindowGeometry g;
  g.outer_position = PhysicalPosition{100, 50};
  g.inner_position = PhysicalPosition{101, 88};
  g.outer_size = {2882, 1880};
  g.inner_size = {2880, 1800};
  g.scale_factor = 2;
  test_->platform->geometry[test_->main] = g;
  EXPECT_EQ(test_->ok("window|outer_position"), (nlohmann::json{{"x", 100}, {"y", 50}}));
  EXPECT_EQ(test_->ok("window|inner_position"), (nlohmann::json{{"x", 101}, {"y", 88}}));
  EXPECT_EQ(test_->ok("window|outer_size"), (nlohmann::json{{"width", 2882}, {"height", 1880}}));
  EXPECT_EQ(test_->ok("window|inner_size"), (nlohmann::json{{"width", 2880}, {"height", 1800}}));
  EXPECT_EQ(test_->ok("window|scale_factor"), 2.0);
}

TEST_F(WindowCommands, PositionsThatTheDesktopKeepsAreAnError) {
  WindowGeometry g;  // no positions: the windowing system does not say
  test_->platform->geometry[test_->main] = g;
  const std::string error = "this desktop does not tell applications where their windows are";
  EXPECT_EQ(test_->refused("window|outer_position"), error);
  EXPECT_EQ(test_->refused("window|inner_position"), error);
  // Only the positions are unknown; a desktop that withholds them must still answer for sizes.
  EXPECT_TRUE(test_->call("window|inner_size").ok());
}

// With no label the calling window is meant, which is why the third call, made from the second
// window, answers "Second". A label overrides that and is compared by exact letter case, so "Main"
// finds nothing.
TEST_F(WindowCommands, LabelNamesAnotherWindow) {
  const shell::WindowId other = test_->open_window("second");
  test_->platform->states[other].title = "Second";
  test_->platform->states[test_->main].title = "Ordano";
  EXPECT_EQ(test_->ok("window|title"), "Ordano");
  EXPECT_EQ(test_->ok("window|title", {{"label", "second"}}), "Second");
  EXPECT_EQ(test_->ok("window|title", nlohmann::json::object(), other), "Second");
  EXPECT_EQ(test_->refused("window|title", {{"label", "Main"}}), "no window is labelled \"Main\"");
}

TEST_F(WindowCommands, ClosedWindowIsNoLongerFound) {
  test_->open_window("second");
  // Closed from the platform's side, not by a command, so the app has to drop the window when the
  // platform reports it closed.
  test_->platform->close_window("second");
  EXPECT_EQ(test_->refused("window|is_visible", {{"label", "second"}}), "no window is labelled \"second\"");
  EXPECT_EQ(test_->ok("window|get_all_windows"), (nlohmann::json{"main"}));
}

TEST_F(WindowCommands, GetAllWindowsListsEveryOpenOneInOrder) {
  // "b" is opened before "a", so a list sorted by label would fail; the order is that of opening.
  test_->open_window("b");
  test_->open_window("a");
  EXPECT_EQ(test_->ok("window|get_all_windows"), (nlohmann::json{"main", "b", "a"}));
}

// A successful request with nothing to tell replies null. The dash in the title is outside ASCII,
// so the text has to pass through both ways unharmed.
TEST_F(WindowCommands, SetTitleThenTitle) {
  EXPECT_TRUE(test_->ok("window|set_title", {{"title", "Rota — Ordano"}}).is_null());
  EXPECT_EQ(test_->ok("window|title"), "Rota — Ordano");
  EXPECT_EQ(test_->platform->calls_starting("set_title"), (std::vector<std::string>{"set_title main Rota — Ordano"}));
}

TEST_F(WindowCommands, ThemeIsLightOrDark) {
  EXPECT_EQ(test_->ok("window|theme"), "light");
  // Changed between two questions on the same app, so an answer remembered from the first would be
  // wrong.
  test_->platform->states[test_->main].theme = shell::Theme::dark;
  EXPECT_EQ(test_->ok("window|theme"), "dark");
}

TEST_F(WindowCommands, RequestsReachThePlatformForTheWindowMeant) {
  test_->open_window("second");
  // Building the app and opening windows may record calls too. Remembering the count lets the
  // comparison below cover just the four requests, in their order.
  const size_t before = test_->platform->calls.size();
  test_->ok("window|set_focus");
  test_->ok("window|show", {{"label", "second"}});
  test_->ok("window|unminimize");
  test_->ok("window|internal_toggle_maximize");
  const std::vector<std::string> made(test_->platform->calls.begin() + static_cast<std::ptrdiff_t>(before),
                                      test_->platform->calls.end());
  EXPECT_EQ(made, (std::vector<std::string>{"focus main", "show second", "unminimize main", "toggle_maximize main"}));
}

// The command carries no direction, so the present state decides it: the first call maximizes and
// the second restores. Asking after each shows that the question follows the change.
TEST_F(WindowCommands, ToggleMaximizeTurnsEitherWay) {
  test_->ok("window|internal_toggle_maximize");
  EXPECT_EQ(test_->ok("window|is_maximized"), true);
  test_->ok("window|internal_toggle_maximize");
  EXPECT_EQ(test_->ok("window|is_maximized"), false);
}

// One failing platform is asked for a state and for a geometry, so both kinds of question must
// pass its message on unchanged.
TEST_F(WindowCommands, PlatformFailureIsTheError) {
  test_->platform->query_error = "the window is gone";
  EXPECT_EQ(test_->refused("window|is_focused"), "the window is gone");
  EXPECT_EQ(test_->refused("window|inner_size"), "the window is gone");
}

TEST_F(WindowCommands, MobileOnlyQuestionsAreErrors) {
  EXPECT_EQ(test_->refused("window|activity_name"),
            "\"activity_name\" names a part of mobile systems' windowing; a desktop window has none");
  EXPECT_EQ(test_->refused("window|scene_identifier"),
            "\"scene_identifier\" names a part of mobile systems' windowing; a desktop window has none");
}

// Each state question answers its own field: with one field turned from its default, only
// that question's answer turns.
struct FlagCase {
  std::string test_name;
  std::string command;
  // A pointer to the member lets one test body set and read whichever flag the row names.
  bool WindowState::*field;
};

void PrintTo(const FlagCase& row, std::ostream* out) { *out << row.test_name; }

// Serves both as the test's rows and as the list of questions asked in each row. A flag added here
// is therefore tested itself and also checked to stay unmoved when the others turn. Command and
// field must belong together, or the row fails.
const std::vector<FlagCase> kFlags{
    {"is_always_on_top", "is_always_on_top", &WindowState::always_on_top},
    {"is_closable", "is_closable", &WindowState::closable},
    {"is_decorated", "is_decorated", &WindowState::decorated},
    {"is_enabled", "is_enabled", &WindowState::enabled},
    {"is_focused", "is_focused", &WindowState::focused},
    {"is_fullscreen", "is_fullscreen", &WindowState::fullscreen},
    {"is_maximizable", "is_maximizable", &WindowState::maximizable},
    {"is_maximized", "is_maximized", &WindowState::maximized},
    {"is_minimizable", "is_minimizable", &WindowState::minimizable},
    {"is_minimized", "is_minimized", &WindowState::minimized},
    {"is_resizable", "is_resizable", &WindowState::resizable},
    {"is_visible", "is_visible", &WindowState::visible},
};

class StateQuestion : public testing::TestWithParam<FlagCase> {};

// For the "is_focused" row the state has only "focused" turned from its default. All the questions
// in kFlags are then asked, and only "is_focused" may differ from its default answer. A command
// wired to the wrong field fails in its own row and in the row of that other field.
TEST_P(StateQuestion, AnswersItsOwnField) {
  auto test = make_page_app();
  const WindowState defaults;
  WindowState state;
  // Turns the default instead of setting true, since a flag that is true by default would
  // otherwise not change and the row would prove nothing.
  state.*(GetParam().field) = !(defaults.*(GetParam().field));
  test->platform->states[test->main] = state;
  for (const FlagCase& flag : kFlags) {
    const bool expected = flag.command == GetParam().command ? !(defaults.*(flag.field)) : defaults.*(flag.field);
    EXPECT_EQ(test->ok("window|" + flag.command), expected) << flag.command;
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, StateQuestion, testing::ValuesIn(kFlags), page_test::kRowName);

// Makes a monitor whose work area gives up 32 pixels at the top: it starts 32 lower and is 32
// shorter, so both share the same bottom edge. A 1080 high monitor at y 0 has a work area from 32
// to 1080, which is 1048 high.
MonitorInfo monitor(std::string name, PhysicalPosition at, PhysicalSize size, bool primary) {
  MonitorInfo m;
  m.name = std::move(name);
  m.position = at;
  m.size = size;
  m.work_area_position = {at.x, at.y + 32};
  m.work_area_size = {size.width, size.height - 32};
  m.scale_factor = 1;
  m.primary = primary;
  return m;
}

class MonitorCommands : public WindowCommands {
 protected:
  void SetUp() override {
    // Has to run first, because it creates the app whose platform gets the monitors.
    WindowCommands::SetUp();
    // The two stand side by side and meet at x 1920. The primary one is second, so that "primary"
    // and "first" give different answers, and the lower height of DP-1 leaves a gap beneath it
    // that belongs to no monitor.
    test_->platform->monitor_list = {monitor("DP-1", {0, 0}, {1920, 1080}, false),
                                     monitor("HDMI-1", {1920, 0}, {2560, 1440}, true)};
  }
};

// The whole object is compared, so an added key fails as surely as a missing one. The mark for the
// primary monitor, for instance, is not part of the reply.
TEST_F(MonitorCommands, MonitorReplyShape) {
  EXPECT_EQ(
      test_->ok("window|available_monitors")[0],
      (nlohmann::json{{"name", "DP-1"},
                      {"position", {{"x", 0}, {"y", 0}}},
                      {"size", {{"width", 1920}, {"height", 1080}}},
                      {"workArea", {{"position", {{"x", 0}, {"y", 32}}}, {"size", {{"width", 1920}, {"height", 1048}}}}},
                      {"scaleFactor", 1.0}}));
  EXPECT_EQ(test_->ok("window|available_monitors").size(), 2u);
}

// Steps down through the fallbacks: the marked monitor, then the first in the list once no mark is
// left, then null when there are no monitors.
TEST_F(MonitorCommands, PrimaryIsTheMarkedOneElseTheFirst) {
  EXPECT_EQ(test_->ok("window|primary_monitor")["name"], "HDMI-1");
  test_->platform->monitor_list[1].primary = false;
  EXPECT_EQ(test_->ok("window|primary_monitor")["name"], "DP-1");
  test_->platform->monitor_list.clear();
  EXPECT_TRUE(test_->ok("window|primary_monitor").is_null());
}

// An unknown monitor is answered with null and not with an error, unlike an unknown window or
// pointer position.
TEST_F(MonitorCommands, CurrentMonitorOrNull) {
  test_->platform->window_monitor_index = 1;
  EXPECT_EQ(test_->ok("window|current_monitor")["name"], "HDMI-1");
  test_->platform->window_monitor_index.reset();
  EXPECT_TRUE(test_->ok("window|current_monitor").is_null());
}

// A monitor holds the points from its left and top edges up to, but not including, its right and
// bottom ones. So x 1919.5 is still on DP-1 and 1920 is on HDMI-1, while y 1080 at x 100 is just
// below DP-1 and on no monitor.
TEST_F(MonitorCommands, MonitorFromPointTakesTheLeftAndTopEdgesOnly) {
  EXPECT_EQ(test_->ok("window|monitor_from_point", {{"x", 1919.5}, {"y", 0}})["name"], "DP-1");
  EXPECT_EQ(test_->ok("window|monitor_from_point", {{"x", 1920}, {"y", 1200}})["name"], "HDMI-1");
  EXPECT_TRUE(test_->ok("window|monitor_from_point", {{"x", 100}, {"y", 1080}}).is_null());
  EXPECT_TRUE(test_->ok("window|monitor_from_point", {{"x", -1}, {"y", 10}}).is_null());
}

TEST_F(WindowCommands, CursorPositionOrTheDesktopsSilence) {
  // A negative coordinate is a proper answer, as the desktop may reach left of its origin. Only an
  // absent position is an error.
  test_->platform->cursor = PhysicalPosition{-20, 400};
  EXPECT_EQ(test_->ok("window|cursor_position"), (nlohmann::json{{"x", -20}, {"y", 400}}));
  test_->platform->cursor.reset();
  EXPECT_EQ(test_->refused("window|cursor_position"), "the windowing system does not tell where the pointer is");
}

}  // namespace
