#include "shell/fake/fake_backend.h"

namespace shell::fake {

FakeBackend::FakeBackend(std::shared_ptr<FakePlatform> platform)
    : platform_(std::move(platform)), main_thread_(std::this_thread::get_id()) {}

std::pair<std::unique_ptr<FakeBackend>, std::shared_ptr<FakePlatform>> make_fake_backend() {
  auto platform = std::make_shared<FakePlatform>();
  return {std::make_unique<FakeBackend>(platform), platform};
}

void FakeBackend::record(std::string line) { platform_->calls.push_back(std::move(line)); }

Result<void> FakeBackend::create_runtime(const RuntimeConfig& config) {
  record("create_runtime " + config.application_id);
  if (platform_->runtime_error) return base::fail(*platform_->runtime_error);
  platform_->runtime = config;
  return {};
}

int FakeBackend::run_loop(std::function<void()> on_ready) {
  record("run_loop");
  for (int i = 0; i < platform_->ready_signals; ++i) on_ready();
  drain_posted();
  for (auto& step : platform_->session) {
    if (platform_->quit_code) break;
    step();
    drain_posted();
  }
  record("loop_ended");
  return platform_->quit_code.value_or(platform_->idle_exit_code);
}

void FakeBackend::quit_loop(int exit_code) {
  record("quit_loop " + std::to_string(exit_code));
  if (!platform_->quit_code) platform_->quit_code = exit_code;
}

void FakeBackend::invoke_on_main(std::function<void()> task) {
  if (std::this_thread::get_id() == main_thread_) {
    task();
    return;
  }
  std::lock_guard lock(posted_mutex_);
  posted_.push_back(std::move(task));
}

void FakeBackend::drain_posted() {
  while (true) {
    std::function<void()> task;
    {
      std::lock_guard lock(posted_mutex_);
      if (posted_.empty()) return;
      task = std::move(posted_.front());
      posted_.pop_front();
    }
    task();
  }
}

std::vector<std::string> FakeBackend::command_line() const { return platform_->argv; }

std::string FakeBackend::working_directory() const { return platform_->working_directory; }

Result<InstanceRole> FakeBackend::claim_single_instance(const std::string& guard, const Launch& self,
                                                        std::function<void(Launch)> on_later_launch) {
  record("claim_single_instance " + guard);
  if (platform_->claim_error) return base::fail(*platform_->claim_error);
  if (platform_->role == InstanceRole::handed_over) {
    platform_->handed_over = self;
    return InstanceRole::handed_over;
  }
  platform_->later_launch_handler = std::move(on_later_launch);
  return InstanceRole::primary;
}

}  // namespace shell::fake
