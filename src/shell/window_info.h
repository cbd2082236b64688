// What the platform tells about windows, monitors, the cursor and its own directories, for
// the page commands that ask. Positions and sizes are physical pixels of the desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace shell {

struct PhysicalPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const PhysicalPosition&) const = default;
};

struct PhysicalSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const PhysicalSize&) const = default;
};

struct WindowGeometry {
  // None where the windowing system keeps window positions to itself (Wayland).
  std::optional<PhysicalPosition> outer_position;  // the whole window, its frame included
  std::optional<PhysicalPosition> inner_position;  // the content area below the title bar
  PhysicalSize outer_size;
  PhysicalSize inner_size;
  PhysicalPosition webview_position;  // the web view inside the window's content area
  PhysicalSize webview_size;
  double scale_factor = 1;
};

enum class Theme { light, dark };

struct WindowState {
  std::string title;
  bool focused = false;
  bool fullscreen = false;
  bool maximized = false;
  bool minimized = false;
  bool visible = true;
  bool decorated = true;
  bool resizable = true;
  bool closable = true;
  bool minimizable = true;
  bool maximizable = true;
  bool enabled = true;
  bool always_on_top = false;
  Theme theme = Theme::light;
};

struct MonitorInfo {
  std::string name;
  PhysicalPosition position;
  PhysicalSize size;
  PhysicalPosition work_area_position;  // what is left once panels and docks are taken off
  PhysicalSize work_area_size;
  double scale_factor = 1;
  bool primary = false;
};

// The desktop's own directories that the path commands build on.
enum class PlatformDirectory {
  home,
  config,
  data,
  cache,
  runtime,
  temp,
  executable,  // the folder that holds the running program
  desktop,
  documents,
  downloads,
  music,
  pictures,
  public_share,
  templates,
  videos,
};

}  // namespace shell
