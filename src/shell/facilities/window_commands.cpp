// Page arguments. Every command that is about one window takes {label?}: the window's label,
// the calling window when absent. Positions and sizes are physical pixels.
//
//   command                   arguments         result
//   get_all_windows           {}                text[]: the labels of the open windows
//   inner_position            {label?}          {x, y} of the content area, on the desktop
//   outer_position            {label?}          {x, y} of the whole window
//   inner_size, outer_size    {label?}          {width, height}
//   scale_factor              {label?}          number: physical pixels per logical pixel
//   title                     {label?}          text
//   theme                     {label?}          "light" or "dark"
//   is_focused, is_fullscreen, is_maximized, is_minimized, is_visible, is_decorated,
//   is_resizable, is_maximizable, is_minimizable, is_closable, is_enabled,
//   is_always_on_top          {label?}          true or false
//   current_monitor           {label?}          Monitor, or null off every monitor
//   primary_monitor           {}                Monitor, or null without monitors
//   available_monitors        {}                Monitor[]
//   monitor_from_point        {x, y}            Monitor holding that desktop point, or null
//   cursor_position           {}                {x, y} of the pointer on the desktop
//   set_focus, show, unminimize, internal_toggle_maximize
//                             {label?}          null
//   set_title                 {label?, title}   null
//   activity_name, scene_identifier
//                             {label?}          always an error: these name parts of mobile
//                                               systems' windowing; a desktop window has neither
//
// Monitor: {name, position: {x, y}, size: {width, height},
//           workArea: {position: {x, y}, size: {width, height}}, scaleFactor}
#include "shell/facilities/window_commands.h"

#include "shell/app.h"
#include "shell/facilities/command_args.h"
#include "shell/facilities/window_target.h"

