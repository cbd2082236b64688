// The application menu as a GMenu model, with the actions its items activate.
#include <optional>
#include <string>
#include <utility>

#include "shell/gtk/gtk_backend.h"
#include "shell/gtk/gtk_menu_model.h"

namespace shell::gtk {
namespace {

// Gives detailed action names: "app.edit::undo" activates the action "edit" with the string target
// "undo". The parts after "::" have to match the strings that the edit handler in install_actions
// compares, or the item does nothing.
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

// Makes one pass with a look-ahead of one character. "Save &As_x && Co" becomes "Save _As__x &
// Co".
std::string gtk_label(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '_') {
      out += "__";
      continue;
    }
    // An "&" at the very end has no next character and falls through to be kept, as does the one
    // in "R & D", which is followed by a space.
    if (c == '&' && i + 1 < text.size()) {
      char next = text[i + 1];
      if (next == '&') {
        out += '&';
        // Steps over the second "&", so that it cannot mark the letter behind it: "&&A" gives
        // "&A", not an access key.
        ++i;
        continue;
      }
      if (g_ascii_isalnum(next)) {
        // Writes only the marker; the letter itself is appended by the next turn of the loop.
        out += '_';
        continue;
      }
    }
    out += c;
  }
  return out;
}

namespace {

// One submenu of a bar model: the model its popovers show, and the items it holds, made with
// the bar model. A submenu holds them while it or the submenu it lies in is open, so that
// the toolkit, which gives an opening submenu's first item the focus, finds that item. A
// submenu of the bar itself holds them always: the bar opens it by a path of its own, which
// shows one filled as it opens without a focused item.
struct DeferredSubmenu {
  Owned<GMenu> shown;
  Owned<GMenu> items;
  bool kept = false;                 // a submenu of the bar itself
  std::vector<std::size_t> inner;    // the submenus within it
  std::optional<std::size_t> outer;  // the submenu it lies in
  int open = 0;                      // popovers showing it (one a window, for the application menu)
};

constexpr char deferred_key[] = "shell-deferred-submenus";  // on a bar model and its submenus' models

struct DeferredSubmenus {
  DeferredSubmenus() = default;
  DeferredSubmenus(const DeferredSubmenus&) = delete;
  DeferredSubmenus& operator=(const DeferredSubmenus&) = delete;
  // The popovers may outlive the bar model with the submenu models they show.
  ~DeferredSubmenus() {
    if (closing) g_source_remove(closing);
    for (DeferredSubmenu& s : submenus) g_object_set_data(G_OBJECT(s.shown.get()), deferred_key, nullptr);
  }

