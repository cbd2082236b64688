// The per-session guard over the D-Bus session bus. The first copy owns a well-known bus
// name and serves one method; a later copy calls it with its launch and ends. Arguments
// travel as byte strings, so nothing of them is decoded, lost or read as an option.
// Only GIO is used here: the program claims the guard before it loads the windowing half.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/backend.h"
#include "shell/gtk/gtk_owned.h"
#include "shell/instance_start.h"

namespace shell::gtk {

// This process's arguments (program path first), as bytes, and its working directory.
std::vector<std::string> this_process_arguments();
std::string this_process_directory();
// The folder that holds this program's executable; none when the system does not say.
std::optional<std::string> this_program_folder();

class SingleInstanceGuard {
 public:
  ~SingleInstanceGuard();

  // first_copy: this process owns the guard; handed_over: the running copy took this
  // launch; unanswered: a running copy owns the guard but did not answer in time.
  using Outcome = InstanceStart::Outcome;
  struct Claimed {
    Outcome outcome;
    std::unique_ptr<SingleInstanceGuard> guard;  // the first copy's only
  };

  // Connects to the session bus and claims `bus_name`. When a running copy owns it, `self`
  // (with the activation token of this process's environment) is handed to it and waited
  // for at most `answer_within`; a running copy that vanishes meanwhile makes this process
  // try the claim again, so a launch is never lost to a copy that just ended.
  static Result<Claimed> claim(const std::string& bus_name, const Launch& self, std::chrono::milliseconds answer_within);

  const std::string& bus_name() const { return bus_name_; }

  // From now on later launches reach on_later_launch on the main thread; those that came
  // before, while the first copy was still starting, come first, in the order they came.
  // Each later copy gets its answer once the handler has run for it.
  void serve(std::function<void(Launch)> on_later_launch);

 private:
  SingleInstanceGuard() = default;
  static void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);
  void take(Owned<GDBusMethodInvocation> invocation);

  std::string bus_name_;
  Owned<GDBusConnection> connection_;
  guint registration_ = 0;
  std::function<void(Launch)> on_later_launch_;
  std::deque<Owned<GDBusMethodInvocation>> waiting_;  // until served
};

}  // namespace shell::gtk

namespace shell {

struct ClaimedInstance {
  std::unique_ptr<gtk::SingleInstanceGuard> guard;
};

}  // namespace shell
