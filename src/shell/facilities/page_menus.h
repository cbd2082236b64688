// Menus that pages build: a tree of resources (menus, submenus, items) that the menu
// commands change, turned into the toolkit's own menu objects whenever it is shown.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/error.h"
#include "shell/facilities/image_commands.h"
#include "shell/menu.h"
#include "shell/resources.h"

namespace shell {

// The most a page's menu may hold when it is shown: submenus within submenus (a menu bar's
// own submenus are the first level), entries in one submenu, submenus and entries in all,
// every place counted. The desktop's menus make a widget for every item they show on the main
// thread, and making or destroying them costs much more with each level of nesting; the
// application menu gives a submenu within another its items only while it is open. Within
// these bounds a chain of full submenus is made the application menu in about seven
// milliseconds, and a bar of eight full submenus in about fifteen, most of it the toolkit
// making the bar's own popovers (bench/e2e/page_menu.bench.js).
inline constexpr std::size_t max_page_menu_depth = 3;
inline constexpr std::size_t max_page_menu_submenus = 8;
inline constexpr std::size_t max_page_submenu_entries = 25;
inline constexpr std::size_t max_page_menu_entries = 75;

enum class MenuNodeKind { menu, submenu, item, check, icon, predefined };

// One menu object of a page. Guarded by the menu facility's lock.
struct MenuNode : Resource {
  MenuNodeKind kind = MenuNodeKind::item;
  ResourceId rid = 0;
  std::string id;    // what the menu-event listeners receive when the item is chosen
  std::string text;  // "&" marks an access key, as in the native menu
  bool enabled = true;
  std::optional<std::string> accelerator;           // checked to parse when set
  bool checked = false;                             // check items
  std::shared_ptr<ImageResource> icon;              // icon items
  std::optional<PredefinedKind> predefined;         // predefined items; none is a separator
  std::vector<std::shared_ptr<MenuNode>> children;  // menus and submenus
};

// The kind's name in page arguments ("Menu", "Submenu", "MenuItem", "CheckMenuItem",
// "IconMenuItem", "PredefinedMenuItem").
std::optional<MenuNodeKind> menu_kind_named(std::string_view name);
std::string_view menu_kind_name(MenuNodeKind kind);
bool holds_children(MenuNodeKind kind);

// A predefined item's name in page arguments: "Separator" (none), "Undo", "Redo", "Cut",
// "Copy", "Paste", "SelectAll", "Fullscreen".
bool predefined_named(std::string_view name, std::optional<PredefinedKind>& kind);

// True when `node` is `root` or lies anywhere below it.
bool menu_contains(const MenuNode& root, const MenuNode& node);

// The toolkit's objects for a menu bar: every entry of the page's menu must be a submenu.
// Check and icon items show as plain items: the toolkit's items carry no check mark or icon.
Result<std::shared_ptr<MenuBar>> to_menu_bar(MenuToolkit& toolkit, const MenuNode& menu);
// The toolkit's objects for a context menu: the entries of a menu or a submenu.
Result<std::shared_ptr<Submenu>> to_context_menu(MenuToolkit& toolkit, const MenuNode& menu);

}  // namespace shell
