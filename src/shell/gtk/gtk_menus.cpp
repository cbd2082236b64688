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

// The web view's own key bindings cut, copy, paste and select all, after the page's keydown.
// Its undo and redo keys do nothing, so a script of our own world does them once the page's
// listeners have had the key and left it uncancelled; the page cannot reach that world.
constexpr char editing_keys_script[] = R"js(
addEventListener('keydown', function (e) {
  if (!e.ctrlKey || e.altKey || e.metaKey || (e.key !== 'z' && e.key !== 'Z')) return;
  setTimeout(function () { if (!e.defaultPrevented) document.execCommand(e.shiftKey ? 'redo' : 'undo'); }, 0);
}, true);
)js";
constexpr char editing_keys_world[] = "editing-keys";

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
        const std::string shown = accelerator_to_gtk(*m.accelerator);
        g_menu_item_set_attribute(native, "accel", "s", shown.c_str());
        gchar* detailed = g_action_print_detailed_name("app.menu", g_variant_new_string(m.id.c_str()));
        accels.push_back({detailed, shown, false});
        g_free(detailed);
      }
      g_menu_append_item(section, native);
      g_object_unref(native);
    } else if (std::get_if<std::shared_ptr<Separator>>(&entry)) {
      close_section();
    } else if (auto* predefined = std::get_if<std::shared_ptr<PredefinedItem>>(&entry)) {
      const PredefinedKind kind = (*predefined)->kind;
      GMenuItem* native = g_menu_item_new(gtk_label(predefined_text(kind)).c_str(), predefined_action(kind));
      if (auto accel = predefined_accelerator(kind)) {
        const std::string shown = accelerator_to_gtk(*accel);
        g_menu_item_set_attribute(native, "accel", "s", shown.c_str());
        if (kind == PredefinedKind::fullscreen) accels.push_back({predefined_action(kind), shown, true});
      }
      g_menu_append_item(section, native);
      g_object_unref(native);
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

void add_editing_keys_script(WebKitUserContentManager* manager) {
  WebKitUserScript* script =
      webkit_user_script_new_for_world(editing_keys_script, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, editing_keys_world, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

void set_menu_shortcuts(GListStore* store, const std::vector<MenuAccel>& accels, bool page_first) {
  std::vector<gpointer> shortcuts;
  for (const MenuAccel& a : accels) {
    if (a.page_first != page_first) continue;
    gchar* name = nullptr;
    GVariant* target = nullptr;
    if (!g_action_parse_detailed_name(a.detailed_action.c_str(), &name, &target, nullptr)) continue;
    GtkShortcutTrigger* trigger = gtk_shortcut_trigger_parse_string(a.accelerator.c_str());
    if (trigger) {
      GtkShortcut* shortcut = gtk_shortcut_new(trigger, gtk_named_action_new(name));
      if (target) gtk_shortcut_set_arguments(shortcut, target);
      shortcuts.push_back(shortcut);
    }
    if (target) g_variant_unref(target);
    g_free(name);
  }
  g_list_store_splice(store, 0, g_list_model_get_n_items(G_LIST_MODEL(store)), shortcuts.data(),
                      static_cast<guint>(shortcuts.size()));
  for (gpointer shortcut : shortcuts) g_object_unref(shortcut);
}

void add_shortcut_controller(GtkWindow* window, GListStore* store, GtkPropagationPhase phase) {
  GtkEventController* controller = gtk_shortcut_controller_new_for_model(G_LIST_MODEL(store));
  gtk_event_controller_set_propagation_phase(controller, phase);
  gtk_widget_add_controller(GTK_WIDGET(window), controller);
}

void GtkBackend::add_menu_shortcuts(GtkWindow* window) {
  add_shortcut_controller(window, menu_shortcuts_, GTK_PHASE_CAPTURE);
  add_shortcut_controller(window, page_first_shortcuts_, GTK_PHASE_BUBBLE);
}

Result<void> GtkBackend::set_app_menu(const MenuBar& menu) {
  if (!application_) return no_runtime_yet();
  std::vector<MenuAccel> accels;
  GMenu* bar = menu_bar_model(menu, accels);
  set_menu_shortcuts(menu_shortcuts_, accels, false);
  set_menu_shortcuts(page_first_shortcuts_, accels, true);
  if (app_menu_) g_object_unref(app_menu_);
  app_menu_ = G_MENU_MODEL(bar);
  for (auto& [id, w] : windows_)
    if (w.menu_bar) gtk_popover_menu_bar_set_menu_model(GTK_POPOVER_MENU_BAR(w.menu_bar), app_menu_);
  return {};
}

}  // namespace shell::gtk
