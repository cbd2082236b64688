#include "shell/facilities/deep_link.h"

#include <algorithm>

#include "shell/app.h"
#include "web/url.h"

namespace shell {

Result<Started> DeepLinkFacility::start(App& app) {
  app_ = &app;
  const auto& settings = app.context().product_config.facility_settings;
  auto entry = settings.find(name());
  if (entry == settings.end()) return Started::running;
  const nlohmann::json* schemes = nullptr;
  if (entry->second.is_object() && entry->second.contains("desktop") && entry->second["desktop"].is_object() &&
      entry->second["desktop"].contains("schemes"))
    schemes = &entry->second["desktop"]["schemes"];
  if (!schemes || !schemes->is_array())
    return error("deep-link settings: \"desktop\".\"schemes\" must be a list of schemes");
  for (const auto& s : *schemes) {
    if (!s.is_string()) return error("deep-link settings: every scheme must be a string");
    schemes_.push_back(s.get<std::string>());
  }
  return Started::running;
}

Result<void> DeepLinkFacility::register_scheme(const std::string& scheme) {
  if (!app_) return error("the deep-link facility has not started");
  return app_->backend().register_url_scheme(scheme, app_->context().product_config.identifier);
}

std::optional<std::vector<std::string>> DeepLinkFacility::launch_urls() const {
  if (!app_) return std::nullopt;
  const std::vector<std::string> args = app_->backend().command_line();
  if (args.size() != 2) return std::nullopt;
  auto url = web::parse_url(args[1]);
  // The configured text must equal the parsed URL's scheme exactly.
  if (!url || std::find(schemes_.begin(), schemes_.end(), url->scheme()) == schemes_.end()) return std::nullopt;
  return std::vector<std::string>{url->href()};
}

ListenerId DeepLinkFacility::on_new_url(EventListener listener) {
  return app_ ? app_->listen(new_url_event, std::move(listener)) : 0;
}

namespace {

CommandResult get_current(const CommandCall& call) {
  auto* links = call.app.facility_as<DeepLinkFacility>("deep-link");
  auto urls = links ? links->launch_urls() : std::nullopt;
  return urls ? nlohmann::json(*urls) : nlohmann::json(nullptr);
}

const CommandEntry kCommands[] = {
    {"get_current", {}, get_current},
};

}  // namespace

std::span<const CommandEntry> DeepLinkFacility::commands() const { return kCommands; }

}  // namespace shell
