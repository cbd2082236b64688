/*
 * Pins down the application menu that build_app_menu makes: its text, ids and accelerators, the
 * order in which its toolkit objects are created, and what happens when one of them is refused.
 * The fake platform records each created object in menu_objects, and that list is what the order
 * and failure cases read. Creation order differs from the order shown in the bar, and the indices
 * in the failure table count creation order, so a changed menu entry usually means updating the
 * tree, the totals and those indices together.
 */
#include "app/app_menu.h"

#include <gtest/gtest.h>

#include "support/fake_app.h"

namespace {

// One line per entry: "Menu: text [id] accelerator", "Menu: ---", "Menu: <predefined>".
std::vector<std::string> describe(const shell::MenuBar& bar) {
  // Flattens the bar in display order, one level deep. The result has as many lines as the menus
  // have entries, so a missing, extra or moved entry changes the vector.
  std::vector<std::string> lines;
  for (const auto& menu : bar.menus) {
    for (const auto& entry : menu->entries) {
      std::string line = menu->text + ": ";
      // An entry is a variant of shared pointers, so get_if finds out which kind it holds. The
      // last branch takes whatever is none of the three named kinds and writes it without its
      // contents.
      if (auto* item = std::get_if<std::shared_ptr<shell::MenuItem>>(&entry)) {
        const shell::MenuItem& m = **item;
        line += m.text + " [" + m.id + "]";
        // Written in GTK's notation, so the expected text reads <Control>r rather than the
        // toolkit-neutral form kept in the item.
        if (m.accelerator) line += " " + shell::accelerator_to_gtk(*m.accelerator);
        if (!m.enabled) line += " (disabled)";
      } else if (std::get_if<std::shared_ptr<shell::Separator>>(&entry)) {
        line += "---";
      } else if (auto* p = std::get_if<std::shared_ptr<shell::PredefinedItem>>(&entry)) {
        line += "<" + std::string(shell::predefined_text((*p)->kind)) + ">";
      } else {
        line += "submenu";
      }
      lines.push_back(line);
    }
  }
  return lines;
}

// The titles are compared apart from the entries because describe() gives no line for a menu
// without entries; such a menu would otherwise go unnoticed.
TEST(AppMenu, IsExactlyTheTreeOfTheApplication) {
  FakeApp f = make_fake_app();
  auto bar = ordano::build_app_menu(*f.app);
  // Fatal, because value() is used from here on; the error text is printed to tell which object
  // failed.
  ASSERT_TRUE(bar.ok()) << bar.error();
  std::vector<std::string> menus;
  for (const auto& m : bar.value()->menus) {
    menus.push_back(m->text);
    EXPECT_TRUE(m->enabled);
  }
  EXPECT_EQ(menus,
            (std::vector<std::string>{"File", "Edit", "View", "Navigate", "Manage", "Finance", "Account", "Help"}));
  // No line ends in "(disabled)", so each plain item must also be enabled. The ampersands inside
  // the angle brackets belong to the predefined texts and are compared as they are.
  EXPECT_EQ(describe(*bar.value()), (std::vector<std::string>{
                                        "File: Exit [file_quit] <Alt>F4",
                                        "Edit: <Undo>",
                                        "Edit: <Redo>",
                                        "Edit: ---",
                                        "Edit: <Cu&t>",
                                        "Edit: <&Copy>",
                                        "Edit: <&Paste>",
                                        "Edit: <Select &All>",
                                        "View: Reload [view_reload] <Control>r",
                                        "View: ---",
                                        "View: <Toggle Full Screen>",
                                        "Navigate: Dashboard [nav_dashboard]",
                                        "Navigate: Calendar / Schedule [nav_schedule]",
                                        "Navigate: Tasks / Jobs [nav_tasks]",
                                        "Navigate: Bookings [nav_bookings]",
                                        "Navigate: Chat [nav_chat]",
                                        "Navigate: Live Monitor [nav_monitor]",
                                        "Navigate: Task Sync [nav_sheets]",
                                        "Manage: Properties [nav_properties]",
                                        "Manage: Clients [nav_clients]",
                                        "Manage: Booking Page [nav_booking_page]",
                                        "Manage: Safety & GPS [nav_safety]",
                                        "Manage: Rota Builder [nav_rota]",
                                        "Manage: Team / Cleaners [nav_cleaners]",
                                        "Manage: ---",
                                        "Manage: Leave Requests [nav_leave]",
                                        "Manage: Supplies [nav_supplies]",
                                        "Manage: Announcements [nav_announcements]",
                                        "Manage: Recurring Jobs [nav_recurring]",
                                        "Manage: Issues [nav_issues]",
                                        "Manage: Working Hours [nav_hours]",
                                        "Finance: Payroll [nav_payroll]",
                                        "Finance: Client Invoices [nav_invoices]",
                                        "Finance: Invoice Settings [nav_invoice_settings]",
                                        "Finance: Expenses [nav_expenses]",
                                        "Finance: ---",
                                        "Finance: Integrations [nav_integrations]",
                                        "Finance: Billing [nav_billing]",
                                        "Finance: QA Performance [nav_qa]",
                                        "Finance: Compliance [nav_compliance]",
                                        "Finance: Analytics / Reports [nav_reports]",
                                        "Account: Profile [account_profile] <Control>comma",
                                        "Account: Notifications [account_notifications]",
                                        "Account: Digests [account_digests]",
                                        "Account: ---",
                                        "Account: Log Out [account_logout] <Control><Shift>q",
                                        "Help: Support Center [help_support]",
                                        "Help: Open in Browser [help_web]",
                                    }));
}

// The build starts with Navigate and ends with File, although File stands first in the bar. The
// order is visible through the toolkit's record and decides which object a given refusal index
// hits.
TEST(AppMenu, MakesTheMenusInCreationOrderEntriesFirst) {
  FakeApp f = make_fake_app();
  ASSERT_TRUE(ordano::build_app_menu(*f.app).ok());
  std::vector<std::string> submenus;
  // substr(8) cuts off "submenu ", which is eight characters long, and leaves the title.
  for (const std::string& made : f.platform->menu_objects)
    if (made.starts_with("submenu ")) submenus.push_back(made.substr(8));
  EXPECT_EQ(submenus,
            (std::vector<std::string>{"Navigate", "Manage", "Finance", "Account", "View", "Edit", "Help", "File"}));
  // Entries come before their submenu, appends right after it; the bar is made last.
  EXPECT_EQ(f.platform->menu_objects.front(), "item nav_dashboard");
  // Navigate has seven items, at 0 to 6, so its submenu is object 7 and the first of its seven
  // appends is object 8.
  EXPECT_EQ(f.platform->menu_objects[7], "submenu Navigate");
  EXPECT_EQ(f.platform->menu_objects[8], "append to Navigate");
  EXPECT_EQ(f.platform->menu_objects.back(), "menu bar");
  // 36 items, 5 separators, 7 predefined items, 8 submenus with 48 appends, 1 bar.
  EXPECT_EQ(f.platform->menu_objects.size(), 36u + 5 + 7 + 8 + 48 + 1);
}

// One object to refuse and the error it must lead to. The message names the object, so a shifted
// index shows up as a wrong name and not just as some failure.
struct Refusal {
  size_t index;  // of the menu object the toolkit refuses, in creation order
  const char* message;
};

class RefusedObject : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedObject, EndsTheBuildWithTheToolkitsError) {
  // The second argument adjusts the fake platform, here by choosing the object to refuse. The
  // capture by reference is needed for nothing but GetParam().
  FakeApp f = make_fake_app({"/opt/ordano/ordano-desktop"},
                            [&](shell::fake::FakePlatform& p) { p.refuse_menu_object = GetParam().index; });
  auto bar = ordano::build_app_menu(*f.app);
  ASSERT_FALSE(bar.ok());
  EXPECT_EQ(bar.error(), GetParam().message);
  // Objects 0 to index - 1 were made and the refused one is not recorded, so the size equals the
  // index. A larger size would mean that the build went on after the error.
  EXPECT_EQ(f.platform->menu_objects.size(), GetParam().index) << "nothing is made after the first failure";
}

// Each menu takes its entries, one submenu and one append per entry. Navigate fills 0 to 14;
// Manage starts at 15 with six items, which puts its separator at 21. Manage ends at 41, Finance
// at 62, Account at 73 and View at 80, so Undo, first in Edit, is 81. Edit ends at 95 and Help at
// 100, so file_quit is 101, its submenu 102, its append 103 and the bar 104. An entry added to an
// earlier menu moves the indices after it.
INSTANTIATE_TEST_SUITE_P(EveryKindOfObject, RefusedObject,
                         testing::Values(Refusal{0, "the toolkit refused item nav_dashboard"},
                                         Refusal{7, "the toolkit refused submenu Navigate"},
                                         Refusal{8, "the toolkit refused append to Navigate"},
                                         Refusal{21, "the toolkit refused separator"},
                                         Refusal{81, "the toolkit refused predefined Undo"},
                                         Refusal{101, "the toolkit refused item file_quit"},
                                         Refusal{104, "the toolkit refused menu bar"}));

}  // namespace
