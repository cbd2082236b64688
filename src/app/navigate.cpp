#include "app/navigate.h"

#include "app/environment.h"
#include "app/menu_routing.h"
#include "build_settings.h"
#include "web/json_string.h"

namespace ordano {

namespace {

std::optional<std::string> json_value(const std::optional<std::string>& text) {
  if (!text) return std::string("null");
  return web::json_string(*text);
}

// The origin that paths are loaded on: read at every call, so a changed environment takes
// effect at the next link.
std::string app_origin() {
  std::string origin = read_environment("ORDANO_DESKTOP_ORIGIN").value_or(build_settings::DEFAULT_APP_URL);
  while (origin.ends_with('/')) origin.pop_back();
  return origin;
}

std::string normalise_path(std::string_view path) {
  if (path.starts_with('/')) return std::string(path);
  return "/" + std::string(path);
}

// Tells the hosted application that the desktop shell loaded it. Any "od_desktop=" counts
// as a marker already there, whatever its value or place.
std::string with_desktop_marker(std::string url) {
  if (url.find("od_desktop=") != std::string::npos) return url;
  url += url.find('?') != std::string::npos ? "&" : "?";
  url += "od_desktop=1";
  return url;
}

// While the local splash page shows, the link replaces it, so the splash page leaves no entry
// in the history, and the page is told, so its own hand-over does not cancel the link's
// navigation while the hosted application is still answering.
std::string location_change_script(const std::string& quoted_url, std::string_view local_scheme) {
  const std::string splash_shows = "window.location.protocol===\"" + std::string(local_scheme) + ":\"";
  return "if(" + splash_shows + "){window.__ORDANO_SHELL_NAVIGATED__=true;window.location.replace(" + quoted_url +
         ")}else window.location.assign(" + quoted_url + ")";
}

}  // namespace

std::optional<std::string> navigate_payload_json(const NavigatePayload& payload) {
  const auto page = json_value(payload.page);
  const auto path = json_value(payload.path);
  if (!page || !path) return std::nullopt;
  return "{\"page\":" + *page + ",\"path\":" + *path + "}";
}

shell::Result<void> emit_navigate(shell::App& app, NavigatePayload payload) {
  auto json = navigate_payload_json(payload);
  if (!json) return shell::error("the navigate payload is not UTF-8");
  return app.emit(kNavigateEvent, std::move(*json));
}

void emit_navigate(shell::App& app, std::string_view page) {
  base::ignore(emit_navigate(app, NavigatePayload{.page = std::string(page), .path = std::nullopt}));
}

void emit_logout(shell::App& app) { base::ignore(app.emit(kLogoutEvent, "null")); }

void load_app_path(shell::App& app, std::string_view path) {
  std::string normalised = normalise_path(path);
  const std::string url = with_desktop_marker(app_origin() + normalised);
  if (auto window = main_window(app)) {
    // A URL that is not UTF-8 has no JSON form; such a location is not assigned at all.
    if (auto quoted = web::json_string(url))
      base::ignore(window->eval(location_change_script(*quoted, app.context().product_config.shell_names.local_scheme)));
  }
  base::ignore(emit_navigate(app, NavigatePayload{.page = std::nullopt, .path = std::move(normalised)}));
}

}  // namespace ordano
