// How the GTK backend renders on a machine whose GL is software only (no GPU render node:
// virtual displays, containers, remote sessions). There GTK's GL renderer runs on the CPU,
// compiles its shaders on every cold start and holds about 100 MB more heap than drawing
// with cairo, and WebKit's DMA-BUF renderer paints nothing. Machines with a GPU keep both.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct EnvironmentSetting {
  std::string name;
  std::string value;
  // For GTK in this process and in WebKit's (its web process starts GDK too, and holds 6 MB
  // less with GL off): programs this one starts for the user, a browser, must not inherit it.
  bool kept_from_launched_programs = false;

  friend bool operator==(const EnvironmentSetting&, const EnvironmentSetting&) = default;
};

// The variables to set before GTK and WebKit start. `user_set` says whether the user's
// environment has a variable: whatever the user set about rendering wins, so a choice the
// user made in GTK's or WebKit's own variables is never overridden or added to.
std::vector<EnvironmentSetting> software_rendering_settings(bool has_gpu_render_node,
                                                            const std::function<bool(std::string_view)>& user_set);

}  // namespace shell
