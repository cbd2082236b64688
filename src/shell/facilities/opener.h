// Opens URLs with the desktop's default handler; its page commands come with the bridge.
#pragma once

#include "shell/facility.h"

namespace shell {

class OpenerFacility : public Facility {
 public:
  OpenerFacility() : Facility("opener") {}
};

}  // namespace shell
