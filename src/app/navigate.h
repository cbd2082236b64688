// The page bridge: the two page events, and loading a path of the hosted application into
// window "main".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/app.h"

namespace ordano {

inline constexpr char kNavigateEvent[] = "ordano://navigate";
inline constexpr char kLogoutEvent[] = "ordano://logout";

// Every sender sets exactly one field: a route name of the hosted application, or a path
// that was just loaded into the window.
struct NavigatePayload {
  std::optional<std::string> page;
  std::optional<std::string> path;
};

// {"page":...,"path":...}, no whitespace, both keys always, an absent value as null.
// None when a field is not UTF-8 and so has no JSON form.
std::optional<std::string> navigate_payload_json(const NavigatePayload& payload);

// Sends "ordano://navigate" to every page; the caller decides what a failure means.
shell::Result<void> emit_navigate(shell::App& app, NavigatePayload payload);
// The route-name form: best effort, the result is discarded.
void emit_navigate(shell::App& app, std::string_view page);

// Sends "ordano://logout" with the payload null; best effort.
void emit_logout(shell::App& app);

// Points window "main" (when it exists) at the path on the hosted application's origin,
// with the desktop marker, then announces the path with the navigate event in every case.
void load_app_path(shell::App& app, std::string_view path);

}  // namespace ordano
