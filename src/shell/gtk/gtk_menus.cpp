// The application menu as a GMenu model, with the actions its items activate.
#include <string>

#include "shell/gtk/gtk_backend.h"
#include "shell/gtk/gtk_menu_model.h"

namespace shell::gtk {
namespace {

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

}  // namespace

std::string gtk_label(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '_') {
      out += "__";
      continue;
    }
    if (c == '&' && i + 1 < text.size()) {
      char next = text[i + 1];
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

GMenu* menu_model(const Submenu& submenu, std::vector<MenuAccel>& accels) {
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
      // A disabled item points at an action that is never enabled, so it shows greyed out. An
      // identifier that a C text cannot carry whole would be chosen as another: never enabled.
      const bool routable = m.enabled && m.id.find('\0') == std::string::npos;
      g_menu_item_set_action_and_target_value(native, routable ? "app.menu" : "app.menu-disabled",
                                              g_variant_new_string(m.id.c_str()));
      if (routable && m.accelerator) {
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
      if (auto accel = predefined_accelerator(kind)) accels.push_back({predefined_action(kind), accelerator_to_gtk(*accel)});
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

GMenu* menu_bar_model(const MenuBar& bar, std::vector<MenuAccel>& accels) {
  GMenu* model = g_menu_new();
  for (const auto& submenu : bar.menus) {
    GMenu* native = menu_model(*submenu, accels);
    g_menu_append_submenu(model, gtk_label(submenu->text).c_str(), G_MENU_MODEL(native));
    g_object_unref(native);
  }
  return model;
}

void GtkBackend::install_actions() {
  GActionMap* map = G_ACTION_MAP(application_);
  GSimpleAction* menu = g_simple_action_new("menu", G_VARIANT_TYPE_STRING);
  g_signal_connect(menu, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant* id, gpointer self) {
                     auto* backend = static_cast<GtkBackend*>(self);
                     if (backend->config_.events.menu_item_chosen)
                       backend->config_.events.menu_item_chosen(g_variant_get_string(id, nullptr));
                   }),
                   this);
  g_action_map_add_action(map, G_ACTION(menu));
  g_object_unref(menu);

  GSimpleAction* disabled = g_simple_action_new("menu-disabled", G_VARIANT_TYPE_STRING);
  g_simple_action_set_enabled(disabled, FALSE);
  g_action_map_add_action(map, G_ACTION(disabled));
  g_object_unref(disabled);

  GSimpleAction* edit = g_simple_action_new("edit", G_VARIANT_TYPE_STRING);
  g_signal_connect(edit, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant* which, gpointer self) {
                     WebKitWebView* view = static_cast<GtkBackend*>(self)->active_view();
                     if (!view) return;
                     const std::string command = g_variant_get_string(which, nullptr);
                     const char* editing = command == "undo"       ? WEBKIT_EDITING_COMMAND_UNDO
                                           : command == "redo"     ? WEBKIT_EDITING_COMMAND_REDO
                                           : command == "cut"      ? WEBKIT_EDITING_COMMAND_CUT
                                           : command == "copy"     ? WEBKIT_EDITING_COMMAND_COPY
                                           : command == "paste"    ? WEBKIT_EDITING_COMMAND_PASTE
                                           : command == "select-all" ? WEBKIT_EDITING_COMMAND_SELECT_ALL
                                                                     : nullptr;
                     if (editing) webkit_web_view_execute_editing_command(view, editing);
                   }),
                   this);
  g_action_map_add_action(map, G_ACTION(edit));
  g_object_unref(edit);

  GSimpleAction* fullscreen = g_simple_action_new("fullscreen", nullptr);
  g_signal_connect(fullscreen, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer app) {
                     GtkWindow* window = gtk_application_get_active_window(GTK_APPLICATION(app));
                     if (!window) return;
                     if (gtk_window_is_fullscreen(window))
                       gtk_window_unfullscreen(window);
                     else
                       gtk_window_fullscreen(window);
                   }),
                   application_);
  g_action_map_add_action(map, G_ACTION(fullscreen));
  g_object_unref(fullscreen);
}

Result<void> GtkBackend::set_app_menu(const MenuBar& menu) {
  if (!application_) return error("the windowing runtime has not been made");
  std::vector<MenuAccel> accels;
  GMenu* bar = menu_bar_model(menu, accels);
  for (const std::string& action : menu_accel_actions_) {
    const char* none[] = {nullptr};
    gtk_application_set_accels_for_action(application_, action.c_str(), none);
  }
  menu_accel_actions_.clear();
  for (const MenuAccel& a : accels) {
    const char* list[] = {a.accelerator.c_str(), nullptr};
    gtk_application_set_accels_for_action(application_, a.detailed_action.c_str(), list);
    menu_accel_actions_.push_back(a.detailed_action);
  }
  if (app_menu_) g_object_unref(app_menu_);
  app_menu_ = G_MENU_MODEL(bar);
  for (auto& [id, w] : windows_)
    if (w.menu_bar) gtk_popover_menu_bar_set_menu_model(GTK_POPOVER_MENU_BAR(w.menu_bar), app_menu_);
  return {};
}

}  // namespace shell::gtk
