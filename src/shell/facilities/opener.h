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

  std::span<const CommandEntry> commands() const override;

 private:
  App* app_ = nullptr;
};

// A link followed in a page to a scheme the web view cannot show: "mailto:" and "tel:" go to
// the desktop's default handler, links of the deep-link schemes to the program's own link
// handling as if the desktop had handed them over; anything else is dropped.
void follow_unshown_link(App& app, const std::string& url);

}  // namespace shell
