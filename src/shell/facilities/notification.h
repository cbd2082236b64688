// Raises desktop notifications for page script; its page commands come with the bridge.
#pragma once

#include "shell/facility.h"

namespace shell {

class NotificationFacility : public Facility {
 public:
  NotificationFacility() : Facility("notification") {}
};

}  // namespace shell
