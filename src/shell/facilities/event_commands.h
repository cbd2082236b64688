// The event commands of pages: listen, unlisten, emit and emit_to.
#pragma once

#include "shell/facility.h"

namespace shell {

class EventFacility : public Facility {
 public:
  EventFacility() : Facility("event") {}
  std::span<const CommandEntry> commands() const override;
};

}  // namespace shell
