// A facility: a named part of the shell that pages and the system's code use (opener,
// notification, window, ...). The builder keeps them in registration order and starts them
// in that order while the application is built.
#pragma once

#include <string>

#include "shell/command.h"
#include "shell/error.h"

namespace shell {

class App;

// What starting a facility meant for this process.
enum class Started {
  running,      // go on building
  handed_over,  // this launch was handed to the running copy: the process is to end with 0
};

class Facility {
 public:
  explicit Facility(std::string name) : name_(std::move(name)) {}
  virtual ~Facility() = default;
  Facility(const Facility&) = delete;
  Facility& operator=(const Facility&) = delete;

  const std::string& name() const { return name_; }

  virtual Result<Started> start(App&) { return Started::running; }

  // A page command of this facility, already let through by the bridge's check.
  virtual CommandResult handle_command(const CommandCall& call) {
    return base::fail("the \"" + name_ + "\" facility has no command \"" + std::string(call.command) + "\"");
  }

 private:
  std::string name_;
};

}  // namespace shell
