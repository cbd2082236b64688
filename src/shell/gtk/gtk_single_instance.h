// The per-session guard over the D-Bus session bus. The first copy owns a well-known bus
// name and serves one method; a later copy calls it with its launch and ends. Arguments
// travel as byte strings, so nothing of them is decoded, lost or read as an option.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>

#include "shell/backend.h"

namespace shell::gtk {

class SingleInstanceGuard {
 public:
  ~SingleInstanceGuard();

  // Connects to the session bus and claims `bus_name`. Primary: later launches reach
  // on_later_launch on the main thread. Otherwise `self` has been handed to the owner.
  static Result<std::pair<InstanceRole, std::unique_ptr<SingleInstanceGuard>>> claim(
      const std::string& bus_name, const Launch& self, std::function<void(Launch)> on_later_launch);

 private:
  SingleInstanceGuard() = default;
  static void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);

  GDBusConnection* connection_ = nullptr;
  guint registration_ = 0;
  std::function<void(Launch)> on_later_launch_;
};

}  // namespace shell::gtk
