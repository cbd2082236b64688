// run_application on the fake backend: the wiring of start-up, seen from the platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/context_thread.h"
#include "app/startup.h"
#include "build_settings.h"
#include "shell/fake/fake_backend.h"

namespace {

using shell::fake::FakePlatform;

// What one call asked of the thread starter. The name is copied, so it does not depend on the
// caller's pointer.
struct Started {
  std::string name;
  size_t stack_bytes = 0;
};

// The real thread starter, with what it was asked for noted.
ordano::ThreadStarter noting(std::vector<Started>& started) {
  // Holds the vector by reference, so the vector must outlive the starter. The job still runs on a
  // real thread and is joined, which keeps the timing of the real start-up.
  return [&started](const char* name, size_t bytes, std::function<void()> job) {
    started.push_back({name, bytes});
    return ordano::run_on_thread_and_join(name, bytes, std::move(job));
  };
}

TEST(ConfigureShell, RegistersTheFourFacilitiesInOrder) {
  EXPECT_EQ(ordano::configure_shell().facility_names(),
            (std::vector<std::string>{"opener", "notification", "deep-link", "single-instance"}));
}

// Moving the backend away leaves platform usable, and the checks read its record after
// run_application has returned. The result 0 matches the code in "quit_loop 0".
TEST(RunApplication, BuildsTheContextOnItsOwnThreadThenRunsTheLoopUntilWindowMainCloses) {
  auto [backend, platform] = shell::fake::make_fake_backend();
  // The user's actions, in order: a menu choice, then closing the window, without which nothing
  // here would end the loop. The steps are stored in the platform they act on, so they hold a
  // plain pointer to it.
  platform->session = {
      [p = platform.get()] { p->choose_menu_item("view_reload"); },
      [p = platform.get()] { p->close_window("main"); },
  };
  std::vector<Started> started;
  EXPECT_EQ(ordano::run_application(std::move(backend), {}, noting(started)), 0);

  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].name, "ordano-context");
  EXPECT_EQ(started[0].stack_bytes, 8u * 1024 * 1024);

  const std::string guard = std::string(build_settings::APP_IDENTIFIER) + "-sim";
  const std::vector<std::string> expected_start{"create_runtime " + std::string(build_settings::APP_IDENTIFIER),
                                                "claim_single_instance " + guard, "run_loop"};
  // Guards the iterator arithmetic below. As run_loop is the third call, the menu and the window
  // are made only after the loop has been entered.
  ASSERT_GE(platform->calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(platform->calls.begin(), platform->calls.begin() + 3), expected_start);
  EXPECT_EQ(platform->calls_starting("create_window ").size(), 1u) << "the set-up step ran once";
  // One menu-event listener: the one choice is handled once.
  EXPECT_EQ(platform->calls_starting("eval main window.location.reload").size(), 1u);
  EXPECT_EQ(platform->calls_starting("quit_loop "), (std::vector<std::string>{"quit_loop 0"}));
}

// The copy that loses the single-instance claim passes on its whole argument list, program path
// included, and makes no window. Ending with 0 tells the launcher that the launch succeeded.
TEST(RunApplication, ALaunchHandedToTheRunningCopyEndsWithZeroBeforeTheLoop) {
  auto [backend, platform] = shell::fake::make_fake_backend();
  platform->role = shell::InstanceRole::handed_over;
  platform->argv = {"/opt/ordano/ordano-desktop", "ordano://navigate/jobs"};
  EXPECT_EQ(ordano::run_application(std::move(backend), {}), 0);
  EXPECT_TRUE(platform->calls_starting("run_loop").empty());
  EXPECT_TRUE(platform->windows.empty());
  ASSERT_TRUE(platform->handed_over.has_value());
  EXPECT_EQ(platform->handed_over->args, platform->argv);
}

class RunApplicationDeath : public testing::Test {
 protected:
  // This style runs the binary anew for each death test instead of just forking, which matters
  // because the code under test starts threads.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(RunApplicationDeath, AContextThreadThatCannotStartIsFatal) {
  // Stands in for the thread starter and never runs the job, so the process must end before any
  // context exists.
  auto refuse = [](const char*, size_t, std::function<void()>) -> base::Result<void, std::string> {
    return base::fail("Os { code: 11, message: \"Resource temporarily unavailable\" }");
  };
  // The pattern is matched against standard error, and ^ and $ tie it to the whole output: one
  // line and nothing else. The braces are escaped because they are repetition marks in a regular
  // expression.
  EXPECT_DEATH(
      ordano::run_application(shell::fake::make_fake_backend().first, {}, refuse),
      "^unable to create thread with 8MiB stack: Os \\{ code: 11, message: \"Resource temporarily unavailable\" \\}\n$");
}

// The thread starts normally here and the build itself fails, so the message has another prefix
// and shows the error in its quoted debug form.
TEST_F(RunApplicationDeath, ABuildThatFailsIsFatalWithTheErrorsDebugDescription) {
  auto [backend, platform] = shell::fake::make_fake_backend();
  platform->runtime_error = "no display";
  EXPECT_DEATH(ordano::run_application(std::move(backend), {}),
               "^error while running Ordano desktop: Error\\(\"no display\"\\)\n$");
}

}  // namespace
