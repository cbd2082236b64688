// The "webview" commands that pages of window "main" may call: new windows with a web view
// of their own, and questions about web views.
#pragma once

#include "shell/facility.h"

namespace shell {

class WebviewFacility : public Facility {
 public:
  WebviewFacility() : Facility("webview") {}
  std::span<const CommandEntry> commands() const override;
};

}  // namespace shell
