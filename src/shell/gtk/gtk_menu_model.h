// Menus of the toolkit as GMenu models: custom items activate "app.menu" with their
// identifier, predefined items run the toolkit's own actions; separators split sections.
#pragma once

#include <gio/gio.h>

#include <string>
#include <string_view>
#include <vector>

#include "shell/menu.h"

namespace shell::gtk {

// A menu text in GTK's labelling: "&" before a letter or digit marks the access key ("_"),
// "&&" is a plain "&", every other "&" stays; a plain "_" is doubled.
std::string gtk_label(std::string_view text);

struct MenuAccel {
  std::string detailed_action;
  std::string accelerator;
};

// The model of a menu, and the accelerators its items ask for.
GMenu* menu_model(const Submenu& submenu, std::vector<MenuAccel>& accels);
GMenu* menu_bar_model(const MenuBar& bar, std::vector<MenuAccel>& accels);

}  // namespace shell::gtk
