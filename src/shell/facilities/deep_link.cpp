#include "shell/facilities/deep_link.h"

#include "shell/app.h"

namespace shell {

Result<Started> DeepLinkFacility::start(App& app) {
  const auto& settings = app.context().product_config.facility_settings;
  auto entry = settings.find(name());
  if (entry == settings.end()) return Started::running;
  const nlohmann::json* schemes = nullptr;
  if (entry->second.is_object() && entry->second.contains("desktop") && entry->second["desktop"].is_object() &&
      entry->second["desktop"].contains("schemes"))
    schemes = &entry->second["desktop"]["schemes"];
  if (!schemes || !schemes->is_array()) return error("deep-link settings: \"desktop\".\"schemes\" must be a list of schemes");
  for (const auto& s : *schemes) {
    if (!s.is_string()) return error("deep-link settings: every scheme must be a string");
    schemes_.push_back(s.get<std::string>());
  }
  return Started::running;
}

}  // namespace shell
