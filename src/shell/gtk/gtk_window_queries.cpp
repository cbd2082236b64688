// What the page commands ask of GTK about windows, monitors and the pointer.
//
// GTK4 leaves some questions to the windowing system:
// - Positions: GTK4 has no API for them. On X11 the X window is asked (its frame from the
//   window manager's _NET_FRAME_EXTENTS); Wayland tells applications nothing, so the
//   positions are none and the page gets an error instead of a made-up 0,0.
// - The pointer on the desktop: X11 only, for the same reason.
// - Work areas: X11 only; elsewhere the monitor's whole area.
// - Minimizable and always-on-top: GTK4 has no way to forbid minimizing nor to keep a window
//   above; every window is minimizable and none is kept on top.
// - Maximizable: GTK offers maximizing for resizable windows only.
#include <X11/Xatom.h>
#include <gdk/x11/gdkx.h>

#include <algorithm>
#include <memory>

#include "shell/gtk/gtk_backend.h"

namespace shell::gtk {
namespace {

// Surfaces exist once a window is realized. Before that, the widget's own factor stands in, so
// callers have a scale to multiply by in either state.
int scale_of(GtkWindow* window) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  return surface ? gdk_surface_get_scale_factor(surface) : gtk_widget_get_scale_factor(GTK_WIDGET(window));
}

PhysicalSize physical(int width, int height, int scale) {
  return {static_cast<std::uint32_t>(std::max(width, 0) * scale),
          static_cast<std::uint32_t>(std::max(height, 0) * scale)};
}

// The point (0, 0) of `widget` in `ancestor`'s coordinates, in logical pixels.
graphene_point_t offset_in(GtkWidget* widget, GtkWidget* ancestor) {
  graphene_point_t origin = GRAPHENE_POINT_INIT(0, 0), out = GRAPHENE_POINT_INIT(0, 0);
  // The computation fails when the two widgets share no common ancestor; the offset then counts as
  // zero, so window_geometry needs no error path for it.
  if (!gtk_widget_compute_point(widget, ancestor, &origin, &out)) return GRAPHENE_POINT_INIT(0, 0);
  return out;
}

// Widths of the four frame edges in device pixels. The zero defaults are also the answer when the
// property is absent or malformed, so adding them changes nothing.
struct FrameExtents {
  long left = 0, right = 0, top = 0, bottom = 0;
};

// The window manager's frame around the X window, where it draws one.
FrameExtents x11_frame_extents(Display* display, ::Window xid) {
  FrameExtents extents;
  Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
  if (property == None) return extents;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(display, xid, property, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
  const std::unique_ptr<unsigned char, decltype(&XFree)> owned(data, &XFree);
  if (status == Success && data && format == 32 && count == 4) {
    const auto* values = reinterpret_cast<const long*>(data);
    extents = {values[0], values[1], values[2], values[3]};
  }
  return extents;
}

// Other display kinds give null here, and monitor_info then marks no monitor as primary.
GdkMonitor* primary_of(GdkDisplay* display) {
  return GDK_IS_X11_DISPLAY(display) ? gdk_x11_display_get_primary_monitor(display) : nullptr;
}

// Builds a plain copy of the monitor's facts, so the result holds no reference to the GdkMonitor.
// The connector name is preferred, then the model, then an empty string.
MonitorInfo monitor_info(GdkMonitor* monitor, GdkMonitor* primary) {
  MonitorInfo info;
  const char* name = gdk_monitor_get_connector(monitor);
  if (!name) name = gdk_monitor_get_model(monitor);
  info.name = name ? name : "";
  const int scale = gdk_monitor_get_scale_factor(monitor);
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  // The whole area is the starting value; on X11 the call below overwrites it with the part that
  // panels leave free.
  GdkRectangle work = area;
  if (GDK_IS_X11_MONITOR(monitor)) gdk_x11_monitor_get_workarea(monitor, &work);
  // GDK reports logical pixels, while MonitorInfo carries device pixels, so origin and size are
  // both scaled: a monitor at x 1920 with scale 2 is reported at 3840.
  info.position = {area.x * scale, area.y * scale};
  info.size = physical(area.width, area.height, scale);
  info.work_area_position = {work.x * scale, work.y * scale};
  info.work_area_size = physical(work.width, work.height, scale);
  info.scale_factor = scale;
  info.primary = monitor == primary;
  return info;
}

bool prefers_dark() {
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return false;
  gboolean dark = FALSE;
  g_autofree gchar* theme = nullptr;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &dark, "gtk-theme-name", &theme, nullptr);
  // Dark variants of a theme are named so ("Adwaita-dark", "Adwaita:dark").
  bool named_dark = false;
  if (theme) {
    g_autofree gchar* lower = g_ascii_strdown(theme, -1);
    named_dark = g_strrstr(lower, "dark") != nullptr;
  }
  return dark || named_dark;
}

}  // namespace

std::vector<WindowId> GtkBackend::window_ids() const {
  std::vector<WindowId> ids;
  for (const auto& [id, w] : windows_) ids.push_back(id);
  return ids;
}

