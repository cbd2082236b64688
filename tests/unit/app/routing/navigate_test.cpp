/*
 * Checks what a navigation request turns into: payload to JSON text, JSON text to pages and native
 * listeners, and an application path to a location script followed by an event. The delivery cases
 * build an app with make_test_app, act on it, then compare what the fake platform recorded with
 * exact strings, so order matters as much as content. A page gets an event only after
 * listen_in_page; native events show up in the trace without it. Cases that depend on
 * ORDANO_DESKTOP_ORIGIN set it before load_app_path runs.
 */
#include "app/navigate.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "support/app_test_app.h"

namespace {

using app_test::location_assign;
using app_test::make_test_app;
using app_test::navigate_path;
using ordano::NavigatePayload;

// One payload and the text it must become. An unset json means the payload has no JSON form at
// all, which differs from a payload with both fields unset: that one still gives
// {"page":null,"path":null}.
struct PayloadCase {
  std::string test_name;
  NavigatePayload payload;
  std::optional<std::string> json;
};

// Failures name the row, not its bytes.
void PrintTo(const PayloadCase& row, std::ostream* out) { *out << row.test_name; }

class NavigatePayloadJson : public testing::TestWithParam<PayloadCase> {};

// Both sides are optionals, so one comparison covers equal text and no text. Key order and spacing
// count too.
TEST_P(NavigatePayloadJson, IsWrittenExactly) {
  EXPECT_EQ(ordano::navigate_payload_json(GetParam().payload), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, NavigatePayloadJson,
    testing::Values(PayloadCase{"route", {"rota", std::nullopt}, R"({"page":"rota","path":null})"},
                    PayloadCase{"path", {std::nullopt, "/login"}, R"({"page":null,"path":"/login"})"},
                    PayloadCase{"neither", {std::nullopt, std::nullopt}, R"({"page":null,"path":null})"},
                    PayloadCase{"empty_route_is_a_string", {"", std::nullopt}, R"({"page":"","path":null})"},
                    PayloadCase{"slashes_and_non_ascii_unchanged",
                                {std::nullopt, "/caf\xc3\xa9/a b?x=1#top"},
                                "{\"page\":null,\"path\":\"/caf\xc3\xa9/a b?x=1#top\"}"},
                    PayloadCase{"quote_backslash_controls_escaped",
                                {"a\"b\\c\n\x01", std::nullopt},
                                R"({"page":"a\"b\\c\n\u0001","path":null})"},
                    PayloadCase{"not_utf8_has_no_json_form", {std::nullopt, "/\xff"}, std::nullopt}),
    app_test::kRowName);

// The page's script comes first in the trace, then the native event. The page entry is searched
// for the payload part, because more text surrounds it; the native entry is compared whole.
TEST(EmitNavigate, SendsThePayloadTextToPagesAndNativeListeners) {
  auto test = make_test_app();
  // Without this registration the page would get no script and the trace would hold one entry
  // instead of two.
  test->app->listen_in_page(test->platform->window_id("main"), ordano::kNavigateEvent, 7);
  EXPECT_TRUE(ordano::emit_navigate(*test->app, NavigatePayload{.page = "rota", .path = std::nullopt}).ok());
  const auto trace = test->take_trace();
  // Fatal on a wrong size, because the checks below index the trace.
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_NE(trace[0].find(R"("payload":{"page":"rota","path":null})"), std::string::npos) << trace[0];
  EXPECT_EQ(trace[1], app_test::navigate_page("rota"));
}

// script_error makes the page's script fail, and its text must reach the caller unchanged. The
// page has to be listening, otherwise no script is run and nothing can fail.
TEST(EmitNavigate, ReturnsAFailedDeliveryToItsCaller) {
  auto test = make_test_app();
  test->app->listen_in_page(test->platform->window_id("main"), ordano::kNavigateEvent, 7);
  test->platform->script_error = "page gone";
  auto sent = ordano::emit_navigate(*test->app, NavigatePayload{.page = "rota", .path = std::nullopt});
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error(), "page gone");
}

// 0xc3 opens a two-byte UTF-8 sequence that is never completed, so there is no JSON text to send.
// The empty trace shows that the refusal comes before delivery: native listeners get nothing
// either.
TEST(EmitNavigate, RefusesAPayloadWithoutJsonFormAndSendsNothing) {
  auto test = make_test_app();
  EXPECT_FALSE(ordano::emit_navigate(*test->app, NavigatePayload{.page = "\xc3", .path = std::nullopt}).ok());
  EXPECT_EQ(test->take_trace(), std::vector<std::string>{});
}

