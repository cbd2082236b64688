// The event commands of pages: listen, unlisten, emit and emit_to.
#pragma once

#include "shell/facility.h"

namespace shell {

class EventFacility : public Facility {
 public:
  EventFacility() : Facility("event") {}
  std::span<const CommandEntry> commands() const override;
};

// A page's listener of `event` on the calling web view, whose callback number is the
// argument `handler_field`, and the removal of one by the listener number in `id_field`:
// the event facility's listen and unlisten, and the app facility's listeners of "app://...".
CommandResult listen_for_page(const CommandCall& call, const std::string& event, const char* handler_field);
CommandResult unlisten_for_page(const CommandCall& call, const char* id_field);

}  // namespace shell
