// A window's own menu bar and context menus, from the toolkit's menu objects: custom items
// activate "app.menu" with their identifier, just as in the application menu, so a chosen
// item reaches the same menu-event listeners.
#include <string>

#include "shell/gtk/gtk_backend.h"

namespace shell::gtk {
namespace {

// The application menu's labelling: "&" marks the access key, a plain "_" is doubled.
std::string gtk_label(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '_') {
      out += "__";
      continue;
    }
    if (c == '&' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == '&') {
        out += '&';
        ++i;
        continue;
      }
      if (g_ascii_isalnum(next)) {
        out += '_';
        continue;
      }
    }
    out += c;
  }
  return out;
}

const char* predefined_action(PredefinedKind kind) {
  switch (kind) {
    case PredefinedKind::undo: return "app.edit::undo";
    case PredefinedKind::redo: return "app.edit::redo";
    case PredefinedKind::cut: return "app.edit::cut";
    case PredefinedKind::copy: return "app.edit::copy";
    case PredefinedKind::paste: return "app.edit::paste";
    case PredefinedKind::select_all: return "app.edit::select-all";
    case PredefinedKind::fullscreen: return "app.fullscreen";
  }
  return "";
}

struct Accel {
  std::string detailed_action;
  std::string accelerator;
};

GMenu* menu_model(const Submenu& submenu, std::vector<Accel>& accels) {
  GMenu* menu = g_menu_new();
  GMenu* section = g_menu_new();
  auto close_section = [&] {
    if (g_menu_model_get_n_items(G_MENU_MODEL(section)) > 0) g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
    g_object_unref(section);
    section = g_menu_new();
  };
  for (const MenuEntry& entry : submenu.entries) {
    if (auto* item = std::get_if<std::shared_ptr<MenuItem>>(&entry)) {
      const MenuItem& m = **item;
      GMenuItem* native = g_menu_item_new(gtk_label(m.text).c_str(), nullptr);
      g_menu_item_set_action_and_target_value(native, m.enabled ? "app.menu" : "app.menu-disabled",
                                              g_variant_new_string(m.id.c_str()));
      if (m.enabled && m.accelerator) {
        gchar* detailed = g_action_print_detailed_name("app.menu", g_variant_new_string(m.id.c_str()));
        accels.push_back({detailed, accelerator_to_gtk(*m.accelerator)});
        g_free(detailed);
      }
      g_menu_append_item(section, native);
      g_object_unref(native);
    } else if (std::get_if<std::shared_ptr<Separator>>(&entry)) {
      close_section();
    } else if (auto* predefined = std::get_if<std::shared_ptr<PredefinedItem>>(&entry)) {
      const PredefinedKind kind = (*predefined)->kind;
      g_menu_append(section, gtk_label(predefined_text(kind)).c_str(), predefined_action(kind));
    } else if (auto* nested = std::get_if<std::shared_ptr<Submenu>>(&entry)) {
      GMenu* child = menu_model(**nested, accels);
      g_menu_append_submenu(section, gtk_label((*nested)->text).c_str(), G_MENU_MODEL(child));
      g_object_unref(child);
    }
  }
  close_section();
  g_object_unref(section);
  return menu;
}

using AccelList = std::vector<std::string>;

}  // namespace

Result<void> GtkBackend::set_window_menu(WindowId id, const MenuBar& menu) {
  NativeWindow* w = find(id);
  if (!w) return error("no such window");
  std::vector<Accel> accels;
  GMenu* bar = g_menu_new();
  for (const auto& submenu : menu.menus) {
    GMenu* native = menu_model(*submenu, accels);
    g_menu_append_submenu(bar, gtk_label(submenu->text).c_str(), G_MENU_MODEL(native));
    g_object_unref(native);
  }
  // Accelerators belong to the application; the window keeps the list of those its own
  // menu set, so the next menu of the window takes them back first.
  if (auto* previous = static_cast<AccelList*>(g_object_get_data(G_OBJECT(w->window), "ordano-window-accels"))) {
    for (const std::string& action : *previous) {
      const char* none[] = {nullptr};
      gtk_application_set_accels_for_action(application_, action.c_str(), none);
    }
  }
  auto* mine = new AccelList;
  for (const Accel& a : accels) {
    const char* list[] = {a.accelerator.c_str(), nullptr};
    gtk_application_set_accels_for_action(application_, a.detailed_action.c_str(), list);
    mine->push_back(a.detailed_action);
  }
  g_object_set_data_full(G_OBJECT(w->window), "ordano-window-accels", mine,
                         [](gpointer list) { delete static_cast<AccelList*>(list); });
  gtk_popover_menu_bar_set_menu_model(GTK_POPOVER_MENU_BAR(w->menu_bar), G_MENU_MODEL(bar));
  gtk_widget_set_visible(w->menu_bar, TRUE);
  g_object_unref(bar);
  return {};
}

Result<void> GtkBackend::popup_menu(WindowId id, const Submenu& menu, std::optional<std::pair<double, double>> at) {
  NativeWindow* w = find(id);
  if (!w) return error("no such window");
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
      graphene_point_t in_window = GRAPHENE_POINT_INIT(static_cast<float>(sx - shadow_x), static_cast<float>(sy - shadow_y));
      graphene_point_t in_view = GRAPHENE_POINT_INIT(0, 0);
      if (gtk_widget_compute_point(GTK_WIDGET(w->window), view, &in_window, &in_view)) {
        x = in_view.x;
        y = in_view.y;
      }
    }
  }
  std::vector<Accel> unused;
  GMenu* model = menu_model(menu, unused);
  GtkWidget* popover = gtk_popover_menu_new_from_model(G_MENU_MODEL(model));
  g_object_unref(model);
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