  // Each submenu comes after the submenus inside it, so that emptying them in this order
  // destroys no nested submenu that still holds items.
  std::vector<DeferredSubmenu> submenus;
  guint closing = 0;  // the idle that empties closed submenus
};

DeferredSubmenus* deferred_of(GMenuModel* model) {
  return model ? static_cast<DeferredSubmenus*>(g_object_get_data(G_OBJECT(model), deferred_key)) : nullptr;
}

DeferredSubmenu* submenu_shown_by(GtkWidget* popover, DeferredSubmenus*& menus) {
  GMenuModel* shown = gtk_popover_menu_get_menu_model(GTK_POPOVER_MENU(popover));
  menus = deferred_of(shown);
  if (!menus) return nullptr;
  for (DeferredSubmenu& s : menus->submenus)
    if (G_MENU_MODEL(s.shown.get()) == shown) return &s;
  return nullptr;
}

void empty_closed(DeferredSubmenus& menus, bool even_open) {
  for (DeferredSubmenu& s : menus.submenus) {
    const bool needed = s.kept || s.open > 0 || (s.outer && menus.submenus[*s.outer].open > 0);
    if ((even_open || !needed) && g_menu_model_get_n_items(G_MENU_MODEL(s.shown.get())) > 0)
      g_menu_remove_all(s.shown.get());
  }
}

void fill(DeferredSubmenu& s) {
  if (g_menu_model_get_n_items(G_MENU_MODEL(s.shown.get())) > 0) return;
  GMenuModel* items = G_MENU_MODEL(s.items.get());
  for (int i = 0; i < g_menu_model_get_n_items(items); ++i) {
    g_autoptr(GMenuItem) item = g_menu_item_new_from_model(items, i);
    g_menu_append_item(s.shown.get(), item);
  }
}

// Before the toolkit's own handling of the showing, which measures the popover.
gboolean on_widget_shown(GSignalInvocationHint*, guint, const GValue* params, gpointer) {
  auto* widget = static_cast<GtkWidget*>(g_value_get_object(&params[0]));
  if (!GTK_IS_POPOVER_MENU(widget)) return TRUE;
  DeferredSubmenus* menus = nullptr;
  DeferredSubmenu* s = submenu_shown_by(widget, menus);
  if (!s) return TRUE;
  ++s->open;
  fill(*s);
  for (std::size_t inner : s->inner) fill(menus->submenus[inner]);
  return TRUE;
}

gboolean on_widget_hidden(GSignalInvocationHint*, guint, const GValue* params, gpointer) {
  auto* widget = static_cast<GtkWidget*>(g_value_get_object(&params[0]));
  if (!GTK_IS_POPOVER_MENU(widget)) return TRUE;
  DeferredSubmenus* menus = nullptr;
  DeferredSubmenu* s = submenu_shown_by(widget, menus);
  if (!s || s->open == 0) return TRUE;
  --s->open;
  // Not at once: the chosen item's action runs after its submenu has closed, and a submenu
  // that closes as another part of the menu takes the pointer may open again at once.
  if (!menus->closing)
    menus->closing = g_idle_add_once(
        [](gpointer later) {
          auto* closed = static_cast<DeferredSubmenus*>(later);
          closed->closing = 0;
          empty_closed(*closed, false);
        },
        menus);
  return TRUE;
}

// The toolkit makes a popover for a submenu as soon as the item that opens it exists, and
// shows it when the submenu opens, from the pointer or the keyboard, by paths of its own:
// every showing and hiding of a popover menu is looked at, once there is a bar model.
void follow_popovers() {
  static const bool followed = [] {
    // Its signals exist once its class does; the class stays for the program's life.
    g_type_class_ref(GTK_TYPE_POPOVER_MENU);
    g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, &on_widget_shown, nullptr, nullptr);
    g_signal_add_emission_hook(g_signal_lookup("hide", GTK_TYPE_WIDGET), 0, &on_widget_hidden, nullptr, nullptr);
    return true;
  }();
  (void)followed;
}

// Makes a menu's model; with `deferred`, each submenu's model is empty until it is filled.
// Without, every submenu is made at once: a popover that slides into its submenus keeps the
// size it had before a submenu was filled.
class ModelBuilder {
 public:
  ModelBuilder(std::vector<MenuAccel>& accels, DeferredSubmenus* deferred) : accels_(accels), deferred_(deferred) {}

  // `inner` receives the deferred submenus made directly within.
  Owned<GMenu> menu(const Submenu& submenu, std::vector<std::size_t>& inner) {
    Owned<GMenu> menu{g_menu_new()};
    Owned<GMenu> section{g_menu_new()};
    auto close_section = [&] {
      if (g_menu_model_get_n_items(G_MENU_MODEL(section.get())) > 0)
        g_menu_append_section(menu.get(), nullptr, G_MENU_MODEL(section.get()));
      section.reset(g_menu_new());
    };
    for (const MenuEntry& entry : submenu.entries) {
      if (auto* item = std::get_if<std::shared_ptr<MenuItem>>(&entry)) {
        append_item(section.get(), **item);
      } else if (std::get_if<std::shared_ptr<Separator>>(&entry)) {
        close_section();
      } else if (auto* predefined = std::get_if<std::shared_ptr<PredefinedItem>>(&entry)) {
        append_predefined(section.get(), (*predefined)->kind);
      } else if (auto* nested = std::get_if<std::shared_ptr<Submenu>>(&entry)) {
        append_submenu(section.get(), **nested, inner);
      }
    }
    close_section();
    return menu;
  }

  void append_submenu(GMenu* to, const Submenu& submenu, std::vector<std::size_t>& outer, bool kept = false) {
    std::vector<std::size_t> inner;
    Owned<GMenu> items = menu(submenu, inner);
    const std::string label = gtk_label(submenu.text);
    if (!deferred_) {
      g_menu_append_submenu(to, label.c_str(), G_MENU_MODEL(items.get()));
      return;
    }
    Owned<GMenu> shown{g_menu_new()};
    g_object_set_data(G_OBJECT(shown.get()), deferred_key, deferred_);
    g_menu_append_submenu(to, label.c_str(), G_MENU_MODEL(shown.get()));
    const std::size_t index = deferred_->submenus.size();
    for (std::size_t i : inner) deferred_->submenus[i].outer = index;
    deferred_->submenus.push_back({std::move(shown), std::move(items), kept, std::move(inner), std::nullopt, 0});
    outer.push_back(index);
  }

