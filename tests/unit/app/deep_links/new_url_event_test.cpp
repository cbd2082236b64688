/*
 * Feeds event payloads to ordano::on_deep_link_urls, which reads them as a JSON array of absolute
 * URLs and handles the links in array order. A payload counts as a whole: one bad element, or any
 * stray text around the array, and no link in it is handled. The last test makes the call from a
 * worker thread while the application loop runs, and checks that the window requests and the
 * script keep their order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/deep_links.h"
#include "support/app_test_app.h"

namespace {

using namespace std::string_literals;
using app_test::make_test_app;
using app_test::navigate_page;

using Trace = std::vector<std::string>;

struct PayloadCase {
  std::string test_name;
  std::string payload;
  std::vector<std::string> routes;  // the links handled, each by its route; empty: the event is ignored
};

// Failures name the row, not its bytes.
void PrintTo(const PayloadCase& row, std::ostream* out) { *out << row.test_name; }

std::vector<PayloadCase> payload_cases() {
  return {
      {"one_link", R"(["ordano://jobs"])", {"jobs"}},
      {"links_in_array_order", R"(["ordano://team","ordano://home","ordano://jobs"])", {"team", "dashboard", "jobs"}},
      {"empty_array_does_nothing", "[]", {}},
      {"json_whitespace_around_and_between",
       " \t\r\n[ \"ordano://jobs\" ,\n\t\"ordano://team\"\r\n] \n",
       {"jobs", "team"}},
      {"json_escapes_are_read", R"(["ordano:\/\/navigate\/\u006aobs"])", {"jobs"}},
      {"any_absolute_url", R"(["https://app.ordano.app/x"])", {"app.ordano.app"}},
      {"one_bad_url_drops_the_good_one", R"(["ordano://jobs","not a url"])", {}},
      {"a_number_element", R"(["ordano://jobs",1])", {}},
      {"a_null_element", R"(["ordano://jobs",null])", {}},
      {"a_nested_array", R"([["ordano://jobs"]])", {}},
      {"a_bare_string", R"("ordano://jobs")", {}},
      {"an_object", R"({"url":"ordano://jobs"})", {}},
      {"null", "null", {}},
      {"empty_payload", "", {}},
      {"trailing_comma", R"(["ordano://jobs",])", {}},
      {"single_quotes", "['ordano://jobs']", {}},
      {"text_after_the_array", R"(["ordano://jobs"] x)", {}},
      {"second_array_after_the_first", R"(["ordano://jobs"][])", {}},
      {"nul_after_the_array", "[\"ordano://jobs\"]\0"s, {}},
      {"nul_then_garbage_after_the_array", "[\"ordano://jobs\"]\0garbage"s, {}},
      {"nul_inside_a_string", "[\"ordano://jobs\0\"]"s, {}},
      {"comment_after_the_array", R"(["ordano://jobs"] // more)", {}},
      {"form_feed_is_not_json_whitespace", "[\"ordano://jobs\"]\f", {}},
      {"vertical_tab_is_not_json_whitespace", "\v[\"ordano://jobs\"]", {}},
      {"no_break_space_is_not_json_whitespace", "\xC2\xA0[\"ordano://jobs\"]", {}},
      {"byte_order_mark_is_not_json_whitespace", "\xEF\xBB\xBF[\"ordano://jobs\"]", {}},
      {"lone_surrogate_escape", R"(["ordano://jobs","\ud800"])", {}},
      {"invalid_utf8_in_a_string", "[\"ordano://jobs\",\"ordano://\xff\"]", {}},
      {"unterminated", R"(["ordano://jobs")", {}},
  };
}

// No origin is set here, because the links in the table are routes or are rejected, and none loads
// an address.
class NewUrlEvent : public testing::TestWithParam<PayloadCase> {};

// A good link ahead of a bad one must leave no trace, so the payload has to be checked to its end
// before the first link is acted on.
TEST_P(NewUrlEvent, HandlesEveryLinkOrNone) {
  auto test = make_test_app();
  ordano::on_deep_link_urls(*test->app, shell::Event{ordano::kNewUrlEvent, GetParam().payload});
  Trace want;
  // The forward requests are repeated for each link, so a payload with two links expects eight
  // lines. The s suffixes give the braced list one element type, std::string, to match
  // navigate_page(route).
  for (const std::string& route : GetParam().routes)
    for (const std::string& line : {"unminimize main"s, "show main"s, "focus main"s, navigate_page(route)})
      want.push_back(line);
  EXPECT_EQ(test->take_trace(), want);
}

INSTANTIATE_TEST_SUITE_P(Payloads, NewUrlEvent, testing::ValuesIn(payload_cases()), app_test::kRowName);

TEST(NewUrlEventFromAWorkerThread, WindowRequestsAndScriptReachTheLoopInOrder) {
  app_test::ScopedEnvironment environment{{"ORDANO_DESKTOP_ORIGIN"}};
  environment.set("ORDANO_DESKTOP_ORIGIN", "https://o.test");
  auto test = make_test_app();
  // The step runs inside run(), so the worker makes its call while the loop is active.
  test->platform->session = {[&] {
    std::thread page_call([&] {
      ordano::on_deep_link_urls(*test->app, shell::Event{ordano::kNewUrlEvent, R"(["ordano://open?to=/a"])"});
    });
    // The step waits here for the worker. A handler that in turn waited for this step to finish
    // would hang the test. Joining also keeps the captured test object in use until the worker is
    // done with it.
    page_call.join();
  }};
  test->app->run({});
  Trace window_calls;
  // Picks out the requests on window "main" and the scripts run in it; other recorded calls, the
  // event among them, are not part of this check.
  for (const std::string& line : test->platform->calls)
    if (line.ends_with(" main") || line.starts_with("eval main ")) window_calls.push_back(line);
  EXPECT_EQ(window_calls, (Trace{"unminimize main", "show main", "focus main",
                                 app_test::location_assign("\"https://o.test/a?od_desktop=1\"")}));
}

}  // namespace
