// The "app" commands: what the application is, from its context, and its page listeners.
#pragma once

#include "shell/facility.h"

namespace shell {

// The name under which pages ask for the version of this desktop shell itself.
inline constexpr char shell_version_command_name[] = "shell_version";

class AppInfoFacility : public Facility {
 public:
  AppInfoFacility() : Facility("app") {}
  std::span<const CommandEntry> commands() const override;
};

}  // namespace shell