// The overload taking a plain route drops the delivery error. Two calls against the same failing
// page leave two eval entries, so the first failure does not stop the second attempt.
TEST(EmitNavigate, TheRouteFormDiscardsAFailedDelivery) {
  auto test = make_test_app();
  test->app->listen_in_page(test->platform->window_id("main"), ordano::kNavigateEvent, 7);
  test->platform->script_error = "page gone";
  ordano::emit_navigate(*test->app, "rota");
  ordano::emit_navigate(*test->app, "jobs");
  EXPECT_EQ(test->platform->calls_starting("eval main ").size(), 2u);
}

TEST(EmitLogout, SendsNullNeverAnEmptyObject) {
  auto test = make_test_app();
  test->app->listen_in_page(test->platform->window_id("main"), ordano::kLogoutEvent, 9);
  ordano::emit_logout(*test->app);
  const auto trace = test->take_trace();
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_NE(trace[0].find(R"("event":"ordano://logout")"), std::string::npos) << trace[0];
  // The brace straight after null shows that null is the whole payload and the last field of the
  // event; {} would fail here.
  EXPECT_NE(trace[0].find(R"("payload":null})"), std::string::npos) << trace[0];
  EXPECT_EQ(trace[1], "event ordano://logout null");
}

// load_app_path: what the window is pointed at, and what the pages are told.
struct LoadCase {
  std::string test_name;
  std::optional<std::string> origin;  // ORDANO_DESKTOP_ORIGIN; none leaves it unset
  std::string path;
  std::string quoted_url;    // the JSON string in the location script
  std::string payload_path;  // the payload's path, as JSON text without the quotation marks
};

// Failures name the row, not its bytes.
void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.test_name; }

std::vector<LoadCase> load_cases() {
  const std::string app = build_settings::DEFAULT_APP_URL;
  const std::string o = "https://o.test";
  // The last column never gains a marker: /jobs?week=2 is loaded with &od_desktop=1 but announced
  // as it came. An existing marker is recognised by the text od_desktop= so /jobs?od_desktop=0 is
  // left alone, while /jobs?od_desktop without the equals sign still gets one. An origin of //
  // shrinks to nothing, which leaves just /jobs?od_desktop=1.
  return {
      {"relative_path_gets_a_slash", o, "jobs", "\"" + o + "/jobs?od_desktop=1\"", "/jobs"},
      {"absolute_path", o, "/jobs", "\"" + o + "/jobs?od_desktop=1\"", "/jobs"},
      {"empty_path_is_the_root", o, "", "\"" + o + "/?od_desktop=1\"", "/"},
      {"double_slash_stays", o, "//jobs", "\"" + o + "//jobs?od_desktop=1\"", "//jobs"},
      {"query_gets_an_ampersand", o, "/jobs?week=2", "\"" + o + "/jobs?week=2&od_desktop=1\"", "/jobs?week=2"},
      {"existing_marker_whatever_its_value", o, "/jobs?od_desktop=0", "\"" + o + "/jobs?od_desktop=0\"",
       "/jobs?od_desktop=0"},
      {"marker_text_in_the_path_counts", o, "/od_desktop=x", "\"" + o + "/od_desktop=x\"", "/od_desktop=x"},
      {"marker_without_equals_does_not_count", o, "/jobs?od_desktop", "\"" + o + "/jobs?od_desktop&od_desktop=1\"",
       "/jobs?od_desktop"},
      {"marker_goes_after_the_fragment", o, "/jobs#top", "\"" + o + "/jobs#top?od_desktop=1\"", "/jobs#top"},
      {"unset_origin_is_the_default", std::nullopt, "/jobs", "\"" + app + "/jobs?od_desktop=1\"", "/jobs"},
      {"not_utf8_origin_is_the_default", app_test::kNotUtf8, "/jobs", "\"" + app + "/jobs?od_desktop=1\"", "/jobs"},
      {"every_trailing_slash_removed", o + "///", "/jobs", "\"" + o + "/jobs?od_desktop=1\"", "/jobs"},
      {"slash_then_blank_is_kept", o + "/ ", "/jobs", "\"" + o + "/ /jobs?od_desktop=1\"", "/jobs"},
      {"trailing_backslash_is_kept", o + "\\", "/jobs", "\"" + o + "\\\\/jobs?od_desktop=1\"", "/jobs"},
      {"blanks_in_the_origin_are_kept", " " + o, "/jobs", "\" " + o + "/jobs?od_desktop=1\"", "/jobs"},
      {"empty_origin_leaves_the_path", "", "/jobs", "\"/jobs?od_desktop=1\"", "/jobs"},
      {"slashes_only_origin_is_empty", "//", "jobs", "\"/jobs?od_desktop=1\"", "/jobs"},
      {"question_mark_in_the_origin", o + "/?tenant=1", "/jobs", "\"" + o + "/?tenant=1/jobs&od_desktop=1\"", "/jobs"},
      {"quote_backslash_and_newline_are_escaped", o, "/a\"b\\c\nd", "\"" + o + "/a\\\"b\\\\c\\nd?od_desktop=1\"",
       "/a\\\"b\\\\c\\nd"},
      {"non_ascii_unchanged", o, "/caf\xc3\xa9", "\"" + o + "/caf\xc3\xa9?od_desktop=1\"", "/caf\xc3\xa9"},
  };
}

class LoadAppPath : public testing::TestWithParam<LoadCase> {
 protected:
  app_test::ScopedEnvironment environment_{{"ORDANO_DESKTOP_ORIGIN"}};
};

// No page listens here, so the trace has exactly two entries, the location script and the native
// event. Comparing the whole vector fixes their order.
TEST_P(LoadAppPath, AssignsTheLocationThenAnnouncesTheNormalisedPath) {
  const LoadCase& c = GetParam();
  environment_.set("ORDANO_DESKTOP_ORIGIN", c.origin);
  auto test = make_test_app();
  ordano::load_app_path(*test->app, c.path);
  EXPECT_EQ(test->take_trace(),
            (std::vector<std::string>{location_assign(c.quoted_url), navigate_path(c.payload_path)}));
}

// Runs the same rows with no window to point anywhere. The location script disappears and the
// announced path stays the same, so the event does not depend on the window.
TEST_P(LoadAppPath, WithoutWindowMainOnlyAnnouncesThePath) {
  const LoadCase& c = GetParam();
  environment_.set("ORDANO_DESKTOP_ORIGIN", c.origin);
  auto test = make_test_app({.main_window = false});
  ordano::load_app_path(*test->app, c.path);
  EXPECT_EQ(test->take_trace(), std::vector<std::string>{navigate_path(c.payload_path)});
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, LoadAppPath, testing::ValuesIn(load_cases()), app_test::kRowName);

class LoadAppPathInWindow : public testing::Test {
 protected:
  app_test::ScopedEnvironment environment_{{"ORDANO_DESKTOP_ORIGIN"}};
  // Made before a test body sets the origin, so a value picked up while the app was being built
  // would give the wrong URL.
  std::unique_ptr<app_test::TestApp> test_ = make_test_app();
};

// With the page listening, both steps reach it as scripts, so their order can be read from the
// eval calls alone.
TEST_F(LoadAppPathInWindow, ThePageGetsTheLocationScriptBeforeTheEvent) {
  environment_.set("ORDANO_DESKTOP_ORIGIN", "https://o.test");
  test_->app->listen_in_page(test_->platform->window_id("main"), ordano::kNavigateEvent, 7);
  ordano::load_app_path(*test_->app, "/jobs");
  const auto evals = test_->platform->calls_starting("eval main ");
  ASSERT_EQ(evals.size(), 2u);
  EXPECT_EQ(evals[0], location_assign("\"https://o.test/jobs?od_desktop=1\""));
  EXPECT_NE(evals[1].find(R"("payload":{"page":null,"path":"/jobs"})"), std::string::npos) << evals[1];
}

// The failing script is the location script, since no page listens for the event. Its error must
// not end load_app_path early.
TEST_F(LoadAppPathInWindow, AFailedScriptStillSendsTheEvent) {
  environment_.set("ORDANO_DESKTOP_ORIGIN", "https://o.test");
  test_->platform->script_error = "web view gone";
  ordano::load_app_path(*test_->app, "/jobs");
  EXPECT_EQ(test_->take_trace(),
            (std::vector<std::string>{location_assign("\"https://o.test/jobs?od_desktop=1\""), navigate_path("/jobs")}));
}

// One app and two origins: a value cached after the first call would send the second one to
// first.test again.
TEST_F(LoadAppPathInWindow, ReadsTheOriginAtEveryCall) {
  environment_.set("ORDANO_DESKTOP_ORIGIN", "https://first.test");
  ordano::load_app_path(*test_->app, "/a");
  environment_.set("ORDANO_DESKTOP_ORIGIN", "https://second.test");
  ordano::load_app_path(*test_->app, "/a");
  EXPECT_EQ(test_->platform->calls_starting("eval main "),
            (std::vector<std::string>{location_assign("\"https://first.test/a?od_desktop=1\""),
                                      location_assign("\"https://second.test/a?od_desktop=1\"")}));
}

TEST_F(LoadAppPathInWindow, APathThatIsNotUtf8AssignsNoLocationAndSendsNoEvent) {
  // Links never produce such a path (their parts are ASCII or decoded with replacement), so
  // only a direct caller can; neither the script nor the payload can carry it.
  ordano::load_app_path(*test_->app, "/\xff");
  EXPECT_EQ(test_->take_trace(), std::vector<std::string>{});
}

}  // namespace
