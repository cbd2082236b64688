// A window's own menu bar and context menus, from the toolkit's menu objects: custom items
// activate "app.menu" with their identifier, just as in the application menu, so a chosen
// item reaches the same menu-event listeners.
#include <string>

#include "shell/gtk/gtk_backend.h"
#include "shell/gtk/gtk_menu_model.h"

namespace shell::gtk {

Result<void> GtkBackend::set_window_menu(WindowId id, const MenuBar& menu) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  std::vector<MenuAccel> accels;
  Owned<GMenuModel> bar = menu_bar_model(menu, accels);
  // The window's own shortcuts, made with its first menu; each later menu replaces them.
  auto* shortcuts = static_cast<MenuShortcuts*>(g_object_get_data(G_OBJECT(w->window), "shell-window-shortcuts"));
  if (!shortcuts) {
    shortcuts = new MenuShortcuts;
    add_shortcut_controllers(w->window, *shortcuts);
    g_object_set_data_full(G_OBJECT(w->window), "shell-window-shortcuts", shortcuts,
                           [](gpointer data) { delete static_cast<MenuShortcuts*>(data); });
  }
  set_menu_shortcuts(*shortcuts, accels);
  // The application menu may be open in another window.
  GMenuModel* shown = gtk_popover_menu_bar_get_menu_model(GTK_POPOVER_MENU_BAR(w->menu_bar));
  if (shown != app_menu_.get()) close_submenus(shown);
  gtk_popover_menu_bar_set_menu_model(GTK_POPOVER_MENU_BAR(w->menu_bar), bar.get());
  fill_bar_submenus(bar.get());
  gtk_widget_set_visible(w->menu_bar, TRUE);
  return {};
}

Result<void> GtkBackend::popup_menu(WindowId id, const Submenu& menu, std::optional<std::pair<double, double>> at) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  GtkWidget* view = GTK_WIDGET(w->view);
  double x = 0, y = 0;
  if (at) {
    x = at->first;
    y = at->second;
  } else {
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(w->window));
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(view));
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (surface && pointer) {
      double sx = 0, sy = 0, shadow_x = 0, shadow_y = 0;
      gdk_surface_get_device_position(surface, pointer, &sx, &sy, nullptr);
      gtk_native_get_surface_transform(GTK_NATIVE(w->window), &shadow_x, &shadow_y);
      graphene_point_t in_window =
          GRAPHENE_POINT_INIT(static_cast<float>(sx - shadow_x), static_cast<float>(sy - shadow_y));
      graphene_point_t in_view = GRAPHENE_POINT_INIT(0, 0);
      if (gtk_widget_compute_point(GTK_WIDGET(w->window), view, &in_window, &in_view)) {
        x = in_view.x;
        y = in_view.y;
      }
    }
  }
  std::vector<MenuAccel> unused;
  Owned<GMenu> model = menu_model(menu, unused);
  GtkWidget* popover = gtk_popover_menu_new_from_model(G_MENU_MODEL(model.get()));
  gtk_widget_set_parent(popover, view);
  gtk_popover_set_has_arrow(GTK_POPOVER(popover), FALSE);
  const GdkRectangle point{static_cast<int>(x), static_cast<int>(y), 1, 1};
  gtk_popover_set_pointing_to(GTK_POPOVER(popover), &point);
  // Unparented once the chosen item's action has run, which comes after "closed".
  g_signal_connect(popover, "closed", G_CALLBACK(+[](GtkPopover* p, gpointer) {
                     g_idle_add_once([](gpointer widget) { gtk_widget_unparent(GTK_WIDGET(widget)); }, p);
                   }),
                   nullptr);
  gtk_popover_popup(GTK_POPOVER(popover));
  return {};
}

}  // namespace shell::gtk
