// Links of the application's own URL schemes: which schemes are ours (from the facility's
// settings in the product configuration).
#pragma once

#include <string>
#include <vector>

#include "shell/facility.h"

namespace shell {

class DeepLinkFacility : public Facility {
 public:
  DeepLinkFacility() : Facility("deep-link") {}

  Result<Started> start(App& app) override;

  // The configured schemes, e.g. {"ordano"}; read from the settings when the facility starts.
  const std::vector<std::string>& schemes() const { return schemes_; }

 private:
  std::vector<std::string> schemes_;
};

}  // namespace shell
