// Links of the ordano scheme, from the deep-link facility, from launch URLs and from later
// launches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/app.h"
#include "shell/event.h"

namespace ordano {

inline constexpr char kNewUrlEvent[] = "deep-link://new-url";

// Brings window "main" forward and then opens a path in it or sends a route to the pages.
// A text that is no absolute URL changes nothing at all.
void handle_deep_link(shell::App& app, std::string_view link);

// The listener of "deep-link://new-url": the payload must be one JSON array of absolute URL
// strings, or the whole event is ignored.
void on_deep_link_urls(shell::App& app, const shell::Event& event);

// The later-launch handler that start-up gives the shell: every later launch in this logon
// session, with its arguments (program path first) and working directory.
void on_second_instance(shell::App& app, std::vector<std::string> args, std::string working_directory);

}  // namespace ordano
