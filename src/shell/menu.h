// The menu toolkit: custom items, separators, the toolkit's predefined items and submenus,
// put together into a menu bar. Menus are plain trees of shared records; the backend turns
// the application menu into native menus.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/accelerator.h"
#include "shell/error.h"

namespace shell {

class App;

enum class PredefinedKind { undo, redo, cut, copy, paste, select_all, fullscreen };

struct MenuItem {
  std::string id;    // reported to the menu-event listeners when the item is chosen
  std::string text;  // "&" before a letter marks its access key; "&&" is a plain "&"
  bool enabled = true;
  std::optional<Accelerator> accelerator;
};

struct Separator {};

struct PredefinedItem {
  PredefinedKind kind;
};

struct Submenu;

using MenuEntry = std::variant<std::shared_ptr<MenuItem>, std::shared_ptr<Separator>, std::shared_ptr<PredefinedItem>,
                               std::shared_ptr<Submenu>>;

struct Submenu {
  std::string text;
  bool enabled = true;
  std::vector<MenuEntry> entries;
};

struct MenuBar {
  std::vector<std::shared_ptr<Submenu>> menus;
};

// The toolkit's own text and shortcut of a predefined item.
std::string_view predefined_text(PredefinedKind kind);
std::optional<Accelerator> predefined_accelerator(PredefinedKind kind);

// Creating menu objects goes through the application, on the main thread; each creation can
// fail and then makes nothing.
class MenuToolkit {
 public:
  explicit MenuToolkit(App& app) : app_(app) {}

  // An accelerator text that does not parse gives an item without accelerator, not an error.
  Result<std::shared_ptr<MenuItem>> item(std::string id, std::string text, bool enabled,
                                         std::optional<std::string_view> accelerator);
  Result<std::shared_ptr<Separator>> separator();
  Result<std::shared_ptr<PredefinedItem>> predefined(PredefinedKind kind);
  // Makes the submenu, then appends the entries one by one; the first failure is returned.
  Result<std::shared_ptr<Submenu>> submenu(std::string text, bool enabled, std::vector<MenuEntry> entries);
  Result<std::shared_ptr<MenuBar>> menu_bar(std::vector<std::shared_ptr<Submenu>> menus);

 private:
  Result<void> make(std::string_view what);
  App& app_;
};

// The text with its access-key marks removed ("Cu&t" -> "Cut", "Safety & GPS" unchanged).
std::string menu_text_without_marks(std::string_view text);

}  // namespace shell
