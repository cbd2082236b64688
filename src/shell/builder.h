// Assembles the application: facilities in registration order, the set-up step, the global
// menu-event listeners; build() makes the runtime and starts every facility.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/app.h"

namespace shell {

class Builder {
 public:
  // Registering a name that is already present removes the old facility and appends the new.
  Builder& facility(std::unique_ptr<Facility> facility);
  // Replaces the default set-up step, which does nothing.
  Builder& setup(SetupStep step);
  Builder& on_menu_event(MenuListener listener);

  std::vector<std::string> facility_names() const;

  // Makes the application: the windowing runtime and event loop, then the shell's built-in
  // facilities, then starts every facility in order. A null application means that this
  // launch was handed to the running copy and the process is to end with exit code 0.
  Result<std::unique_ptr<App>> build(ApplicationContext context, std::unique_ptr<Backend> backend) &&;

 private:
  std::vector<std::unique_ptr<Facility>> facilities_;
  SetupStep setup_;
  std::vector<MenuListener> menu_listeners_;
};

// The shell's own facilities, registered by build() ahead of the application's, in order.
std::vector<std::string> builtin_facility_names();

}  // namespace shell