namespace shell {

nlohmann::json position_json(const PhysicalPosition& p) { return {{"x", p.x}, {"y", p.y}}; }
nlohmann::json size_json(const PhysicalSize& s) { return {{"width", s.width}, {"height", s.height}}; }

nlohmann::json monitor_json(const MonitorInfo& m) {
  return {{"name", m.name},
          {"position", position_json(m.position)},
          {"size", size_json(m.size)},
          {"workArea", {{"position", position_json(m.work_area_position)}, {"size", size_json(m.work_area_size)}}},
          {"scaleFactor", m.scale_factor}};
}

namespace {

base::Result<void, std::string> on_main_thread(const CommandCall& call) {
  if (!call.app.backend().is_main_thread()) return base::fail("the desktop is asked on the main thread only");
  return {};
}

ArgResult<WindowState> state_of(const CommandCall& call) {
  auto window = target_window(call);
  if (!window) return base::fail(window.error());
  auto state = call.app.backend().window_state(window->id());
  if (!state) return base::fail(state.error());
  return std::move(state).value();
}

template <std::optional<PhysicalPosition> WindowGeometry::*field>
CommandResult position(const CommandCall& call) {
  auto geometry = geometry_of(call);
  if (!geometry) return base::fail(geometry.error());
  const auto& p = (*geometry).*field;
  // Wayland keeps window positions from the applications; a made-up 0,0 would mislead.
  if (!p) return base::fail("this desktop does not tell applications where their windows are");
  return position_json(*p);
}

template <PhysicalSize WindowGeometry::*field>
CommandResult size(const CommandCall& call) {
  auto geometry = geometry_of(call);
  if (!geometry) return base::fail(geometry.error());
  return size_json((*geometry).*field);
}

CommandResult scale_factor(const CommandCall& call) {
  auto geometry = geometry_of(call);
  if (!geometry) return base::fail(geometry.error());
  return nlohmann::json(geometry->scale_factor);
}

template <bool WindowState::*field>
CommandResult flag(const CommandCall& call) {
  auto state = state_of(call);
  if (!state) return base::fail(state.error());
  return nlohmann::json((*state).*field);
}

CommandResult title(const CommandCall& call) {
  auto state = state_of(call);
  if (!state) return base::fail(state.error());
  return nlohmann::json(state->title);
}

CommandResult theme(const CommandCall& call) {
  auto state = state_of(call);
  if (!state) return base::fail(state.error());
  return nlohmann::json(state->theme == Theme::dark ? "dark" : "light");
}

CommandResult get_all_windows(const CommandCall& call) {
  if (auto main = on_main_thread(call); !main) return base::fail(main.error());
  nlohmann::json labels = nlohmann::json::array();
  for (WindowId id : call.app.backend().window_ids()) {
    auto l = call.app.labels_of(id);
    if (l) labels.push_back(l->window);
  }
  return labels;
}

CommandResult current_monitor(const CommandCall& call) {
  auto window = target_window(call);
  if (!window) return base::fail(window.error());
  auto monitor = call.app.backend().window_monitor(window->id());
  if (!monitor) return base::fail(monitor.error());
  return *monitor ? monitor_json(**monitor) : nlohmann::json(nullptr);
}

CommandResult primary_monitor(const CommandCall& call) {
  if (auto main = on_main_thread(call); !main) return base::fail(main.error());
  const auto monitors = call.app.backend().monitors();
  for (const MonitorInfo& m : monitors)
    if (m.primary) return monitor_json(m);
  // A desktop that marks none: its first monitor is where new windows go.
  return monitors.empty() ? nlohmann::json(nullptr) : monitor_json(monitors.front());
}

CommandResult available_monitors(const CommandCall& call) {
  if (auto main = on_main_thread(call); !main) return base::fail(main.error());
  nlohmann::json list = nlohmann::json::array();
  for (const MonitorInfo& m : call.app.backend().monitors()) list.push_back(monitor_json(m));
  return list;
}

CommandResult monitor_from_point(const CommandCall& call) {
  auto x = number_arg(call.args, "x");
  auto y = number_arg(call.args, "y");
  if (!x) return base::fail(x.error());
  if (!y) return base::fail(y.error());
  if (auto main = on_main_thread(call); !main) return base::fail(main.error());
  for (const MonitorInfo& m : call.app.backend().monitors()) {
    const bool inside = *x >= m.position.x && *x < m.position.x + static_cast<double>(m.size.width) &&
                        *y >= m.position.y && *y < m.position.y + static_cast<double>(m.size.height);
    if (inside) return monitor_json(m);
  }
  return nlohmann::json(nullptr);
}

CommandResult cursor_position(const CommandCall& call) {
  if (auto main = on_main_thread(call); !main) return base::fail(main.error());
  auto at = call.app.backend().cursor_position();
  if (!at) return base::fail(at.error());
  return position_json(*at);
}

template <Result<void> (Window::*request)() const>
CommandResult window_request(const CommandCall& call) {
  auto window = target_window(call);
  if (!window) return base::fail(window.error());
  return done(((*window).*request)());
}

CommandResult set_title(const CommandCall& call) {
  auto text = text_arg(call.args, "title");
  if (!text) return base::fail(text.error());
  auto window = target_window(call);
  if (!window) return base::fail(window.error());
  return done(call.app.backend().set_window_title(window->id(), *text));
}

CommandResult toggle_maximize(const CommandCall& call) {
  auto window = target_window(call);
  if (!window) return base::fail(window.error());
  return done(call.app.backend().toggle_maximize_window(window->id()));
}

CommandResult mobile_only(const CommandCall& call) {
  auto window = target_window(call);
  if (!window) return base::fail(window.error());
  return base::fail("\"" + std::string(call.command) +
                    "\" names a part of mobile systems' windowing; a desktop window has none");
}

const std::vector<std::string_view> kLabel{"label"};

const CommandEntry kCommands[] = {
    {"activity_name", kLabel, mobile_only},
    {"available_monitors", {}, available_monitors},
    {"current_monitor", kLabel, current_monitor},
    {"cursor_position", {}, cursor_position},
    {"get_all_windows", {}, get_all_windows},
    {"inner_position", kLabel, position<&WindowGeometry::inner_position>},
    {"inner_size", kLabel, size<&WindowGeometry::inner_size>},
    {"internal_toggle_maximize", kLabel, toggle_maximize},
    {"is_always_on_top", kLabel, flag<&WindowState::always_on_top>},
    {"is_closable", kLabel, flag<&WindowState::closable>},
    {"is_decorated", kLabel, flag<&WindowState::decorated>},
    {"is_enabled", kLabel, flag<&WindowState::enabled>},
    {"is_focused", kLabel, flag<&WindowState::focused>},
    {"is_fullscreen", kLabel, flag<&WindowState::fullscreen>},
    {"is_maximizable", kLabel, flag<&WindowState::maximizable>},
    {"is_maximized", kLabel, flag<&WindowState::maximized>},
    {"is_minimizable", kLabel, flag<&WindowState::minimizable>},
    {"is_minimized", kLabel, flag<&WindowState::minimized>},
    {"is_resizable", kLabel, flag<&WindowState::resizable>},
    {"is_visible", kLabel, flag<&WindowState::visible>},
    {"monitor_from_point", {"x", "y"}, monitor_from_point},
    {"outer_position", kLabel, position<&WindowGeometry::outer_position>},
    {"outer_size", kLabel, size<&WindowGeometry::outer_size>},
    {"primary_monitor", {}, primary_monitor},
    {"scale_factor", kLabel, scale_factor},
    {"scene_identifier", kLabel, mobile_only},
    {"set_focus", kLabel, window_request<&Window::set_focus>},
    {"set_title", {"label", "title"}, set_title},
    {"show", kLabel, window_request<&Window::show>},
    {"theme", kLabel, theme},
    {"title", kLabel, title},
    {"unminimize", kLabel, window_request<&Window::unminimize>},
};

}  // namespace

std::span<const CommandEntry> WindowFacility::commands() const { return kCommands; }

}  // namespace shell