 private:
  void append_item(GMenu* section, const MenuItem& m) {
    g_autoptr(GMenuItem) native = g_menu_item_new(gtk_label(m.text).c_str(), nullptr);
    // A disabled item points at an action that is never enabled, so it shows greyed out. An
    // identifier that a C text cannot carry whole would be chosen as another: never enabled.
    const bool routable = m.enabled && m.id.find('\0') == std::string::npos;
    g_menu_item_set_action_and_target_value(native, routable ? "app.menu" : "app.menu-disabled",
                                            g_variant_new_string(m.id.c_str()));
    if (routable && m.accelerator) {
      const std::string shown = accelerator_to_gtk(*m.accelerator);
      g_menu_item_set_attribute(native, "accel", "s", shown.c_str());
      // Printing a target does not take its floating reference: the target is ours to drop.
      g_autoptr(GVariant) target = g_variant_ref_sink(g_variant_new_string(m.id.c_str()));
      g_autofree gchar* detailed = g_action_print_detailed_name("app.menu", target);
      accels_.push_back({detailed, shown, false});
    }
    g_menu_append_item(section, native);
  }

  void append_predefined(GMenu* section, PredefinedKind kind) {
    g_autoptr(GMenuItem) native = g_menu_item_new(gtk_label(predefined_text(kind)).c_str(), predefined_action(kind));
    if (auto accel = predefined_accelerator(kind)) {
      const std::string shown = accelerator_to_gtk(*accel);
      g_menu_item_set_attribute(native, "accel", "s", shown.c_str());
      if (kind == PredefinedKind::fullscreen) accels_.push_back({predefined_action(kind), shown, true});
    }
    g_menu_append_item(section, native);
  }

  std::vector<MenuAccel>& accels_;
  DeferredSubmenus* deferred_;
};

}  // namespace

Owned<GMenu> menu_model(const Submenu& submenu, std::vector<MenuAccel>& accels) {
  std::vector<std::size_t> unused;
  return ModelBuilder(accels, nullptr).menu(submenu, unused);
}

Owned<GMenuModel> menu_bar_model(const MenuBar& bar, std::vector<MenuAccel>& accels) {
  Owned<GMenu> model{g_menu_new()};
  follow_popovers();
  auto* deferred = new DeferredSubmenus;
  g_object_set_data_full(G_OBJECT(model.get()), deferred_key, deferred,
                         [](gpointer data) { delete static_cast<DeferredSubmenus*>(data); });
  ModelBuilder builder(accels, deferred);
  std::vector<std::size_t> top;
  for (const auto& submenu : bar.menus) builder.append_submenu(model.get(), *submenu, top, true);
  return Owned<GMenuModel>(G_MENU_MODEL(model.release()));
}

void fill_bar_submenus(GMenuModel* model) {
  if (DeferredSubmenus* deferred = deferred_of(model))
    for (DeferredSubmenu& s : deferred->submenus)
      if (s.kept) fill(s);
}

void close_submenus(GMenuModel* model) {
  if (DeferredSubmenus* deferred = deferred_of(model)) empty_closed(*deferred, true);
}

