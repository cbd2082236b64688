// Menus of the toolkit as GMenu models: custom items activate "app.menu" with their
// identifier, predefined items run the toolkit's own actions; separators split sections.
#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/gtk/gtk_owned.h"
#include "shell/menu.h"

namespace shell::gtk {

// A menu text in GTK's labelling: "&" before a letter or digit marks the access key ("_"),
// "&&" is a plain "&", every other "&" stays; a plain "_" is doubled.
std::string gtk_label(std::string_view text);

struct MenuAccel {
  std::string detailed_action;
  std::string accelerator;
  // Seen by the page before the window acts on it: the window's shortcut takes the key only
  // when the web view leaves it unhandled, where an application accelerator would take it
  // before the page.
  bool page_first;
};

// The model of a menu with all its submenus, and the accelerators its items ask for. The
// editing items ask for none: their keys are the web view's own (the page's keydown, then the
// web view's editing), and the menu only shows them.
Owned<GMenu> menu_model(const Submenu& submenu, std::vector<MenuAccel>& accels);

// The model of a menu bar whose nested submenus hold their items only while needed. The
// toolkit makes and destroys the widgets of every item of a bar's model each time the model
// is replaced, and nested submenus cost it far more than their items' count (a bar of 150
// items three submenus deep took half a second); so a submenu within another is empty until
// the one it lies in opens, and is emptied again once both have closed. The bar's own
// submenus are filled by fill_bar_submenus.
Owned<GMenuModel> menu_bar_model(const MenuBar& bar, std::vector<MenuAccel>& accels);

// Gives the bar's own submenus of such a model their items, once the menu bars show it: the
// toolkit makes the widgets of items added to a popover it has already made in a fraction of
// the time it takes to make them with the popover.
void fill_bar_submenus(GMenuModel* model);

// Takes the items out of every open submenu of such a model, innermost first: the cheap way
// for the toolkit to destroy them before the model is replaced.
void close_submenus(GMenuModel* model);

// A menu's shortcuts, in the windows that show the menu: most before the web view sees a
// key, the page-first ones once the web view has left it unhandled. Shortcuts in a window's
// own controllers, rather than application accelerators: GTK recomputes every menu item's
// accelerator label for each application accelerator set, which made a large page menu take
// minutes to replace.
struct MenuShortcuts {
  Owned<GListStore> before_page{g_list_store_new(GTK_TYPE_SHORTCUT)};
  Owned<GListStore> after_page{g_list_store_new(GTK_TYPE_SHORTCUT)};
};

// Makes the stores hold the shortcuts of those accelerators, each store in one change.
void set_menu_shortcuts(const MenuShortcuts& shortcuts, const std::vector<MenuAccel>& accels);

// Gives the window the controllers of the stores: before its web view (capture) and after
// it (bubble).
void add_shortcut_controllers(GtkWindow* window, const MenuShortcuts& shortcuts);

// Undo and redo by their keys in every frame of a web view, unless the page cancels them.
void add_editing_keys_script(WebKitUserContentManager* manager);

}  // namespace shell::gtk
