/*
 * Builds applications on a fake platform and checks the order of the steps: the runtime is made,
 * the facilities start, and the caller gets an application, an empty result or an error.
 * make_fake_backend yields a backend, which build consumes, and a platform the test keeps, to
 * script failures beforehand and to read the recorded calls afterwards. Probe facilities write
 * into a log owned by the test, so their start order can be compared as plain text. The
 * single-instance tests use the real facility and play both sides, the later launch and the copy
 * that is already running.
 */
#include "shell/builder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/facilities/single_instance.h"
#include "shell/fake/fake_backend.h"
#include "support/fake_app.h"

namespace {

using shell::fake::make_fake_backend;

// Notes when it was started, and what the platform had been asked by then.
class Probe : public shell::Facility {
 public:
  // Without a platform the log line is the bare name, and without a fail text the start succeeds.
  // The log is held by reference and must outlive the probe; the tests declare it ahead of the
  // builder and the application, so it is destroyed after them.
  Probe(std::string name, std::vector<std::string>& log, shell::fake::FakePlatform* platform = nullptr,
        std::optional<std::string> fail = std::nullopt)
      : Facility(std::move(name)), log_(log), platform_(platform), fail_(std::move(fail)) {}

  // Logs first and fails afterwards, so a probe that is told to fail still appears in the log. The
  // calls are counted at this very moment: with create_runtime as the one earlier request, the
  // line reads "opener after 1 platform calls".
  shell::Result<shell::Started> start(shell::App&) override {
    std::string line = name();
    if (platform_) line += " after " + std::to_string(platform_->calls.size()) + " platform calls";
    log_.push_back(line);
    if (fail_) return shell::error(*fail_);
    return shell::Started::running;
  }

