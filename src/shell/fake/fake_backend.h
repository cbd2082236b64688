// A backend without a platform: it records every call as a line of text and plays a
// scripted session, so the shell and the system's logic can be tested without a display.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "shell/backend.h"

namespace shell::fake {

// Shared between the test and the backend, which the application owns once built.
struct FakePlatform {
  std::vector<std::string> calls;  // one line per platform call, in order

  // Scripted answers.
  std::optional<Error> runtime_error;
  std::optional<Error> claim_error;
  InstanceRole role = InstanceRole::primary;
  std::vector<std::string> argv{"/opt/ordano/ordano-desktop"};
  std::string working_directory = "/home/user";

  // What the shell handed over.
  std::optional<RuntimeConfig> runtime;
  std::function<void(Launch)> later_launch_handler;
  std::optional<Launch> handed_over;

  // Run once the loop is ready, in order, as if they arrived from the desktop; the loop ends
  // when one of them quits it, or with `idle_exit_code` when they are done.
  std::vector<std::function<void()>> session;
  int ready_signals = 1;  // how often the loop reports that it is ready (a desktop may activate twice)
  int idle_exit_code = -1;
  std::optional<int> quit_code;
};

class FakeBackend : public Backend {
 public:
  explicit FakeBackend(std::shared_ptr<FakePlatform> platform);

  Result<void> create_runtime(const RuntimeConfig& config) override;
  int run_loop(std::function<void()> on_ready) override;
  void quit_loop(int exit_code) override;
  void invoke_on_main(std::function<void()> task) override;
  std::vector<std::string> command_line() const override;
  std::string working_directory() const override;
  Result<InstanceRole> claim_single_instance(const std::string& guard, const Launch& self,
                                             std::function<void(Launch)> on_later_launch) override;

 private:
  void record(std::string line);
  void drain_posted();

  std::shared_ptr<FakePlatform> platform_;
  std::thread::id main_thread_;
  std::mutex posted_mutex_;
  std::deque<std::function<void()>> posted_;  // tasks sent from other threads
};

// Makes a backend and the platform record it plays against.
std::pair<std::unique_ptr<FakeBackend>, std::shared_ptr<FakePlatform>> make_fake_backend();

}  // namespace shell::fake
