// The "window" commands that pages of window "main" may call: questions about a window,
// the monitors and the pointer, and the few requests they are granted.
#pragma once

#include <nlohmann/json.hpp>

#include "shell/facility.h"
#include "shell/window_info.h"

namespace shell {

class WindowFacility : public Facility {
 public:
  WindowFacility() : Facility("window") {}
  std::span<const CommandEntry> commands() const override;
};

nlohmann::json position_json(const PhysicalPosition& p);
nlohmann::json size_json(const PhysicalSize& s);
nlohmann::json monitor_json(const MonitorInfo& m);

}  // namespace shell