 private:
  std::vector<std::string>& log_;
  shell::fake::FakePlatform* platform_;
  std::optional<std::string> fail_;
};

TEST(Builder, KeepsRegistrationOrderAndReplacesASameNamedFacility) {
  std::vector<std::string> log;
  shell::Builder builder;
  builder.facility(std::make_unique<Probe>("opener", log))
      .facility(std::make_unique<Probe>("notification", log))
      .facility(std::make_unique<Probe>("deep-link", log))
      .facility(std::make_unique<Probe>("opener", log));
  // The second opener replaces the first but does not inherit its position: it goes to the end,
  // behind deep-link.
  EXPECT_EQ(builder.facility_names(), (std::vector<std::string>{"notification", "deep-link", "opener"}));
}

TEST(Builder, StartsBuiltInFacilitiesFirstThenRegisteredOnesInOrderAfterTheRuntime) {
  std::vector<std::string> log;
  auto [backend, platform] = make_fake_backend();
  shell::Builder builder;
  for (const char* name : {"opener", "notification", "deep-link", "single-instance"})
    builder.facility(std::make_unique<Probe>(name, log, platform.get()));
  auto app = std::move(builder).build(test_context(), std::move(backend));
  ASSERT_TRUE(app.ok()) << app.error();
  // An ok result can still hold a null application, as it does for a launch that was handed over,
  // so the pointer is checked before it is used.
  ASSERT_TRUE(app.value());

  std::vector<std::string> want = shell::builtin_facility_names();
  for (const char* name : {"opener", "notification", "deep-link", "single-instance"}) want.push_back(name);
  EXPECT_EQ(app.value()->facility_names(), want);
  // The built-in facilities are no probes and leave no lines here. The count of 1 on each line
  // shows that the runtime already existed and that no earlier facility had asked the platform for
  // anything.
  EXPECT_EQ(log,
            (std::vector<std::string>{"opener after 1 platform calls", "notification after 1 platform calls",
                                      "deep-link after 1 platform calls", "single-instance after 1 platform calls"}));
  EXPECT_EQ(platform->calls, (std::vector<std::string>{"create_runtime app.ordano.test"}));
  EXPECT_EQ(std::count(want.begin(), want.end(), "tray"), 0);
}

TEST(Builder, ARuntimeThatCannotBeMadeFailsTheBuildBeforeAnyFacilityStarts) {
  std::vector<std::string> log;
  auto [backend, platform] = make_fake_backend();
  // Must be set before build, which is when the runtime is requested.
  platform->runtime_error = "no display";
  shell::Builder builder;
  builder.facility(std::make_unique<Probe>("opener", log));
  auto app = std::move(builder).build(test_context(), std::move(backend));
  ASSERT_FALSE(app.ok());
  EXPECT_EQ(app.error(), "no display");
  EXPECT_TRUE(log.empty());
}

TEST(Builder, AFacilityThatFailsToStartFailsTheBuildAndStopsTheRest) {
  std::vector<std::string> log;
  auto [backend, platform] = make_fake_backend();
  shell::Builder builder;
  // The failing facility sits in the middle, so that one start comes before the failure and one
  // would have come after it.
  builder.facility(std::make_unique<Probe>("opener", log))
      .facility(std::make_unique<Probe>("deep-link", log, nullptr, "bad settings"))
      .facility(std::make_unique<Probe>("single-instance", log));
  auto app = std::move(builder).build(test_context(), std::move(backend));
  ASSERT_FALSE(app.ok());
  EXPECT_EQ(app.error(), "facility \"deep-link\" failed to start: bad settings");
  EXPECT_EQ(log, (std::vector<std::string>{"opener", "deep-link"}));
}

TEST(SingleInstance, ALaterLaunchHandsOverItsArgumentsAndBuildsNoApplication) {
  auto [backend, platform] = make_fake_backend();
  platform->role = shell::InstanceRole::handed_over;
  platform->argv = {"/opt/ordano/ordano-desktop", "ordano://open?to=/jobs", "--gapplication-service"};
  platform->working_directory = "/tmp/some where";
  bool handler_ran = false;
  shell::Builder builder;
  builder.facility(std::make_unique<shell::SingleInstanceFacility>([&](shell::App&, auto, auto) { handler_ran = true; }));
  builder.setup([](shell::App&) -> base::Result<void, std::string> {
    ADD_FAILURE() << "a later launch must not reach the set-up step";
    return {};
  });
  auto app = std::move(builder).build(test_context("app.ordano.desktop"), std::move(backend));
  ASSERT_TRUE(app.ok());
  EXPECT_FALSE(app.value()) << "the process is to end with 0";
  ASSERT_TRUE(platform->handed_over.has_value());
  // The arguments arrive whole, with the program path in front and the option at the end; nothing
  // is filtered out on the way.
  EXPECT_EQ(platform->handed_over->args, platform->argv);
  EXPECT_EQ(platform->handed_over->working_directory, "/tmp/some where");
  // The claim is the last recorded request, so nothing was asked of the platform once the launch
  // was handed over. The claimed name is the identifier with "-sim" appended.
  EXPECT_EQ(platform->calls.back(), "claim_single_instance app.ordano.desktop-sim");
  EXPECT_FALSE(handler_ran);
}

TEST(SingleInstance, TheRunningCopyHandsEachLaterLaunchToTheHandler) {
  auto [backend, platform] = make_fake_backend();
  std::vector<std::pair<std::vector<std::string>, std::string>> received;
  shell::Builder builder;
  builder.facility(std::make_unique<shell::SingleInstanceFacility>(
      [&](shell::App&, std::vector<std::string> args, std::string cwd) { received.emplace_back(args, cwd); }));
  auto app = std::move(builder).build(test_context(), std::move(backend));
  ASSERT_TRUE(app.ok() && app.value());
  // The handler is in place as soon as build returns, before run, and the session steps below
  // depend on it.
  ASSERT_TRUE(platform->later_launch_handler);
  // These steps are played by run. They capture a raw pointer because the platform itself stores
  // them: a shared pointer in there would keep the platform alive through its own member.
  platform->session = {
      [p = platform.get()] {
        p->later_launch_handler({{"/bin/ordano-desktop", "ordano://navigate/rota"}, "/home/a", {}});
      },
      [p = platform.get()] {
        p->later_launch_handler({{"/bin/ordano-desktop"}, "/", {}});
      },
  };
  app.value()->run({});
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].first, (std::vector<std::string>{"/bin/ordano-desktop", "ordano://navigate/rota"}));
  EXPECT_EQ(received[0].second, "/home/a");
  EXPECT_EQ(received[1].first, (std::vector<std::string>{"/bin/ordano-desktop"}));
}

TEST(SingleInstance, AGuardThatCannotBeClaimedFailsTheBuild) {
  auto [backend, platform] = make_fake_backend();
  platform->claim_error = "the D-Bus session bus cannot be reached: no address";
  shell::Builder builder;
  // A null handler is enough here, since the failed claim ends the build before any later launch
  // could arrive.
  builder.facility(std::make_unique<shell::SingleInstanceFacility>(nullptr));
  auto app = std::move(builder).build(test_context(), std::move(backend));
  ASSERT_FALSE(app.ok());
  EXPECT_EQ(app.error(),
            "facility \"single-instance\" failed to start: the D-Bus session bus cannot be reached: no address");
}

}  // namespace
