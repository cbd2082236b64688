/*
 * Drives events, windows and outside JSON against a fake platform that records each request as a
 * line of text. build_with_main gives a running start: an application with one window, plus the
 * platform through which a test closes windows, loads documents or makes scripts fail. Deliveries
 * to a page show up as "eval" calls, so most event tests count or compare those. Tests of the loop
 * put steps into session, which run plays, and then look at the exit code.
 */
#include <gtest/gtest.h>

#include <thread>

#include "shell/builder.h"
#include "shell/fake/fake_backend.h"
#include "support/fake_app.h"

namespace {

// The platform is shared with the backend that went into the application, so a test can script it
// and read its calls after the build.
struct Built {
  std::unique_ptr<shell::App> app;
  std::shared_ptr<shell::fake::FakePlatform> platform;
};

Built build_with_main() {
  auto [backend, platform] = shell::fake::make_fake_backend();
  auto app = std::move(shell::Builder()).build(test_context(), std::move(backend));
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
  // stand in a function that returns one.
  EXPECT_TRUE(app.ok());
  Built b{std::move(app).value(), platform};
  EXPECT_TRUE(b.app->create_window(window_labelled("main")).ok());
  return b;
}

TEST(Emit, ReachesEveryPageListenerThenTheNativeListeners) {
  Built b = build_with_main();
  const shell::WindowId main = b.platform->window_id("main");
  b.app->listen_in_page(main, "ordano://navigate", 7);
  // Registered for another event: callback 8 must stay out of the eval calls that the emit causes.
  b.app->listen_in_page(main, "ordano://logout", 8);
  std::vector<std::string> heard;
  b.app->listen("ordano://navigate", [&](const shell::Event& e) {
    heard.push_back(e.name + " " + e.payload);
    // Counting the page deliveries from inside the native listener is what proves the order; a 0
    // here would mean the page was served second.
    heard.push_back(std::to_string(b.platform->calls_starting("eval ").size()) + " page deliveries before");
  });
  ASSERT_TRUE(b.app->emit("ordano://navigate", R"({"page":"rota","path":null})").ok());
  EXPECT_EQ(b.platform->calls_starting("eval "),
            (std::vector<std::string>{
                "eval main window.__ORDANO_SHELL__&&window.__ORDANO_SHELL__.runCallback(7,"
                "{\"event\":\"ordano://navigate\",\"id\":1,\"payload\":{\"page\":\"rota\",\"path\":null}})"}));
  EXPECT_EQ(heard,
            (std::vector<std::string>{R"(ordano://navigate {"page":"rota","path":null})", "1 page deliveries before"}));
}

TEST(Emit, AFailedPageDeliveryIsReturnedAndTheNativeListenersAreNotCalled) {
  Built b = build_with_main();
  b.app->listen_in_page(b.platform->window_id("main"), "ordano://logout", 3);
  bool native = false;
  b.app->listen("ordano://logout", [&](const shell::Event&) { native = true; });
  // Set after the window and its listener exist, so the emit is the step that meets the error.
  b.platform->script_error = "web view gone";
  auto sent = b.app->emit("ordano://logout", "null");
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error(), "web view gone");
  EXPECT_FALSE(native);
}

struct BadEmit {
  const char* event;
  const char* payload;
};

class EmitRefuses : public testing::TestWithParam<BadEmit> {};

TEST_P(EmitRefuses, NamesThatAreNoEventNamesAndPayloadsThatAreNoJson) {
  Built b = build_with_main();
  // Gives the rows with a proper event name a receiver, so that a payload let through by mistake
  // would leave an eval call behind.
  b.app->listen_in_page(b.platform->window_id("main"), GetParam().event, 1);
  EXPECT_FALSE(b.app->emit(GetParam().event, GetParam().payload).ok());
  EXPECT_TRUE(b.platform->calls_starting("eval ").empty());
}

