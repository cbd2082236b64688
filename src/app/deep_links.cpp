#include "app/deep_links.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/menu_routing.h"
#include "app/navigate.h"
#include "build_settings.h"
#include "shell/json_depth.h"
#include "web/form_urlencoded.h"
#include "web/url.h"

namespace ordano {

namespace {

std::string ascii_lowercase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string_view trim_slashes(std::string_view text) {
  while (text.starts_with('/')) text.remove_prefix(1);
  while (text.ends_with('/')) text.remove_suffix(1);
  return text;
}

// The first value under "to", "url" or "path", in query order, after form decoding.
std::optional<std::string> link_target(const web::Url& url) {
  if (!url.query()) return std::nullopt;
  for (auto& [key, value] : web::parse_form_urlencoded(*url.query()))
    if (key == "to" || key == "url" || key == "path") return std::move(value);
  return std::nullopt;
}

// A web address as target opens its path on our own origin, never its host.
std::string path_to_open(const std::optional<std::string>& target) {
  if (!target) return "/login";
  if (target->starts_with("http://") || target->starts_with("https://"))
    if (auto address = web::parse_url(*target)) return address->pathname();
  if (target->starts_with('/')) return *target;
  return "/" + *target;
}

std::string_view route_alias(std::string_view route) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kAliases{{
      {"home", "dashboard"},
      {"tasks", "jobs"},
      {"schedule", "calendar"},
      {"cleaners", "team"},
      {"reports", "reporting"},
      {"settings", "profile"},
  }};
  for (const auto& [alias, name] : kAliases)
    if (route == alias) return name;
  return route;
}

void bring_forward_for_link(shell::App& app) {
  if (auto window = main_window(app)) {
    base::ignore(window->unminimize());
    base::ignore(window->show());
    base::ignore(window->set_focus());
  }
}

// The whole payload or nothing: one bad element drops the good ones too, so a link is
// never half-handled.
std::optional<std::vector<std::string>> links_in_payload(const std::string& payload) {
  // Two things nlohmann lets through that are no JSON text: a leading byte order mark, which
  // it skips, and a NUL byte, where it stops reading as if the text ended there. A NUL is
  // never valid JSON, not even inside a string.
  if (payload.starts_with("\xEF\xBB\xBF") || payload.find('\0') != std::string::npos) return std::nullopt;
  const auto json = shell::parse_outside_json(payload);
  if (json.is_discarded() || !json.is_array()) return std::nullopt;
  std::vector<std::string> links;
  links.reserve(json.size());
  for (const auto& element : json) {
    if (!element.is_string()) return std::nullopt;
    auto url = web::parse_url(element.get_ref<const std::string&>());
    if (!url) return std::nullopt;
    links.push_back(url->href());
  }
  return links;
}

}  // namespace

void handle_deep_link(shell::App& app, std::string_view link) {
  const auto url = web::parse_url(link);
  if (!url) return;
  // Every link that parses brings the window forward, even one that then does nothing.
  bring_forward_for_link(app);

  const std::string host = ascii_lowercase(url->hostname());
  const std::string pathname = url->pathname();
  std::string_view path = trim_slashes(pathname);
  const auto target = link_target(*url);

  // Without a host the path is where the action is written, so "ordano:opening" opens too.
  if (host == "open" || path == "open" || (host.empty() && path.starts_with("open"))) {
    load_app_path(app, path_to_open(target));
    return;
  }

  std::string_view source = host;
  if (host.empty() || host == "navigate") {
    source = path;
    while (source.starts_with("navigate/")) source.remove_prefix(std::string_view("navigate/").size());
  }
  if (source.empty()) return;
  emit_navigate(app, route_alias(source));
}

void on_deep_link_urls(shell::App& app, const shell::Event& event) {
  const auto links = links_in_payload(event.payload);
  if (!links) return;
  for (const std::string& link : *links) handle_deep_link(app, link);
}

void on_second_instance(shell::App& app, std::vector<std::string> args, std::string /*working_directory*/) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.starts_with("ordano://") || arg.find(build_settings::HOSTED_DOMAIN) != std::string::npos)
      handle_deep_link(app, arg);
  }
  // Once more after the links, so the window ends up in front however they went.
  if (auto window = main_window(app)) {
    base::ignore(window->set_focus());
    base::ignore(window->unminimize());
    base::ignore(window->show());
  }
}

}  // namespace ordano
