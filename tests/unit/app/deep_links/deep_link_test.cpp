/*
 * Runs a table of links through ordano::handle_deep_link and compares the complete trace of window
 * requests, scripts and events with the one built from the row. A link that parses first brings
 * window "main" forward, then either loads a path on the configured origin and announces it, sends
 * a route for the page to open, or adds nothing. The same rows run a second time without window
 * "main", where the window requests and the script drop out and the event remains. The origin is
 * fixed before the handler runs, because the expected addresses spell it out.
 */
#include "app/deep_links.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "support/app_test_app.h"

namespace {

using app_test::location_assign;
using app_test::make_test_app;
using app_test::navigate_page;
using app_test::navigate_path;

using Trace = std::vector<std::string>;

// The trace is compared in order, so these three requests must come in just this sequence and
// before anything the link itself does.
const Trace kForward{"unminimize main", "show main", "focus main"};

// Takes its first argument by value, so appending to it leaves the shared kForward as it was for
// the next row.
Trace join(Trace a, const Trace& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What loading a path on the test origin looks like.
Trace opens(const std::string& path, const std::string& separator = "?") {
  // The script that changes the location comes first and the event with the path second. The
  // marker od_desktop=1 goes on with "?" unless the path already has a query: "/jobs" gives
  // "/jobs?od_desktop=1", while "/jobs?week=2" needs "&" and gives "/jobs?week=2&od_desktop=1".
  // The event carries the path without the marker.
  return {location_assign("\"https://o.test" + path + separator + "od_desktop=1\""), navigate_path(path)};
}
// A route sends one event and runs no location script, which is how its trace differs from that of
// opens().
Trace routes(const std::string& page) { return {navigate_page(page)}; }

// An empty after_forward has two meanings, told apart by parses: with true the three forward
// requests are still expected, with false the trace must be empty.
struct LinkCase {
  std::string test_name;
  std::string link;
  Trace after_forward;  // what follows unminimise, show, focus
  bool parses = true;   // a link that does not parse brings nothing forward
};

// Failures name the row, not its bytes.
void PrintTo(const LinkCase& row, std::ostream* out) { *out << row.test_name; }

// The target is the first pair in query order whose key is "to", "url" or "path", so
// "url=/a&to=/b" loads "/a". No such pair means "/login", an empty value means "/", and a value
// without a leading slash gets one. A route loses its outer slashes, then each leading
// "navigate/", and is then looked up whole as an alias: "navigate/navigate/tasks" becomes "tasks"
// and then "jobs", but "home/x" is no alias and stays.
std::vector<LinkCase> link_cases() {
  return {
      {"no_scheme", "jobs", {}, false},
      {"empty_text", "", {}, false},
      {"blank_text", "   ", {}, false},
      {"bad_web_address", "https://[bad/open", {}, false},

      // The open action and its target.
      {"open_without_query_logs_in", "ordano://open", opens("/login")},
      {"open_to_absolute_path", "ordano://open?to=/jobs", opens("/jobs")},
      {"open_url_relative_path", "ordano://open?url=jobs", opens("/jobs")},
      {"open_path_is_form_decoded", "ordano://open?path=%2Fjobs%3Fweek%3D2", opens("/jobs?week=2", "&")},
      {"plus_and_escapes_decode_to_blanks", "ordano://open?to=/a+b%20c", opens("/a b c")},
      {"bad_utf8_escape_becomes_replacement", "ordano://open?to=/%C3%28", opens("/\xEF\xBF\xBD(")},
      {"first_qualifying_pair_wins", "ordano://open?url=/a&to=/b", opens("/a")},
      {"other_keys_are_passed_over", "ordano://open?x=1&&to=/c", opens("/c")},
      {"key_in_capitals_does_not_qualify", "ordano://open?TO=/b", opens("/login")},
      {"encoded_key_that_decodes_to_to_qualifies", "ordano://open?%74o=/b", opens("/b")},
      {"empty_value_is_the_root", "ordano://open?to=", opens("/")},
      {"key_without_equals_is_the_root", "ordano://open?to", opens("/")},
      {"fragment_is_not_part_of_the_query", "ordano://open?to=/a#/b", opens("/a")},
      {"web_address_loads_its_path_only", "ordano://open?to=https://evil.test/jobs?x=1", opens("/jobs")},
      {"web_address_without_path_loads_root", "ordano://open?url=http://evil.test", opens("/")},
      {"web_prefix_in_capitals_is_a_path", "ordano://open?to=HTTPS://evil.test/x", opens("/HTTPS://evil.test/x")},
      {"web_prefix_that_does_not_parse_is_a_path", "ordano://open?to=http://[bad", opens("/http://[bad")},
      {"host_compared_without_case", "ordano://OPEN?to=/x", opens("/x")},
      {"host_with_port_is_still_open", "ordano://open:8080?to=/x", opens("/x")},
      {"path_exactly_open_under_any_host", "ordano://jobs/open?to=/x", opens("/x")},
      {"no_host_path_open", "ordano:open", opens("/login")},
      {"no_host_path_beginning_with_open", "ordano:opening-hours", opens("/login")},
      {"empty_host_path_beginning_with_open", "ordano:///open/x", opens("/login")},
      {"hosted_web_address_with_path_open", "https://app.ordano.app/open?to=/jobs", opens("/jobs")},

      // The navigate action.
      {"host_is_the_route", "ordano://jobs", routes("jobs")},
      {"host_route_ignores_the_path", "ordano://jobs/ignored", routes("jobs")},
      {"host_with_path_beginning_with_open", "ordano://jobs/opening", routes("jobs")},
      {"navigate_path_is_the_route", "ordano://navigate/jobs/123", routes("jobs/123")},
      {"navigate_path_loses_outer_slashes", "ordano://navigate//jobs//", routes("jobs")},
      {"navigate_host_path_beginning_with_open", "ordano://navigate/opening-hours", routes("opening-hours")},
      {"navigate_without_host", "ordano:navigate/jobs", routes("jobs")},
      {"every_leading_navigate_removed", "ordano://navigate/navigate/navigate/tasks", routes("jobs")},
      {"slash_after_a_removed_navigate_stays", "ordano://navigate/navigate//x", routes("/x")},
      {"navigate_alone_as_path_is_a_route", "ordano:navigate", routes("navigate")},
      {"path_keeps_its_case", "ordano:///OPEN", routes("OPEN")},
      {"path_keeps_its_escapes", "ordano://navigate/%4Aobs", routes("%4Aobs")},
      {"target_ignored_by_navigate", "ordano://navigate/team?to=/x", routes("team")},
      {"hosted_web_address_sends_its_host", "https://app.ordano.app/jobs", routes("app.ordano.app")},
      {"alias_home", "ordano://HOME", routes("dashboard")},
      {"alias_tasks", "ordano://tasks", routes("jobs")},
      {"alias_schedule", "ordano://navigate/schedule", routes("calendar")},
      {"alias_cleaners", "ordano:cleaners", routes("team")},
      {"alias_reports", "ordano://reports/x", routes("reporting")},
      {"alias_settings", "ordano://navigate/settings/", routes("profile")},
      {"alias_applies_to_the_whole_route", "ordano://navigate/home/x", routes("home/x")},
      {"plain_route_unchanged", "ordano://invoices", routes("invoices")},

      // Links that bring the window forward and send nothing.
      {"navigate_alone", "ordano://navigate", {}},
      {"navigate_with_slashes_only", "ordano://navigate///", {}},
      {"empty_host", "ordano://", {}},
      {"scheme_only", "ordano:", {}},
  };
}

// Both tests below share this fixture, so a row is judged against the same origin with and without
// the window.
class DeepLink : public testing::TestWithParam<LinkCase> {
 protected:
  app_test::ScopedEnvironment environment_{{"ORDANO_DESKTOP_ORIGIN"}};
  // opens() builds its addresses on this origin; with another value, the rows that load a path
  // would fail.
  void SetUp() override { environment_.set("ORDANO_DESKTOP_ORIGIN", "https://o.test"); }
};

TEST_P(DeepLink, BringsMainForwardThenActs) {
  const LinkCase& c = GetParam();
  auto test = make_test_app();
  ordano::handle_deep_link(*test->app, c.link);
  EXPECT_EQ(test->take_trace(), c.parses ? join(kForward, c.after_forward) : Trace{});
}

// Rows that do not parse need no special case here: their after_forward is empty, so an empty
// trace is expected anyway.
TEST_P(DeepLink, WithoutWindowMainOnlyTheEventIsSent) {
  const LinkCase& c = GetParam();
  auto test = make_test_app({.main_window = false});
  ordano::handle_deep_link(*test->app, c.link);
  Trace events;
  for (const std::string& line : c.after_forward)
    if (line.starts_with("event ")) events.push_back(line);
  EXPECT_EQ(test->take_trace(), events);
}

// GoogleTest demands that generated names be unique and hold just ASCII letters, digits and
// underscores, so a new row's test_name must keep to that.
INSTANTIATE_TEST_SUITE_P(EdgeCases, DeepLink, testing::ValuesIn(link_cases()), app_test::kRowName);

}  // namespace
