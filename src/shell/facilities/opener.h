// Opens URLs with the desktop's default handler (normally the default web browser).
#pragma once

#include <string>

#include "shell/facility.h"

namespace shell {

class OpenerFacility : public Facility {
 public:
  OpenerFacility() : Facility("opener") {}

  Result<Started> start(App& app) override {
    app_ = &app;
    return Started::running;
  }

  // Called by the shell's own code directly: no page scope applies here.
  Result<void> open_url(const std::string& url);

  CommandResult handle_command(const CommandCall& call) override;

 private:
  App* app_ = nullptr;
};

}  // namespace shell
