// One running copy per logon session: the first launch claims a guard named after the
// application identifier; every later launch hands its arguments and working directory to
// the running copy's handler and ends with exit code 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/facility.h"

namespace shell {

using LaterLaunchHandler = std::function<void(App&, std::vector<std::string> args, std::string working_directory)>;

class SingleInstanceFacility : public Facility {
 public:
  explicit SingleInstanceFacility(LaterLaunchHandler on_later_launch)
      : Facility("single-instance"), on_later_launch_(std::move(on_later_launch)) {}

  Result<Started> start(App& app) override;

  // A launch handled as if a later launch had handed it over (a link of the program's own
  // scheme followed in one of its pages).
  void hand_over(App& app, std::vector<std::string> args, std::string working_directory) const {
    if (on_later_launch_) on_later_launch_(app, std::move(args), std::move(working_directory));
  }

  static std::string guard_name(const std::string& identifier) { return identifier + "-sim"; }

 private:
  LaterLaunchHandler on_later_launch_;
};

}  // namespace shell
