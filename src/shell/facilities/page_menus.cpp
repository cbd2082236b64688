/*
 * Turns a page's tree of menu nodes into the toolkit's menu objects, and translates between page
 * names and kinds. to_menu_bar and to_context_menu each start a fresh Budget and pass it down
 * through to_submenu, entries_of and to_entry, which call one another for nested submenus. The
 * first broken limit or toolkit failure ends the walk and becomes the result. The nodes are only
 * read, but the lock that guards them must be held throughout.
 */
#include "shell/facilities/page_menus.h"

#include <array>
#include <unordered_set>
#include <utility>

namespace shell {
namespace {

constexpr std::array<std::pair<std::string_view, MenuNodeKind>, 6> kKinds{{
    {"Menu", MenuNodeKind::menu},
    {"Submenu", MenuNodeKind::submenu},
    {"MenuItem", MenuNodeKind::item},
    {"CheckMenuItem", MenuNodeKind::check},
    {"IconMenuItem", MenuNodeKind::icon},
    {"PredefinedMenuItem", MenuNodeKind::predefined},
}};

constexpr std::array<std::pair<std::string_view, PredefinedKind>, 7> kPredefined{{
    {"Undo", PredefinedKind::undo},
    {"Redo", PredefinedKind::redo},
    {"Cut", PredefinedKind::cut},
    {"Copy", PredefinedKind::copy},
    {"Paste", PredefinedKind::paste},
    {"SelectAll", PredefinedKind::select_all},
    {"Fullscreen", PredefinedKind::fullscreen},
}};

// What one page menu may hold, counted as it is shown: an object that the page put in two
// places counts twice. The toolkit and the desktop's menus build every level on the main
// thread, so these keep the largest menu a page can show to milliseconds.
struct Budget {
  std::size_t entries = 0;
  std::size_t submenus = 0;
};

// Counts first and compares afterwards, so the 75th entry passes and the 76th is refused.
Result<void> count_entry(Budget& budget) {
  if (++budget.entries > max_page_menu_entries)
    return error("a page menu holds at most " + std::to_string(max_page_menu_entries) + " entries in all");
  return {};
}

// Declared ahead because the recursion is a circle: entries_of needs to_entry, which comes back to
// entries_of through to_submenu.
Result<MenuEntry> to_entry(MenuToolkit& toolkit, const MenuNode& node, std::size_t depth, Budget& budget);

// `depth` is the level of `node` itself; to_entry adds one when a child is a submenu. The length
// is tested before a child is converted, and one failing child discards the entries made so far.
Result<std::vector<MenuEntry>> entries_of(MenuToolkit& toolkit, const MenuNode& node, std::size_t depth, Budget& budget) {
  if (node.children.size() > max_page_submenu_entries)
    return error("a page submenu holds at most " + std::to_string(max_page_submenu_entries) + " entries");
  std::vector<MenuEntry> entries;
  for (const auto& child : node.children) {
    if (auto counted = count_entry(budget); !counted) return base::fail(counted.error());
    auto entry = to_entry(toolkit, *child, depth, budget);
    if (!entry) return base::fail(entry.error());
    entries.push_back(std::move(entry).value());
  }
  return entries;
}

// Both limits are tested before going down, so the depth limit also bounds the recursion. A
// submenu at depth 3 is built, but one inside it arrives with depth 4 and fails. The node's kind
// is not looked at here; callers choose what may be shown as a submenu.
Result<std::shared_ptr<Submenu>> to_submenu(MenuToolkit& toolkit, const MenuNode& node, std::size_t depth,
                                            Budget& budget) {
  if (depth > max_page_menu_depth)
    return error("a page menu nests at most " + std::to_string(max_page_menu_depth) + " submenus deep");
  if (++budget.submenus > max_page_menu_submenus)
    return error("a page menu holds at most " + std::to_string(max_page_menu_submenus) + " submenus in all");
  auto entries = entries_of(toolkit, node, depth, budget);
  if (!entries) return base::fail(entries.error());
  return toolkit.submenu(node.text, node.enabled, std::move(entries).value());
}

// Gives the toolkit's differently typed results the one type that to_entry returns, and passes an
// error on unchanged.
template <class T>
Result<MenuEntry> as_entry(Result<std::shared_ptr<T>> made) {
  if (!made) return base::fail(made.error());
  return MenuEntry(std::move(made).value());
}

Result<MenuEntry> to_entry(MenuToolkit& toolkit, const MenuNode& node, std::size_t depth, Budget& budget) {
  switch (node.kind) {
    case MenuNodeKind::menu: return error("a menu cannot sit inside another menu");
    case MenuNodeKind::submenu: return as_entry(to_submenu(toolkit, node, depth + 1, budget));
    case MenuNodeKind::item:
    case MenuNodeKind::check:
    case MenuNodeKind::icon: {
      // The view points into the node's own string, so the node must stay unchanged during the
      // toolkit call.
      std::optional<std::string_view> accelerator;
      if (node.accelerator) accelerator = *node.accelerator;
      return as_entry(toolkit.item(node.id, node.text, node.enabled, accelerator));
    }
    case MenuNodeKind::predefined:
      if (!node.predefined) return as_entry(toolkit.separator());
      return as_entry(toolkit.predefined(*node.predefined));
  }
  // Each enumerator returns above, so only a value outside the enumeration gets here.
  return error("unknown menu object");
}

}  // namespace

// Names must match exactly, including case; an unknown name gives nullopt.
std::optional<MenuNodeKind> menu_kind_named(std::string_view name) {
  for (const auto& [n, kind] : kKinds)
    if (n == name) return kind;
  return std::nullopt;
}

std::string_view menu_kind_name(MenuNodeKind kind) {
  for (const auto& [n, k] : kKinds)
    if (k == kind) return n;
  return "";
}

bool holds_children(MenuNodeKind kind) { return kind == MenuNodeKind::menu || kind == MenuNodeKind::submenu; }

// The return value says whether the name is known, because an empty `kind` already means a
// separator. An unknown name leaves `kind` as it was.
bool predefined_named(std::string_view name, std::optional<PredefinedKind>& kind) {
  if (name == "Separator") {
    kind.reset();
    return true;
  }
  for (const auto& [n, k] : kPredefined) {
    if (n == name) {
      kind = k;
      return true;
    }
  }
  return false;
}

// Compares nodes by address, so two objects with equal ids remain distinct.
bool menu_contains(const MenuNode& root, const MenuNode& node) {
  // Each object is looked into once: a page may put one submenu in many places, and a walk
  // of every path would take exponential time.
  std::vector<const MenuNode*> todo{&root};
  // Nodes are marked when queued, not when visited, so one reached from two parents is queued once
  // and even a cycle would end.
  std::unordered_set<const MenuNode*> seen{&root};
  while (!todo.empty()) {
    const MenuNode* at = todo.back();
    todo.pop_back();
    if (at == &node) return true;
    for (const auto& child : at->children)
      if (seen.insert(child.get()).second) todo.push_back(child.get());
  }
  return false;
}

// The bar itself is no submenu and no entry, but each submenu in it counts as both. Eight of them
// use up the submenu limit and leave 67 of the 75 entries for their contents.
Result<std::shared_ptr<MenuBar>> to_menu_bar(MenuToolkit& toolkit, const MenuNode& menu) {
  if (menu.kind != MenuNodeKind::menu) return error("only a menu (kind \"Menu\") can be a menu bar");
  std::vector<std::shared_ptr<Submenu>> menus;
  Budget budget;
  for (const auto& child : menu.children) {
    // Must come before to_submenu, which would turn any node into a submenu.
    if (child->kind != MenuNodeKind::submenu)
      return error("a menu bar holds submenus only; \"" + child->id + "\" is a " +
                   std::string(menu_kind_name(child->kind)));
    if (auto counted = count_entry(budget); !counted) return base::fail(counted.error());
    auto submenu = to_submenu(toolkit, *child, 1, budget);
    if (!submenu) return base::fail(submenu.error());
    menus.push_back(std::move(submenu).value());
  }
  return toolkit.menu_bar(std::move(menus));
}

// The menu that pops up is built as a submenu at depth 0, so three levels still fit below it, as
// in a bar. It takes one of the eight submenu places, leaving seven for those inside, but is not
// counted as an entry.
Result<std::shared_ptr<Submenu>> to_context_menu(MenuToolkit& toolkit, const MenuNode& menu) {
  if (!holds_children(menu.kind)) return error("only a menu or a submenu pops up");
  Budget budget;
  return to_submenu(toolkit, menu, 0, budget);
}

}  // namespace shell
