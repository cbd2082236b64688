// The event commands of pages: listen, unlisten, emit and emit_to.
#pragma once

#include "shell/facility.h"

namespace shell {

class EventFacility : public Facility {
 public:
  EventFacility() : Facility("event") {}
  CommandResult handle_command(const CommandCall& call) override;
};

}  // namespace shell
