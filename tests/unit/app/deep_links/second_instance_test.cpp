/*
 * Checks what ordano::on_second_instance does with the arguments of a later launch. The first
 * argument is passed over, the qualifying ones after it are handled as deep links one at a time,
 * and a last set of window requests follows once, whether or not there was a link. The tests
 * compare whole traces, so they also fix that order when window "main" is absent, when a script
 * fails and when window requests are refused.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/deep_links.h"
#include "build_settings.h"
#include "support/app_test_app.h"

namespace {

using app_test::make_test_app;
using app_test::navigate_page;
using app_test::navigate_path;

using Trace = std::vector<std::string>;

// Stands in the first position, which is never read as a link; the rows put their real arguments
// after it.
const std::string kProgram = "/opt/ordano/ordano-desktop";
const Trace kLinkForward{"unminimize main", "show main", "focus main"};
// The same three requests as for a link but with focus first, so a trace shows which step made
// them.
const Trace kFinal{"focus main", "unminimize main", "show main"};

// Appends the parts in the order given, so a expected trace reads in the same sequence as the
// calls it stands for.
Trace join(std::initializer_list<Trace> parts) {
  Trace all;
  for (const Trace& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A later launch with two links, a page address and a page name, and the trace it leaves when
// every part of both is made.
const std::vector<std::string> kOpenAThenTeam{kProgram, "ordano://open?to=/a", "ordano://team"};
// Twelve lines: three forward requests, script and event for "/a", three more requests, the event
// for "team", then the final three. The failure tests expect this same trace, since a call that
// fails is still recorded.
Trace open_a_then_team_trace() {
  return join({kLinkForward,
               {app_test::location_assign("\"https://o.test/a?od_desktop=1\""), navigate_path("/a")},
               kLinkForward,
               {navigate_page("team")},
               kFinal});
}

// Changes just the letters a to z, so the result does not depend on the locale, and dots and
// digits in a domain stay as they are.
std::string ascii_uppercase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Taken from the build settings so that the rows follow the configured domain. Returning a
// std::string lets them join it to literals with +.
std::string hosted_domain() { return build_settings::HOSTED_DOMAIN; }

// The trace here is the complete one, with the final requests included, so a launch without a
// usable link still expects kFinal and not an empty trace.
struct LaunchCase {
  std::string test_name;
  std::vector<std::string> args;
  Trace trace;
};

// Failures name the row, not its bytes.
void PrintTo(const LaunchCase& row, std::ostream* out) { *out << row.test_name; }

std::vector<LaunchCase> launch_cases() {
  return {
      {"program_path_alone", {kProgram}, kFinal},
      {"no_arguments_at_all", {}, kFinal},
      {"one_link", {kProgram, "ordano://jobs"}, join({kLinkForward, {navigate_page("jobs")}, kFinal})},
      {"the_first_argument_is_never_a_link", {"ordano://jobs"}, kFinal},
      {"other_arguments_are_skipped",
       {kProgram, "--verbose", "ordano://team", "/tmp/file"},
       join({kLinkForward, {navigate_page("team")}, kFinal})},
      {"scheme_in_capitals_is_skipped", {kProgram, "ORDANO://OPEN"}, kFinal},
      {"scheme_without_slashes_is_skipped", {kProgram, "ordano:jobs"}, kFinal},
      {"shorter_than_the_prefix_is_skipped", {kProgram, "ordano:/"}, kFinal},
      {"link_that_sends_nothing_still_comes_forward", {kProgram, "ordano://"}, join({kLinkForward, kFinal})},
      {"hosted_web_address_sends_its_host",
       {kProgram, "https://app." + hosted_domain() + "/jobs"},
       join({kLinkForward, {navigate_page("app." + hosted_domain())}, kFinal})},
      {"hosted_web_address_with_path_open_loads_its_target",
       {kProgram, "https://app." + hosted_domain() + "/open?to=/jobs"},
       join({kLinkForward,
             {app_test::location_assign("\"https://o.test/jobs?od_desktop=1\""), navigate_path("/jobs")},
             kFinal})},
      {"hosted_domain_in_capitals_is_skipped", {kProgram, "https://APP." + ascii_uppercase(hosted_domain())}, kFinal},
      {"hosted_domain_in_no_url_is_ignored_by_the_link_handler", {kProgram, "notes-" + hosted_domain() + ".txt"}, kFinal},
  };
}

// The TEST_F cases below use this fixture too. They run without a parameter, so they must not call
// GetParam().
class SecondInstance : public testing::TestWithParam<LaunchCase> {
 protected:
  app_test::ScopedEnvironment environment_{{"ORDANO_DESKTOP_ORIGIN"}};
  void SetUp() override { environment_.set("ORDANO_DESKTOP_ORIGIN", "https://o.test"); }
};

// The final requests appear in the expected trace of each row, even the one with an empty argument
// list, so the handler must cope with having no first argument.
TEST_P(SecondInstance, HandlesQualifyingArgumentsThenBringsMainForward) {
  auto test = make_test_app();
  ordano::on_second_instance(*test->app, GetParam().args, "/home/user");
  EXPECT_EQ(test->take_trace(), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(Arguments, SecondInstance, testing::ValuesIn(launch_cases()), app_test::kRowName);

// Three links take 3+1, 3+2 and 3+1 lines, and the final requests add 3, for 16 in all. The
// forward requests of one link come after the event of the link before it, so the links are not
// gathered into one batch.
TEST_F(SecondInstance, ThreeLinksAreHandledInOrderEachCompletelyThenTheFinalRequestsOnce) {
  auto test = make_test_app();
  ordano::on_second_instance(*test->app, {kProgram, "ordano://jobs", "ordano://open?to=/a", "ordano://home"},
                             "/home/user");
  EXPECT_EQ(test->take_trace(),
            join({kLinkForward,
                  {navigate_page("jobs")},
                  kLinkForward,
                  {app_test::location_assign("\"https://o.test/a?od_desktop=1\""), navigate_path("/a")},
                  kLinkForward,
                  {navigate_page("dashboard")},
                  kFinal}));
}

// Both the forward requests and the final ones need the window, and so does the location script.
// What is left is one event per link, in argument order.
TEST_F(SecondInstance, WithoutWindowMainTheLinksStillSendTheirEvents) {
  auto test = make_test_app({.main_window = false});
  ordano::on_second_instance(*test->app, {kProgram, "ordano://jobs", "ordano://open?to=/a"}, "/home/user");
  EXPECT_EQ(test->take_trace(), (Trace{navigate_page("jobs"), navigate_path("/a")}));
}

// The failing script is still recorded, so the trace equals that of a run without failures. A
// handler that gave up at the error would lose the event for "/a" and everything after it.
TEST_F(SecondInstance, AFailedScriptDoesNotStopTheLaterLinksOrTheFinalRequests) {
  auto test = make_test_app();
  test->platform->script_error = "web view gone";
  ordano::on_second_instance(*test->app, kOpenAThenTeam, "/home/user");
  EXPECT_EQ(test->take_trace(), open_a_then_team_trace());
}

}  // namespace

namespace {

// Every window request refused at once, or one at a time: the requests after a refused one
// are still made, and so are the link's script and event.
class RefusedWindowRequests : public testing::TestWithParam<std::set<std::string>> {
 protected:
  app_test::ScopedEnvironment environment_{{"ORDANO_DESKTOP_ORIGIN"}};
  // The first link of kOpenAThenTeam loads "/a" on this origin, and the expected script contains
  // it.
  void SetUp() override { environment_.set("ORDANO_DESKTOP_ORIGIN", "https://o.test"); }
};

// The fake records a request before its refusal matters to the caller, so a refused one still
// shows in the trace, and a missing line means the handler stopped early.
TEST_P(RefusedWindowRequests, AreDiscardedAndTheNextRequestIsStillMade) {
  auto test = make_test_app();
  test->platform->failing_window_requests = GetParam();
  ordano::on_second_instance(*test->app, kOpenAThenTeam, "/home/user");
  EXPECT_EQ(test->take_trace(), open_a_then_team_trace());
}

INSTANTIATE_TEST_SUITE_P(Requests, RefusedWindowRequests,
                         testing::Values(std::set<std::string>{"unminimize"}, std::set<std::string>{"show"},
                                         std::set<std::string>{"focus"},
                                         std::set<std::string>{"unminimize", "show", "focus"}),
                         [](const testing::TestParamInfo<std::set<std::string>>& p) {
                           // A std::set iterates in sorted order, so the set with all three gives
                           // "focus_show_unminimize". The underscore goes in only when the name
                           // already has text, which keeps it from leading.
                           std::string name;
                           for (const std::string& r : p.param) name += (name.empty() ? "" : "_") + r;
                           return name;
                         });

// Confirms that the setting used above really makes the window calls fail. If it had no effect,
// the parameterised test would pass without having tested a refusal.
TEST(RefusedWindowRequests, ReachTheCallerAsErrors) {
  auto test = make_test_app();
  test->platform->failing_window_requests = {"unminimize", "show", "focus"};
  auto window = test->app->get_window("main");
  ASSERT_TRUE(window.has_value());
  EXPECT_FALSE(window->unminimize().ok());
  EXPECT_FALSE(window->show().ok());
  EXPECT_FALSE(window->set_focus().ok());
}

}  // namespace