Result<WindowGeometry> GtkBackend::window_geometry(WindowId id) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  GtkWidget* window = GTK_WIDGET(w->window);
  GtkWidget* content = gtk_window_get_child(w->window);
  const int scale = scale_of(w->window);
  WindowGeometry g;
  g.scale_factor = scale;

  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(w->window));
  int surface_width = 0, surface_height = 0;
  if (surface) {
    surface_width = gdk_surface_get_width(surface);
    surface_height = gdk_surface_get_height(surface);
  } else {
    gtk_window_get_default_size(w->window, &surface_width, &surface_height);
  }
  // Where the window widget sits in its surface: client-side decorations draw a shadow
  // around it that belongs to no window a person sees.
  double shadow_x = 0, shadow_y = 0;
  gtk_native_get_surface_transform(GTK_NATIVE(w->window), &shadow_x, &shadow_y);
  const graphene_point_t content_at = content ? offset_in(content, window) : GRAPHENE_POINT_INIT(0, 0);
  g.inner_size = content ? physical(gtk_widget_get_width(content), gtk_widget_get_height(content), scale)
                         : physical(surface_width, surface_height, scale);
  g.outer_size =
      physical(surface_width - static_cast<int>(2 * shadow_x), surface_height - static_cast<int>(2 * shadow_y), scale);
  if (content) {
    const graphene_point_t view_at = offset_in(GTK_WIDGET(w->view), content);
    g.webview_position = {static_cast<std::int32_t>(view_at.x * scale), static_cast<std::int32_t>(view_at.y * scale)};
  }
  g.webview_size =
      physical(gtk_widget_get_width(GTK_WIDGET(w->view)), gtk_widget_get_height(GTK_WIDGET(w->view)), scale);

  GdkDisplay* display = gtk_widget_get_display(window);
  if (surface && GDK_IS_X11_DISPLAY(display)) {
    Display* x = gdk_x11_display_get_xdisplay(display);
    const ::Window xid = gdk_x11_surface_get_xid(surface);
    int root_x = 0, root_y = 0;
    ::Window child = 0;
    XTranslateCoordinates(x, xid, DefaultRootWindow(x), 0, 0, &root_x, &root_y, &child);
    const FrameExtents frame = x11_frame_extents(x, xid);
    const int visible_x = root_x + static_cast<int>(shadow_x * scale);
    const int visible_y = root_y + static_cast<int>(shadow_y * scale);
    g.outer_position =
        PhysicalPosition{visible_x - static_cast<int>(frame.left), visible_y - static_cast<int>(frame.top)};
    g.outer_size.width += static_cast<std::uint32_t>(frame.left + frame.right);
    g.outer_size.height += static_cast<std::uint32_t>(frame.top + frame.bottom);
    g.inner_position = PhysicalPosition{visible_x + static_cast<int>(content_at.x * scale),
                                        visible_y + static_cast<int>(content_at.y * scale)};
  }
  return g;
}

Result<WindowState> GtkBackend::window_state(WindowId id) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  GtkWindow* window = w->window;
  WindowState s;
  const char* title = gtk_window_get_title(window);
  s.title = title ? title : "";
  s.focused = gtk_window_is_active(window);
  s.fullscreen = gtk_window_is_fullscreen(window);
  s.maximized = gtk_window_is_maximized(window);
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  s.minimized = surface && GDK_IS_TOPLEVEL(surface) &&
                (gdk_toplevel_get_state(GDK_TOPLEVEL(surface)) & GDK_TOPLEVEL_STATE_MINIMIZED);
  s.visible = gtk_widget_get_visible(GTK_WIDGET(window));
  s.decorated = gtk_window_get_decorated(window);
  s.resizable = gtk_window_get_resizable(window);
  s.closable = gtk_window_get_deletable(window);
  s.minimizable = true;
  s.maximizable = s.resizable;
  s.enabled = gtk_widget_get_sensitive(GTK_WIDGET(window));
  s.always_on_top = false;
  s.theme = prefers_dark() ? Theme::dark : Theme::light;
  return s;
}

std::vector<MonitorInfo> GtkBackend::monitors() {
  std::vector<MonitorInfo> list;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return list;
  GdkMonitor* primary = primary_of(display);
  GListModel* all = gdk_display_get_monitors(display);
  for (guint i = 0; i < g_list_model_get_n_items(all); ++i) {
    g_autoptr(GdkMonitor) monitor = GDK_MONITOR(g_list_model_get_item(all, i));
    list.push_back(monitor_info(monitor, primary));
  }
  return list;
}

Result<std::optional<MonitorInfo>> GtkBackend::window_monitor(WindowId id) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(w->window));
  if (!surface) return std::optional<MonitorInfo>();
  GdkDisplay* display = gdk_surface_get_display(surface);
  GdkMonitor* monitor = gdk_display_get_monitor_at_surface(display, surface);
  if (!monitor) return std::optional<MonitorInfo>();
  return std::optional<MonitorInfo>(monitor_info(monitor, primary_of(display)));
}

Result<PhysicalPosition> GtkBackend::cursor_position() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display))
    return error("this desktop does not tell applications where the pointer is");
  Display* x = gdk_x11_display_get_xdisplay(display);
  ::Window root = 0, child = 0;
  // The question is put to the root window, so the root coordinates are the answer. Xlib writes to
  // every one of these arguments, so each needs a variable even though the rest go unread.
  int root_x = 0, root_y = 0, win_x = 0, win_y = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(x, DefaultRootWindow(x), &root, &child, &root_x, &root_y, &win_x, &win_y, &mask))
    return error("the pointer is on another screen");
  // Root coordinates are device pixels already, so no scale is applied.
  return PhysicalPosition{root_x, root_y};
}

}  // namespace shell::gtk
