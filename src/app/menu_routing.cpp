/*
 * Turns a menu choice into its effect. The identifier of the event is looked up in a constant
 * table whose row names an action, and handle_menu_event carries that action out: it sends a page
 * event, reloads the window, opens an address through the opener facility or ends the application.
 * Window and environment are consulted at the time of the choice, so nothing is remembered between
 * events.
 */
#include "app/menu_routing.h"

#include <array>
#include <string_view>

#include "app/environment.h"
#include "app/navigate.h"
#include "build_settings.h"
#include "shell/facilities/opener.h"

namespace ordano {

namespace {

enum class MenuAction { route, logout, reload, support, open_in_browser, quit };

// The views point at string literals, so rows and their texts last as long as the program.
struct MenuRow {
  std::string_view id;
  MenuAction action;
  std::string_view route;  // route rows only
};

// Route names are the hosted application's; they follow no rule from the identifiers.
// The last four identifiers have no item in our own menu, but a page may build a menu that
// uses them.
constexpr std::array kMenuRows{
    MenuRow{"nav_dashboard", MenuAction::route, "dashboard"},
    MenuRow{"nav_schedule", MenuAction::route, "calendar"},
    MenuRow{"nav_tasks", MenuAction::route, "jobs"},
    MenuRow{"nav_bookings", MenuAction::route, "bookings"},
    MenuRow{"nav_chat", MenuAction::route, "chat"},
    MenuRow{"nav_monitor", MenuAction::route, "monitor"},
    MenuRow{"nav_sheets", MenuAction::route, "sheets"},
    MenuRow{"nav_properties", MenuAction::route, "properties"},
    MenuRow{"nav_clients", MenuAction::route, "clients"},
    MenuRow{"nav_booking_page", MenuAction::route, "booking-widget"},
    MenuRow{"nav_safety", MenuAction::route, "safety"},
    MenuRow{"nav_rota", MenuAction::route, "rota"},
    MenuRow{"nav_cleaners", MenuAction::route, "team"},
    MenuRow{"nav_leave", MenuAction::route, "leave"},
    MenuRow{"nav_supplies", MenuAction::route, "supplies"},
    MenuRow{"nav_announcements", MenuAction::route, "announcements"},
    MenuRow{"nav_recurring", MenuAction::route, "recurring-jobs"},
    MenuRow{"nav_issues", MenuAction::route, "issues"},
    MenuRow{"nav_hours", MenuAction::route, "working-hours"},
    MenuRow{"nav_payroll", MenuAction::route, "payroll"},
    MenuRow{"nav_invoices", MenuAction::route, "invoices"},
    MenuRow{"nav_invoice_settings", MenuAction::route, "invoice-settings"},
    MenuRow{"nav_expenses", MenuAction::route, "expenses"},
    MenuRow{"nav_integrations", MenuAction::route, "integrations"},
    MenuRow{"nav_billing", MenuAction::route, "billing"},
    MenuRow{"nav_qa", MenuAction::route, "qa"},
    MenuRow{"nav_compliance", MenuAction::route, "compliance"},
    MenuRow{"nav_reports", MenuAction::route, "reporting"},
    MenuRow{"account_profile", MenuAction::route, "profile"},
    MenuRow{"account_notifications", MenuAction::route, "notifications"},
    MenuRow{"account_digests", MenuAction::route, "digests"},
    MenuRow{"account_logout", MenuAction::logout, {}},
    MenuRow{"view_reload", MenuAction::reload, {}},
    MenuRow{"help_support", MenuAction::support, {}},
    MenuRow{"help_web", MenuAction::open_in_browser, {}},
    MenuRow{"file_quit", MenuAction::quit, {}},
    MenuRow{"account_profile_app", MenuAction::route, "profile"},
    MenuRow{"nav_settings", MenuAction::route, "profile"},
    MenuRow{"tools_settings", MenuAction::route, "profile"},
    MenuRow{"nav_notifications", MenuAction::route, "notifications"},
};

// Matches the whole identifier, case included, and returns the first hit, so a second row with the
// same identifier would never be used. The pointer leads into the constant table and needs no
// release.
const MenuRow* find_row(std::string_view id) {
  for (const MenuRow& row : kMenuRows)
    if (row.id == id) return &row;
  return nullptr;
}

void open_in_browser(shell::App& app, const std::string& url) {
  // Without a registered opener facility the choice has no effect, and a failed opening is not
  // reported to the caller.
  if (auto* opener = app.facility_as<shell::OpenerFacility>("opener")) base::ignore(opener->open_url(url));
}

}  // namespace

std::optional<shell::Window> main_window(const shell::App& app) { return app.get_window(shell::main_window_label); }

// The page reloads itself through a script, so the window object stays the same. Failure to hand
// over the script goes back to the caller, and handle_menu_event discards it.
shell::Result<void> reload_main_window(const shell::Window& window) { return window.eval("window.location.reload()"); }

std::string support_url() {
  // "/support" is added only to the built-in address; a variable that is set is taken as it
  // stands. A variable set to the empty text counts as set and yields an empty address.
  return read_environment("ORDANO_SUPPORT_URL").value_or(std::string(build_settings::DEFAULT_APP_URL) + "/support");
}

void handle_menu_event(shell::App& app, const shell::MenuEvent& event) {
  const MenuRow* row = find_row(event.id);
  // Identifiers outside the table are ignored, which matters because this listener hears choices
  // from every menu, including ones a page has built.
  if (!row) return;
  switch (row->action) {
    // For example "nav_cleaners" finds the route "team", and the pages receive that name in the
    // navigate event. This picks the string_view overload, which drops any sending error.
    case MenuAction::route: emit_navigate(app, row->route); return;
    case MenuAction::logout: emit_logout(app); return;
    case MenuAction::reload:
      // The window may be closed while a menu choice still arrives; the reload is then skipped.
      if (auto window = main_window(app)) base::ignore(reload_main_window(*window));
      return;
    case MenuAction::support: open_in_browser(app, support_url()); return;
    case MenuAction::open_in_browser:
      // The start URL's variable, read now: the address may differ from the one the window
      // started on.
      open_in_browser(app, read_environment("ORDANO_DESKTOP_URL").value_or(build_settings::DEFAULT_APP_URL));
      return;
    case MenuAction::quit: app.exit(0); return;
  }
}

}  // namespace ordano
