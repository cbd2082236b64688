/*
 * Builds menu records in memory and asks the backend for a matching object along the way. Every
 * creating method goes through make, which refuses calls off the main thread, and a failure there
 * is returned in place of a record. A predefined item stores just its kind; its label and shortcut
 * come from the two lookup functions.
 */
#include "shell/menu.h"

#include "shell/app.h"

namespace shell {

std::string_view predefined_text(PredefinedKind kind) {
  switch (kind) {
    case PredefinedKind::undo: return "Undo";
    case PredefinedKind::redo: return "Redo";
    // The mark is on the t, which keeps this access key apart from the C of Copy.
    case PredefinedKind::cut: return "Cu&t";
    case PredefinedKind::copy: return "&Copy";
    case PredefinedKind::paste: return "&Paste";
    case PredefinedKind::select_all: return "Select &All";
    case PredefinedKind::fullscreen: return "Toggle Full Screen";
  }
  return "";
}

std::optional<Accelerator> predefined_accelerator(PredefinedKind kind) {
  switch (kind) {
    case PredefinedKind::undo: return parse_accelerator("CmdOrCtrl+Z");
    case PredefinedKind::redo: return parse_accelerator("CmdOrCtrl+Shift+Z");
    case PredefinedKind::cut: return parse_accelerator("CmdOrCtrl+X");
    case PredefinedKind::copy: return parse_accelerator("CmdOrCtrl+C");
    case PredefinedKind::paste: return parse_accelerator("CmdOrCtrl+V");
    case PredefinedKind::select_all: return parse_accelerator("CmdOrCtrl+A");
    case PredefinedKind::fullscreen: return parse_accelerator("F11");
  }
  return std::nullopt;
}

Result<void> MenuToolkit::make(std::string_view what) {
  if (!app_.backend().is_main_thread()) return error("menus are made on the main thread");
  return app_.backend().make_menu_object(what);
}

Result<std::shared_ptr<MenuItem>> MenuToolkit::item(std::string id, std::string text, bool enabled,
                                                    std::optional<std::string_view> accelerator) {
  // Runs before the moves below, because the description still needs id.
  if (auto made = make("item " + id); !made) return base::fail(made.error());
  auto item = std::make_shared<MenuItem>();
  item->id = std::move(id);
  item->text = std::move(text);
  item->enabled = enabled;
  if (accelerator) item->accelerator = parse_accelerator(*accelerator);
  return item;
}

Result<std::shared_ptr<Separator>> MenuToolkit::separator() {
  if (auto made = make("separator"); !made) return base::fail(made.error());
  return std::make_shared<Separator>();
}

Result<std::shared_ptr<PredefinedItem>> MenuToolkit::predefined(PredefinedKind kind) {
  // The label goes to the backend without its mark, so cut is announced as "predefined Cut".
  if (auto made = make("predefined " + std::string(menu_text_without_marks(predefined_text(kind)))); !made)
    return base::fail(made.error());
  return std::make_shared<PredefinedItem>(PredefinedItem{kind});
}

Result<std::shared_ptr<Submenu>> MenuToolkit::submenu(std::string text, bool enabled, std::vector<MenuEntry> entries) {
  if (auto made = make("submenu " + text); !made) return base::fail(made.error());
  auto menu = std::make_shared<Submenu>();
  menu->text = std::move(text);
  menu->enabled = enabled;
  for (MenuEntry& entry : entries) {
    // The name is read from the record because text has been moved from. Each entry gets its own
    // backend call; if one fails, the partly filled submenu is released on return.
    if (auto appended = make("append to " + menu->text); !appended) return base::fail(appended.error());
    menu->entries.push_back(std::move(entry));
  }
  return menu;
}

Result<std::shared_ptr<MenuBar>> MenuToolkit::menu_bar(std::vector<std::shared_ptr<Submenu>> menus) {
  if (auto made = make("menu bar"); !made) return base::fail(made.error());
  auto bar = std::make_shared<MenuBar>();
  bar->menus = std::move(menus);
  return bar;
}

std::string menu_text_without_marks(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A "&" at the very end has nothing to mark and is copied as it stands.
    if (text[i] == '&' && i + 1 < text.size()) {
      char next = text[i + 1];
      if (next == '&') {
        out += '&';
        // Steps over the second "&", which would otherwise be copied as well: "R && D" becomes "R
        // & D".
        ++i;
        continue;
      }
      // Drops the mark alone; the letter or digit after it is copied in the next round.
      if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9')) continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace shell
