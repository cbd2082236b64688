#include "shell/app.h"

#include <gtest/gtest.h>

#include <thread>

#include "shell/builder.h"
#include "shell/fake/fake_backend.h"
#include "support/fake_app.h"

namespace {

using shell::fake::FakePlatform;

struct Built {
  std::unique_ptr<shell::App> app;
  std::shared_ptr<FakePlatform> platform;
};

Built build(shell::Builder builder) {
  auto [backend, platform] = shell::fake::make_fake_backend();
  auto app = std::move(builder).build(test_context(), std::move(backend));
  EXPECT_TRUE(app.ok());
  return {std::move(app).value(), platform};
}

TEST(App, RunsTheSetupStepOnceWhenTheLoopIsReadyEvenIfReadyComesTwice) {
  int runs = 0;
  std::vector<std::string> calls_at_setup;
  shell::Builder builder;
  // The set-up step is registered before the platform exists, so it captures this empty pointer by
  // reference. It is filled after the build and before run, which is when the step reads it.
  std::shared_ptr<FakePlatform> seen;
  builder.setup([&](shell::App&) -> base::Result<void, std::string> {
    ++runs;
    calls_at_setup = seen->calls;
    return {};
  });
  Built b = build(std::move(builder));
  seen = b.platform;
  b.platform->ready_signals = 2;
  b.app->run({});
  EXPECT_EQ(runs, 1);
  // The last call seen from inside the step is the start of the loop, so set-up ran in the loop
  // and not during the build.
  EXPECT_EQ(calls_at_setup.back(), "run_loop");
}

TEST(App, TheRunEventsComeInOrderAroundTheSetupStep) {
  std::vector<std::string> order;
  shell::Builder builder;
  builder.setup([&](shell::App& app) -> base::Result<void, std::string> {
    order.push_back("setup");
    app.exit(0);
    return {};
  });
  Built b = build(std::move(builder));
  int code = b.app->run([&](shell::App&, shell::RunEvent& e) {
    switch (e.kind) {
      case shell::RunEvent::Kind::ready: order.push_back("ready"); break;
      case shell::RunEvent::Kind::exit_requested:
        order.push_back("exit_requested " + std::to_string(*e.exit_code));
        break;
      case shell::RunEvent::Kind::exit: order.push_back("exit " + std::to_string(*e.exit_code)); break;
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(order, (std::vector<std::string>{"ready", "setup", "exit_requested 0", "exit 0"}));
}

TEST(AppDeathTest, ASetupStepErrorIsFatalWithTheHookMessage) {
  shell::Builder builder;
  builder.setup([](shell::App&) -> base::Result<void, std::string> { return base::fail("menu refused"); });
  Built b = build(std::move(builder));
  EXPECT_DEATH(b.app->run({}), "^Failed to setup app: error encountered during setup hook: menu refused\n$");
}

TEST(App, ExitEndsTheLoopWithTheCodeAsked) {
  Built b = build(shell::Builder());
  // The second step fails the test if it is reached, so exit must stop the session and not just
  // note a code.
  b.platform->session = {[&] { b.app->exit(3); }, [] { ADD_FAILURE() << "the loop ran on after exit"; }};
  EXPECT_EQ(b.app->run({}), 3);
  EXPECT_EQ(b.platform->calls.back(), "loop_ended");
}

TEST(App, ARunEventHandlerMayKeepTheLoopRunning) {
  Built b = build(shell::Builder());
  b.platform->session = {[&] { b.app->exit(3); }};
  int code = b.app->run([](shell::App&, shell::RunEvent& e) {
    // The handler vetoes the request through the event it gets by reference. The code 3 is then
    // dropped, and run returns the fake's idle code.
    if (e.kind == shell::RunEvent::Kind::exit_requested) e.prevent_exit = true;
  });
  EXPECT_EQ(code, b.platform->idle_exit_code);
}

TEST(App, CallsFromAnotherThreadReachTheMainThreadInTheOrderMade) {
  std::vector<std::string> seen;
  shell::Builder builder;
  builder.on_menu_event([&](shell::App&, const shell::MenuEvent& e) { seen.push_back(e.id); });
  Built b = build(std::move(builder));
  b.platform->session = {[&] {
    std::thread worker([&] {
      b.app->dispatch_menu_event({"nav_rota"});
      b.app->dispatch_menu_event({"nav_jobs"});
      b.app->exit(7);
    });
    // Joining first makes it certain that all three calls were made, and lets this thread read the
    // list without a race. The list is still empty because this step occupies the main thread, so
    // the events can be delivered only after it returns.
    worker.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs on the worker thread";
  }};
  EXPECT_EQ(b.app->run({}), 7);
  EXPECT_EQ(seen, (std::vector<std::string>{"nav_rota", "nav_jobs"}));
}

TEST(App, AMenuEventReachesEveryGlobalListenerInOrder) {
  std::vector<std::string> seen;
  shell::Builder builder;
  builder.on_menu_event([&](shell::App&, const shell::MenuEvent& e) { seen.push_back("first " + e.id); });
  builder.on_menu_event([&](shell::App&, const shell::MenuEvent& e) { seen.push_back("second " + e.id); });
  Built b = build(std::move(builder));
  // One dispatch must reach both listeners, in the order they were registered; the second neither
  // replaces the first nor is held back by it.
  b.platform->session = {[&] { b.app->dispatch_menu_event({"view_reload"}); }};
  b.app->run({});
  EXPECT_EQ(seen, (std::vector<std::string>{"first view_reload", "second view_reload"}));
}

}  // namespace