// Name and payload end up inside script text. "null);alert(1" would close the runCallback call and
// begin a second one, and it is refused because it is not one JSON value; an empty payload is no
// JSON either.
INSTANTIATE_TEST_SUITE_P(Input, EmitRefuses,
                         testing::Values(BadEmit{"", "null"}, BadEmit{"a b", "null"},
                                         BadEmit{"x\");alert(1);(\"", "null"}, BadEmit{"ordano://navigate", "{"},
                                         BadEmit{"ordano://navigate", "null);alert(1"},
                                         BadEmit{"ordano://navigate", ""}));

TEST(Emit, ANewDocumentHasNoneOfTheOldListeners) {
  Built b = build_with_main();
  b.app->listen_in_page(b.platform->window_id("main"), "ordano://logout", 3);
  // A new document drops the callbacks of the previous one, whose numbers mean nothing to it. The
  // emit then succeeds with nobody to deliver to.
  b.platform->start_document("main");
  ASSERT_TRUE(b.app->emit("ordano://logout", "null").ok());
  EXPECT_TRUE(b.platform->calls_starting("eval ").empty());
}

TEST(Windows, AreFoundByLabelUntilTheyClose) {
  Built b = build_with_main();
  // Labels are compared with their case, so "Main" does not find "main".
  EXPECT_FALSE(b.app->get_window("Main").has_value());
  EXPECT_FALSE(b.app->create_window(window_labelled("main")).ok()) << "labels are unique";
  // This handle is kept past the closing of its window, to show that it then returns an error.
  auto main = b.app->get_window("main");
  ASSERT_TRUE(main.has_value());
  EXPECT_TRUE(main->eval("1").ok());
  b.platform->close_window("main");
  EXPECT_FALSE(b.app->get_window("main").has_value());
  EXPECT_FALSE(main->show().ok()) << "a handle of a closed window fails its requests";
}

