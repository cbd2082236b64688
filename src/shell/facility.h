// A facility: a named part of the shell that pages and the system's code use (opener,
// notification, window, ...). The builder keeps them in registration order and starts them
// in that order while the application is built.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shell/command.h"
#include "shell/error.h"

namespace shell {

class App;

// What a page hears when it calls a command of a facility that this program has not got.
inline std::string facility_not_available(std::string_view name) {
  return "the \"" + std::string(name) + "\" facility is not available in this program";
}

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

  // The page commands this facility runs; a facility that pages cannot call has none.
  virtual std::span<const CommandEntry> commands() const { return {}; }

  // A page command of this facility, already let through by the bridge's check. Every
  // facility answers through its table, so all of them judge argument names alike.
  CommandResult handle_command(const CommandCall& call) const { return run_command(name_, commands(), call); }

 private:
  std::string name_;
};

}  // namespace shell
