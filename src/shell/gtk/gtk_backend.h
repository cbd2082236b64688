// The real backend: GTK4 for windows and the event loop, WebKitGTK for web views, GIO for
// the session bus and the desktop.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <memory>
#include <optional>
#include <thread>

#include "shell/backend.h"
#include "shell/gtk/gtk_single_instance.h"

namespace shell::gtk {

class GtkBackend : public Backend {
 public:
  GtkBackend();
  ~GtkBackend() override;

  Result<void> create_runtime(const RuntimeConfig& config) override;
  int run_loop(std::function<void()> on_ready) override;
  void quit_loop(int exit_code) override;
  void invoke_on_main(std::function<void()> task) override;
  std::vector<std::string> command_line() const override;
  std::string working_directory() const override;
  Result<InstanceRole> claim_single_instance(const std::string& guard, const Launch& self,
                                             std::function<void(Launch)> on_later_launch) override;

 private:
  std::thread::id main_thread_;
  RuntimeConfig config_;
  GtkApplication* application_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  std::function<void()> on_ready_;
  std::optional<int> exit_code_;
  std::unique_ptr<SingleInstanceGuard> guard_;
};

}  // namespace shell::gtk