TEST(Windows, ClosingTheLastWindowEndsTheLoopWithZero) {
  Built b = build_with_main();
  b.platform->session = {[&] { b.platform->close_window("main"); }};
  // Starts at -1, so finding it empty afterwards proves that the exit request was really seen; an
  // empty start would pass without any event.
  std::optional<int> asked = -1;
  int code = b.app->run([&](shell::App&, shell::RunEvent& e) {
    if (e.kind == shell::RunEvent::Kind::exit_requested) asked = e.exit_code;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(asked, std::nullopt) << "a closed last window asks to exit without a code";
}

TEST(Windows, ClosingMainEndsTheLoopWithZeroWhileOtherWindowsAreOpen) {
  Built b = build_with_main();
  ASSERT_TRUE(b.app->create_window(window_labelled("popup")).ok());
  bool quit_with_popup_open = false;
  b.platform->session = {[&] {
    b.platform->close_window("main");
    // Read inside the same step, while the popup is still open: closing main has to set the quit
    // code at once and not wait for the other window.
    quit_with_popup_open = b.platform->quit_code.has_value() && b.app->get_window("popup").has_value();
  }};
  b.platform->idle_exit_code = 9;  // what the loop would end with if nothing quit it
  EXPECT_EQ(b.app->run({}), 0);
  EXPECT_TRUE(quit_with_popup_open);
}

TEST(Windows, ClosingAnotherWindowKeepsTheProgramRunning) {
  Built b = build_with_main();
  ASSERT_TRUE(b.app->create_window(window_labelled("popup")).ok());
  b.platform->session = {[&] { b.platform->close_window("popup"); }};
  // Ending with 9 means the loop ran out of steps by itself, as closing the popup asked for no
  // exit.
  b.platform->idle_exit_code = 9;
  EXPECT_EQ(b.app->run({}), 9);
  EXPECT_FALSE(b.platform->quit_code.has_value());
}

TEST(Windows, RequestsFromAnotherThreadRunOnTheMainThreadInOrder) {
  Built b = build_with_main();
  auto main = *b.app->get_window("main");
  b.platform->session = {[&] {
    std::thread worker([&] {
      EXPECT_TRUE(main.unminimize().ok());
      EXPECT_TRUE(main.show().ok());
      EXPECT_TRUE(main.set_focus().ok());
      EXPECT_TRUE(main.eval("location.reload()").ok());
    });
    // The main thread waits here, so a request that blocked until the main thread had served it
    // would hang the test. ok on the worker therefore means that the request was taken, not that
    // it has run; the queued requests run after this step returns.
    worker.join();
    EXPECT_TRUE(b.platform->calls_starting("focus").empty()) << "nothing runs on the worker thread";
  }};
  b.app->run({});
  // Takes four calls and leaves out the very last one: of 8 recorded calls these are indexes 3 to
  // 6. At least five calls must have been recorded.
  std::vector<std::string> tail(b.platform->calls.end() - 5, b.platform->calls.end() - 1);
  EXPECT_EQ(tail,
            (std::vector<std::string>{"unminimize main", "show main", "focus main", "eval main location.reload()"}));
}

}  // namespace

#include "shell/json_depth.h"

namespace {

// In the first text the depth grows by one at the object, the list, the inner object and the empty
// list, which makes 4. In the second the brackets are inside strings, and the escaped quote does
// not end its string, so just the outer list counts.
TEST(OutsideJson, NestingIsCountedOutsideStringsOnly) {
  EXPECT_EQ(shell::json_nesting_depth(R"({"a":[1,{"b":[]}]})"), 4u);
  EXPECT_EQ(shell::json_nesting_depth(R"(["[[[[", "\"[[{{"])"), 1u);
  EXPECT_EQ(shell::json_nesting_depth("null"), 0u);
}

TEST(OutsideJson, DeepNestingIsRefusedBeforeParsing) {
  // The limit itself is accepted and one level more is refused. A million levels must be turned
  // down by counting, without a parser descending into them.
  for (size_t depth : {shell::max_json_depth, shell::max_json_depth + 1, size_t{1000000}}) {
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_EQ(shell::parse_outside_json(text).is_discarded(), depth > shell::max_json_depth) << depth;
  }
}

TEST(OutsideJson, ADeeplyNestedEventPayloadIsRefused) {
  Built b = build_with_main();
  EXPECT_FALSE(b.app->emit("fixture://deep", std::string(100000, '[') + std::string(100000, ']')).ok());
}

// A page command's payload reaches the page as the text of its value would, whether it came as
// that text or as the value the bridge parsed; the value's nesting is bounded as the text's is.
struct ValueCase {
  std::string text;
  bool delivered;
};
class EmitValue : public testing::TestWithParam<ValueCase> {};

TEST_P(EmitValue, DeliversWhatTheTextWouldAndRefusesWhatItWould) {
  // Two separate applications, so that the calls of one path can be compared with those of the
  // other.
  Built as_text = build_with_main(), as_value = build_with_main();
  for (Built* b : {&as_text, &as_value}) b->app->listen_in_page(b->platform->window_id("main"), "fixture://e", 4);
  const nlohmann::json parsed = nlohmann::json::parse(GetParam().text);
  const auto text = as_text.app->emit("fixture://e", parsed.dump());
  const auto value = as_value.app->emit_value("fixture://e", parsed);
  EXPECT_EQ(text.ok(), GetParam().delivered);
  EXPECT_EQ(value.ok(), GetParam().delivered);
  EXPECT_EQ(as_value.platform->calls_starting("eval "), as_text.platform->calls_starting("eval "));
  EXPECT_EQ(as_value.platform->calls_starting("eval ").size(), GetParam().delivered ? 1u : 0u);
}

// Lists at the full limit pass. Wrapped in an object, the same lists are one level deeper and are
// refused, so the object counts as a level too.
INSTANTIATE_TEST_SUITE_P(
    Payloads, EmitValue,
    testing::Values(
        ValueCase{"null", true}, ValueCase{R"({"text":"Ana \u00e9 \"09:00\"","n":[1,2.5,-3]})", true},
        ValueCase{std::string(shell::max_json_depth, '[') + std::string(shell::max_json_depth, ']'), true},
        ValueCase{std::string(shell::max_json_depth + 1, '[') + std::string(shell::max_json_depth + 1, ']'), false},
        ValueCase{R"({"a":)" + std::string(shell::max_json_depth, '[') + std::string(shell::max_json_depth, ']') + "}",
                  false}));

}  // namespace
