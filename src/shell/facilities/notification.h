// Desktop notifications for page script. The desktop shows them without asking, so pages
// see the permission "granted".
#pragma once

#include "shell/facility.h"

namespace shell {

class NotificationFacility : public Facility {
 public:
  NotificationFacility() : Facility("notification") {}
  std::span<const CommandEntry> commands() const override;
};

}  // namespace shell
