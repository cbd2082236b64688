/*
 * Two static tables describe the native menu: one holds the submenus with their entries in
 * creation order, the other the submenu captions in the order the bar shows them. build_app_menu
 * turns each entry description into a toolkit object through make_entry, wraps each group in a
 * submenu, and then picks the finished submenus by caption to form the bar. Items carry an
 * identifier but no action; handle_menu_event in menu_routing.cpp looks the identifier up when the
 * user chooses one. The first toolkit error ends the build and is passed on to the caller.
 */
#include "app/app_menu.h"

#include <array>
#include <vector>

namespace ordano {
namespace {

using shell::PredefinedKind;

// Which fields count depends on kind: an item uses id, text and accelerator, a predefined entry
// uses only predefined, and a separator uses none. The default undo therefore means nothing unless
// kind is predefined.
struct EntrySpec {
  enum class Kind { item, separator, predefined } kind;
  const char* id = nullptr;
  const char* text = nullptr;
  const char* accelerator = nullptr;
  PredefinedKind predefined = PredefinedKind::undo;
};

constexpr EntrySpec item(const char* id, const char* text, const char* accelerator = nullptr) {
  return {EntrySpec::Kind::item, id, text, accelerator};
}
constexpr EntrySpec separator() { return {EntrySpec::Kind::separator}; }
constexpr EntrySpec predefined(PredefinedKind kind) {
  return {EntrySpec::Kind::predefined, nullptr, nullptr, nullptr, kind};
}

struct MenuSpec {
  const char* text;
  std::vector<EntrySpec> entries;
};

// In the order the menus are made; the menu bar shows them in display_order.
const std::vector<MenuSpec>& menus_in_creation_order() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. Each item identifier needs a row in kMenuRows of menu_routing.cpp; without one the item
  // still appears, but choosing it does nothing.
  static const std::vector<MenuSpec> menus{
      {"Navigate",
       {item("nav_dashboard", "Dashboard"), item("nav_schedule", "Calendar / Schedule"),
        item("nav_tasks", "Tasks / Jobs"), item("nav_bookings", "Bookings"), item("nav_chat", "Chat"),
        item("nav_monitor", "Live Monitor"), item("nav_sheets", "Task Sync")}},
      {"Manage",
       {item("nav_properties", "Properties"), item("nav_clients", "Clients"), item("nav_booking_page", "Booking Page"),
        item("nav_safety", "Safety & GPS"), item("nav_rota", "Rota Builder"), item("nav_cleaners", "Team / Cleaners"),
        separator(), item("nav_leave", "Leave Requests"), item("nav_supplies", "Supplies"),
        item("nav_announcements", "Announcements"), item("nav_recurring", "Recurring Jobs"),
        item("nav_issues", "Issues"), item("nav_hours", "Working Hours")}},
      {"Finance",
       {item("nav_payroll", "Payroll"), item("nav_invoices", "Client Invoices"),
        item("nav_invoice_settings", "Invoice Settings"), item("nav_expenses", "Expenses"), separator(),
        item("nav_integrations", "Integrations"), item("nav_billing", "Billing"), item("nav_qa", "QA Performance"),
        item("nav_compliance", "Compliance"), item("nav_reports", "Analytics / Reports")}},
      {"Account",
       {item("account_profile", "Profile", "CmdOrCtrl+,"), item("account_notifications", "Notifications"),
        item("account_digests", "Digests"), separator(), item("account_logout", "Log Out", "CmdOrCtrl+Shift+Q")}},
      {"View", {item("view_reload", "Reload", "CmdOrCtrl+R"), separator(), predefined(PredefinedKind::fullscreen)}},
      {"Edit",
       {predefined(PredefinedKind::undo), predefined(PredefinedKind::redo), separator(), predefined(PredefinedKind::cut),
        predefined(PredefinedKind::copy), predefined(PredefinedKind::paste), predefined(PredefinedKind::select_all)}},
      {"Help", {item("help_support", "Support Center"), item("help_web", "Open in Browser")}},
      {"File", {item("file_quit", "Exit", "Alt+F4")}},
  };
  return menus;
}

// Each name must match a caption in menus_in_creation_order letter for letter, since a name
// without a match silently drops out of the bar. Keep the array size equal to the number of names:
// surplus slots would be null pointers, which build_app_menu must not compare with a std::string.
constexpr std::array<const char*, 8> display_order{"File",   "Edit",    "View",    "Navigate",
                                                   "Manage", "Finance", "Account", "Help"};

shell::Result<shell::MenuEntry> make_entry(shell::MenuToolkit& toolkit, const EntrySpec& spec) {
  switch (spec.kind) {
    case EntrySpec::Kind::item: {
      std::optional<std::string_view> accelerator;
      // A null accelerator has to stay an empty optional, because making a string_view from a null
      // pointer is undefined. "Dashboard" thus passes none, while "Profile" passes "CmdOrCtrl+,".
      if (spec.accelerator) accelerator = spec.accelerator;
      auto made = toolkit.item(spec.id, spec.text, true, accelerator);
      if (!made) return base::fail(made.error());
      return shell::MenuEntry(made.value());
    }
    case EntrySpec::Kind::separator: {
      auto made = toolkit.separator();
      if (!made) return base::fail(made.error());
      return shell::MenuEntry(made.value());
    }
    case EntrySpec::Kind::predefined: {
      auto made = toolkit.predefined(spec.predefined);
      if (!made) return base::fail(made.error());
      return shell::MenuEntry(made.value());
    }
  }
  // Reached only when kind holds a value outside the three enumerators, as each case above
  // returns.
  return shell::error("unknown menu entry");
}

}  // namespace

shell::Result<std::shared_ptr<shell::MenuBar>> build_app_menu(shell::App& app) {
  shell::MenuToolkit toolkit = app.menus();
  std::vector<std::pair<std::string, std::shared_ptr<shell::Submenu>>> made;
  for (const MenuSpec& menu : menus_in_creation_order()) {
    std::vector<shell::MenuEntry> entries;
    for (const EntrySpec& spec : menu.entries) {
      auto entry = make_entry(toolkit, spec);
      if (!entry) return base::fail(entry.error());
      entries.push_back(std::move(entry).value());
    }
    auto submenu = toolkit.submenu(menu.text, true, std::move(entries));
    if (!submenu) return base::fail(submenu.error());
    made.emplace_back(menu.text, submenu.value());
  }
  std::vector<std::shared_ptr<shell::Submenu>> bar;
  // For each caption in display order the whole list of made submenus is scanned. "File" is made
  // last but named first, so it opens the bar; "Navigate" is made first and lands fourth. The
  // comparison is by text, because name is a std::string.
  for (const char* text : display_order)
    for (const auto& [name, submenu] : made)
      if (name == text) bar.push_back(submenu);
  return toolkit.menu_bar(std::move(bar));
}

}  // namespace ordano
