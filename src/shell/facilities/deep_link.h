// Links of the application's own URL schemes: registration as the user's handler, the links
// a launch was started with, and the new-URL event that carries links to the running copy.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/event.h"
#include "shell/facility.h"

namespace shell {

inline constexpr char new_url_event[] = "deep-link://new-url";

class DeepLinkFacility : public Facility {
 public:
  DeepLinkFacility() : Facility("deep-link") {}

  Result<Started> start(App& app) override;

  // The configured schemes, e.g. {"myapp"}; read from the settings when the facility starts.
  const std::vector<std::string>& schemes() const { return schemes_; }

  // Makes this program the current user's handler of the scheme's links.
  Result<void> register_scheme(const std::string& scheme);

  // The launch's link: when the process has exactly one argument after its path and it
  // parses as a URL of a configured scheme, that URL (serialised); otherwise none.
  std::optional<std::vector<std::string>> launch_urls() const;

  // Subscribes to "deep-link://new-url", whose payload is a JSON array of URL strings.
  ListenerId on_new_url(EventListener listener);

  std::span<const CommandEntry> commands() const override;

 private:
  App* app_ = nullptr;
  std::vector<std::string> schemes_;
};

}  // namespace shell