void GtkBackend::install_actions() {
  GActionMap* map = G_ACTION_MAP(application_.get());
  g_autoptr(GSimpleAction) menu = g_simple_action_new("menu", G_VARIANT_TYPE_STRING);
  g_signal_connect(menu, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant* id, gpointer self) {
                     auto* backend = static_cast<GtkBackend*>(self);
                     if (backend->config_.events.menu_item_chosen)
                       backend->config_.events.menu_item_chosen(g_variant_get_string(id, nullptr));
                   }),
                   this);
  g_action_map_add_action(map, G_ACTION(menu));

  g_autoptr(GSimpleAction) disabled = g_simple_action_new("menu-disabled", G_VARIANT_TYPE_STRING);
  g_simple_action_set_enabled(disabled, FALSE);
  g_action_map_add_action(map, G_ACTION(disabled));

  g_autoptr(GSimpleAction) edit = g_simple_action_new("edit", G_VARIANT_TYPE_STRING);
  g_signal_connect(edit, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant* which, gpointer self) {
                     WebKitWebView* view = static_cast<GtkBackend*>(self)->active_view();
                     if (!view) return;
                     const std::string command = g_variant_get_string(which, nullptr);
                     const char* editing = command == "undo"         ? WEBKIT_EDITING_COMMAND_UNDO
                                           : command == "redo"       ? WEBKIT_EDITING_COMMAND_REDO
                                           : command == "cut"        ? WEBKIT_EDITING_COMMAND_CUT
                                           : command == "copy"       ? WEBKIT_EDITING_COMMAND_COPY
                                           : command == "paste"      ? WEBKIT_EDITING_COMMAND_PASTE
                                           : command == "select-all" ? WEBKIT_EDITING_COMMAND_SELECT_ALL
                                                                     : nullptr;
                     if (editing) webkit_web_view_execute_editing_command(view, editing);
                   }),
                   this);
  g_action_map_add_action(map, G_ACTION(edit));

  g_autoptr(GSimpleAction) fullscreen = g_simple_action_new("fullscreen", nullptr);
  g_signal_connect(fullscreen, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer app) {
                     GtkWindow* window = gtk_application_get_active_window(GTK_APPLICATION(app));
                     if (!window) return;
                     if (gtk_window_is_fullscreen(window))
                       gtk_window_unfullscreen(window);
                     else
                       gtk_window_fullscreen(window);
                   }),
                   application_.get());
  g_action_map_add_action(map, G_ACTION(fullscreen));
}

void add_editing_keys_script(WebKitUserContentManager* manager) {
  g_autoptr(WebKitUserScript) script = webkit_user_script_new_for_world(
      editing_keys_script, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      editing_keys_world, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
}

namespace {

void fill_shortcut_store(GListStore* store, const std::vector<MenuAccel>& accels, bool page_first) {
  std::vector<Owned<GtkShortcut>> shortcuts;
  for (const MenuAccel& a : accels) {
    if (a.page_first != page_first) continue;
    g_autofree gchar* name = nullptr;
    g_autoptr(GVariant) target = nullptr;
    if (!g_action_parse_detailed_name(a.detailed_action.c_str(), &name, &target, nullptr)) continue;
    GtkShortcutTrigger* trigger = gtk_shortcut_trigger_parse_string(a.accelerator.c_str());
    if (!trigger) continue;
    shortcuts.emplace_back(gtk_shortcut_new(trigger, gtk_named_action_new(name)));
    if (target) gtk_shortcut_set_arguments(shortcuts.back().get(), target);
  }
  std::vector<gpointer> added;
  added.reserve(shortcuts.size());
  for (const auto& shortcut : shortcuts) added.push_back(shortcut.get());
  g_list_store_splice(store, 0, g_list_model_get_n_items(G_LIST_MODEL(store)), added.data(),
                      static_cast<guint>(added.size()));
}

void add_shortcut_controller(GtkWindow* window, GListStore* store, GtkPropagationPhase phase) {
  GtkEventController* controller = gtk_shortcut_controller_new_for_model(G_LIST_MODEL(store));
  gtk_event_controller_set_propagation_phase(controller, phase);
  gtk_widget_add_controller(GTK_WIDGET(window), controller);
}

}  // namespace

void set_menu_shortcuts(const MenuShortcuts& shortcuts, const std::vector<MenuAccel>& accels) {
  fill_shortcut_store(shortcuts.before_page.get(), accels, false);
  fill_shortcut_store(shortcuts.after_page.get(), accels, true);
}

void add_shortcut_controllers(GtkWindow* window, const MenuShortcuts& shortcuts) {
  add_shortcut_controller(window, shortcuts.before_page.get(), GTK_PHASE_CAPTURE);
  add_shortcut_controller(window, shortcuts.after_page.get(), GTK_PHASE_BUBBLE);
}

Result<void> GtkBackend::set_app_menu(const MenuBar& menu) {
  if (!application_) return no_runtime_yet();
  std::vector<MenuAccel> accels;
  Owned<GMenuModel> bar = menu_bar_model(menu, accels);
  set_menu_shortcuts(app_menu_shortcuts_, accels);
  close_submenus(app_menu_.get());
  // The menu bars still show the old model until each is given the new one.
  Owned<GMenuModel> replaced = std::exchange(app_menu_, std::move(bar));
  for (auto& [id, w] : windows_) {
    if (w.menu_bar) gtk_popover_menu_bar_set_menu_model(GTK_POPOVER_MENU_BAR(w.menu_bar), app_menu_.get());
  }
  fill_bar_submenus(app_menu_.get());
  return {};
}

}  // namespace shell::gtk
