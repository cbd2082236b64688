// The menu commands: page-built menus as resources, shown natively, and chosen items that
// reach the global menu-event listeners like the native menu's own.
#include <gtest/gtest.h>

#include <variant>

#include "support/page_app.h"

namespace {

using page_test::make_page_app;
using page_test::PageApp;

// Menus are built the way a page builds them: "menu|new" answers a reference with rid, id and
// kind, and later commands take the rid. Children come first, since a container's options name the
// rids of objects that already exist. Setting a menu hands the tree to the fake platform, whose
// app_menu, window_menus and popped_up are then inspected as the native side would see them. Tests
// count the recorded set_app_menu calls to tell whether a change was shown again or a refused menu
// was held back. The later PageMenuBounds tests probe the limits on depth and size with apps of
// their own.
class MenuCommands : public testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so the recorded calls and the menu on show start
  // empty.
  void SetUp() override { test_ = make_page_app(); }

  nlohmann::json make(const std::string& kind, nlohmann::json options = nlohmann::json::object()) {
    return test_->ok("menu|new", {{"kind", kind}, {"options", std::move(options)}});
  }
  nlohmann::json rid(const nlohmann::json& ref) { return ref["rid"]; }
  // An application menu of one submenu "Tools" holding one item "tools_settings".
  nlohmann::json tools_menu() {
    // Built from the inside out. The references to the item and the submenu stay in item_ and
    // tools_, so that a test can change them after the bar is set.
    item_ = make("MenuItem", {{"id", "tools_settings"}, {"text", "&Settings"}, {"accelerator", "CmdOrCtrl+,"}});
    tools_ = make("Submenu", {{"id", "tools"}, {"text", "&Tools"}, {"items", {rid(item_)}}});
    return make("Menu", {{"id", "bar"}, {"items", {rid(tools_)}}});
  }
  // Compare the count before and after a step: one more means that the desktop was given the menu
  // again.
  size_t app_menu_sets() const { return test_->platform->calls_starting("set_app_menu").size(); }

  std::unique_ptr<PageApp> test_;
  // Filled by tools_menu(); null until it is called, so rid() of them has nothing to read before
  // that.
  nlohmann::json item_, tools_;
};

// Check items are read through this too, as they sit in the tree as MenuItem. A wrong index or
// another kind of entry throws, which fails the test instead of reading a wrong object.
const shell::MenuItem& item_at(const shell::Submenu& menu, size_t i) {
  return *std::get<std::shared_ptr<shell::MenuItem>>(menu.entries.at(i));
}

// Follows one page-made item from its identifier to the navigation event. The page's id is handed
// to the platform unchanged, and choosing it there goes through the same routing as a native item:
// "nav_settings" becomes the page "profile".
TEST(PageMenuEvents, ItemIdentifierRoutesThroughTheSystemsHandler) {
  auto test = make_page_app({.route_menu_events = true, .granted = {}});
  std::vector<std::string> navigated;
  // Listens before anything is chosen; the comparison with a list of one also catches an event
  // sent twice.
  test->app->listen("ordano://navigate", [&](const shell::Event& e) { navigated.push_back(e.payload); });
  const auto item =
      test->ok("menu|new", {{"kind", "MenuItem"}, {"options", {{"id", "nav_settings"}, {"text", "Settings"}}}});
  const auto sub = test->ok("menu|new", {{"kind", "Submenu"}, {"options", {{"text", "Go"}, {"items", {item["rid"]}}}}});
  const auto bar = test->ok("menu|new", {{"kind", "Menu"}, {"options", {{"items", {sub["rid"]}}}}});
  test->ok("menu|set_as_app_menu", {{"rid", bar["rid"]}});

  ASSERT_TRUE(test->platform->app_menu.has_value());
  const std::string shown_id = item_at(*test->platform->app_menu->menus.at(0), 0).id;
  EXPECT_EQ(shown_id, "nav_settings");
  test->platform->choose_menu_item(shown_id);
  EXPECT_EQ(navigated, (std::vector<std::string>{R"({"page":"profile","path":null})"}));
}

TEST_F(MenuCommands, AppMenuShowsThePagesTree) {
  const auto check = make("CheckMenuItem", {{"id", "view_compact"}, {"text", "Compact"}, {"checked", true}});
  const auto off = make("MenuItem", {{"id", "nav_off"}, {"text", "Off"}, {"enabled", false}});
  const auto line = make("PredefinedMenuItem", {{"item", "Separator"}});
  const auto copy = make("PredefinedMenuItem", {{"item", "Copy"}});
  // The disabled item sits two levels down, so its id and its enabled state are checked through
  // the nested submenu as well.
  const auto nested = make("Submenu", {{"text", "More"}, {"items", {rid(off)}}});
  const auto sub = make("Submenu", {{"text", "&View"}, {"items", {rid(check), rid(line), rid(copy), rid(nested)}}});
  const auto bar = make("Menu", {{"items", {rid(sub)}}});
  // Null, since no page menu was on show to be replaced.
  EXPECT_TRUE(test_->ok("menu|set_as_app_menu", {{"rid", rid(bar)}}).is_null());

  ASSERT_TRUE(test_->platform->app_menu.has_value());
  ASSERT_EQ(test_->platform->app_menu->menus.size(), 1u);
  const shell::Submenu& view = *test_->platform->app_menu->menus[0];
  EXPECT_EQ(view.text, "&View");
  ASSERT_EQ(view.entries.size(), 4u);
  EXPECT_EQ(item_at(view, 0).id, "view_compact");
  // A separator and a predefined item are both made as PredefinedMenuItem, but reach the platform
  // as different types.
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<shell::Separator>>(view.entries[1]));
  EXPECT_EQ(std::get<std::shared_ptr<shell::PredefinedItem>>(view.entries[2])->kind, shell::PredefinedKind::copy);
  const shell::Submenu& more = *std::get<std::shared_ptr<shell::Submenu>>(view.entries[3]);
  EXPECT_EQ(item_at(more, 0).id, "nav_off");
  EXPECT_FALSE(item_at(more, 0).enabled);
}

TEST_F(MenuCommands, AcceleratorReachesTheNativeItem) {
  test_->ok("menu|set_as_app_menu", {{"rid", rid(tools_menu())}});
  const shell::MenuItem& shown = item_at(*test_->platform->app_menu->menus[0], 0);
  ASSERT_TRUE(shown.accelerator.has_value());
  EXPECT_EQ(*shown.accelerator, *shell::parse_accelerator("CmdOrCtrl+,"));
}

TEST_F(MenuCommands, MenuBarHoldsSubmenusOnly) {
  const auto item = make("MenuItem", {{"id", "nav_rota"}, {"text", "Rota"}});
  // Building such a bar is allowed; the rule on what a bar holds is applied when it is set, and
  // the error names the offending entry.
  const auto bar = make("Menu", {{"items", {rid(item)}}});
  EXPECT_EQ(test_->refused("menu|set_as_app_menu", {{"rid", rid(bar)}}),
            "a menu bar holds submenus only; \"nav_rota\" is a MenuItem");
  EXPECT_EQ(test_->refused("menu|set_as_app_menu", {{"rid", rid(item)}}),
            "only a menu (kind \"Menu\") can be a menu bar");
  // Both refusals come before the desktop is handed anything.
  EXPECT_EQ(app_menu_sets(), 0u);
}

TEST_F(MenuCommands, SetAsAppMenuAnswersThePageMenuItReplaced) {
  const auto first = tools_menu();
  const auto second = make("Menu");
  EXPECT_TRUE(test_->ok("menu|set_as_app_menu", {{"rid", rid(first)}}).is_null());
  // The answer is the whole reference of the replaced menu, so the page can put it back by its
  // rid.
  EXPECT_EQ(test_->ok("menu|set_as_app_menu", {{"rid", rid(second)}}), first);
}

TEST_F(MenuCommands, ChangeShowsOnlyWhereTheObjectIsOnShow) {
  test_->ok("menu|set_as_app_menu", {{"rid", rid(tools_menu())}});
  // The baseline after the first set. The text of the item on show adds one call; the text of an
  // item in no shown menu adds none.
  const size_t shown = app_menu_sets();
  test_->ok("menu|set_text", {{"rid", rid(item_)}, {"text", "Preferences"}});
  EXPECT_EQ(app_menu_sets(), shown + 1);
  EXPECT_EQ(item_at(*test_->platform->app_menu->menus[0], 0).text, "Preferences");

  const auto elsewhere = make("MenuItem", {{"text", "Not shown"}});
  test_->ok("menu|set_text", {{"rid", rid(elsewhere)}, {"text", "Still not shown"}});
  EXPECT_EQ(app_menu_sets(), shown + 1);

  test_->ok("menu|set_enabled", {{"rid", rid(item_)}, {"enabled", false}});
  EXPECT_FALSE(item_at(*test_->platform->app_menu->menus[0], 0).enabled);
  const auto added = make("MenuItem", {{"id", "nav_chat"}, {"text", "Chat"}});
  // The append goes to the submenu, not to the bar, and still reaches the shown tree, where the
  // new item takes index 1 behind "tools_settings".
  test_->ok("menu|append", {{"rid", rid(tools_)}, {"items", {rid(added)}}});
  EXPECT_EQ(item_at(*test_->platform->app_menu->menus[0], 1).id, "nav_chat");
}

TEST_F(MenuCommands, WindowMenuIsPerWindow) {
  const shell::WindowId side = test_->open_window("side");
  const auto menu = tools_menu();
  // Without "window" the menu goes to the window that calls, here main.
  EXPECT_TRUE(test_->ok("menu|set_as_window_menu", {{"rid", rid(menu)}}).is_null());
  EXPECT_TRUE(test_->ok("menu|set_as_window_menu", {{"rid", rid(menu)}, {"window", "side"}}).is_null());
  // Replacing the menu of "side" answers the one it had, although main still shows the same menu;
  // the next lines check that main kept it and "side" is empty.
  EXPECT_EQ(test_->ok("menu|set_as_window_menu", {{"rid", rid(make("Menu"))}, {"window", "side"}}), menu);
  EXPECT_EQ(item_at(*test_->platform->window_menus.at(test_->main).menus.at(0), 0).id, "tools_settings");
  EXPECT_TRUE(test_->platform->window_menus.at(side).menus.empty());
  EXPECT_EQ(test_->refused("menu|set_as_window_menu", {{"rid", rid(menu)}, {"window", "nope"}}),
            "no window is labelled \"nope\"");
  EXPECT_EQ(app_menu_sets(), 0u);
}

TEST_F(MenuCommands, EntriesInOrder) {
  const auto a = make("MenuItem", {{"id", "a"}});
  const auto b = make("MenuItem", {{"id", "b"}});
  const auto c = make("MenuItem", {{"id", "c"}});
  const auto d = make("MenuItem", {{"id", "d"}});
  // The list grows from b to b, d with the append, to a, b, d with the prepend, and to a, b, c, d
  // with the insert at position 2.
  const auto sub = make("Submenu", {{"items", {rid(b)}}});
  test_->ok("menu|append", {{"rid", rid(sub)}, {"items", {rid(d)}}});
  test_->ok("menu|prepend", {{"rid", rid(sub)}, {"items", {rid(a)}}});
  test_->ok("menu|insert", {{"rid", rid(sub)}, {"items", {rid(c)}}, {"position", 2}});
  EXPECT_EQ(test_->ok("menu|items", {{"rid", rid(sub)}}), (nlohmann::json{a, b, c, d}));
  EXPECT_EQ(test_->ok("menu|get", {{"rid", rid(sub)}, {"id", "c"}}), c);
  // An id that is not among the entries is answered with null, not an error.
  EXPECT_TRUE(test_->ok("menu|get", {{"rid", rid(sub)}, {"id", "e"}}).is_null());

  // Positions count from 0, and the removed entry is the answer: b leaves a, c, d.
  EXPECT_EQ(test_->ok("menu|remove_at", {{"rid", rid(sub)}, {"position", 1}}), b);
  // Three entries are left, so position 3 is past the end; removing there is null, while inserting
  // past the end, further down, is an error.
  EXPECT_TRUE(test_->ok("menu|remove_at", {{"rid", rid(sub)}, {"position", 3}}).is_null());
  EXPECT_TRUE(test_->ok("menu|remove", {{"rid", rid(sub)}, {"item", rid(a)}}).is_null());
  EXPECT_EQ(test_->ok("menu|items", {{"rid", rid(sub)}}), (nlohmann::json{c, d}));
  // a was removed just before. Removing an object that the submenu does not hold is an error,
  // unlike an empty position.
  EXPECT_EQ(test_->refused("menu|remove", {{"rid", rid(sub)}, {"item", rid(a)}}),
            "\"a\" is not in \"" + sub["id"].get<std::string>() + "\"");
  EXPECT_EQ(test_->refused("menu|insert", {{"rid", rid(sub)}, {"items", {rid(a)}}, {"position", 3}}),
            "position 3 is past the end (2 items)");
}

TEST_F(MenuCommands, NoMenuHoldsItselfOrAMenu) {
  const auto outer = make("Submenu", {{"id", "outer"}});
  const auto inner = make("Submenu", {{"id", "inner"}});
  test_->ok("menu|append", {{"rid", rid(outer)}, {"items", {rid(inner)}}});
  // outer already holds inner, so this would close a circle over two levels; the next call tries
  // the direct one. Either would leave a tree that has no end when it is walked.
  EXPECT_EQ(test_->refused("menu|append", {{"rid", rid(inner)}, {"items", {rid(outer)}}}),
            "\"outer\" would hold itself");
  EXPECT_EQ(test_->refused("menu|append", {{"rid", rid(outer)}, {"items", {rid(outer)}}}),
            "\"outer\" would hold itself");
  EXPECT_EQ(test_->refused("menu|append", {{"rid", rid(outer)}, {"items", {rid(make("Menu"))}}}),
            "a menu cannot sit inside another menu");
  EXPECT_EQ(test_->refused("menu|append", {{"rid", rid(make("MenuItem"))}, {"items", {rid(inner)}}}),
            "a MenuItem holds no items");
  // The refused calls changed nothing.
  EXPECT_EQ(test_->ok("menu|items", {{"rid", rid(outer)}}), nlohmann::json::array({inner}));
}

TEST_F(MenuCommands, ObjectsWithoutIdGetDistinctOnes) {
  const auto a = make("MenuItem");
  const auto b = make("Submenu");
  // A missing id is made up, with this prefix, so that two objects never share one by accident. An
  // id given as empty is refused and not replaced.
  EXPECT_TRUE(a["id"].get<std::string>().starts_with("page-menu-"));
  EXPECT_NE(a["id"], b["id"]);
  EXPECT_NE(a["rid"], b["rid"]);
  EXPECT_EQ(b["kind"], "Submenu");
  EXPECT_EQ(test_->refused("menu|new", {{"kind", "MenuItem"}, {"options", {{"id", ""}}}}), "\"id\" must not be empty");
}

TEST_F(MenuCommands, ItemProperties) {
  const auto item = make("MenuItem", {{"text", "&Reload"}});
  EXPECT_EQ(test_->ok("menu|text", {{"rid", rid(item)}}), "&Reload");
  EXPECT_EQ(test_->ok("menu|is_enabled", {{"rid", rid(item)}}), true);
  test_->ok("menu|set_enabled", {{"rid", rid(item)}, {"enabled", false}});
  EXPECT_EQ(test_->ok("menu|is_enabled", {{"rid", rid(item)}}), false);
  // Null is taken as having no accelerator; a string that cannot be parsed is an error.
  EXPECT_TRUE(test_->ok("menu|set_accelerator", {{"rid", rid(item)}, {"accelerator", nullptr}}).is_null());
  EXPECT_EQ(test_->refused("menu|set_accelerator", {{"rid", rid(item)}, {"accelerator", "Hyper+Q"}}),
            "\"Hyper+Q\" is not an accelerator");
  EXPECT_EQ(test_->refused("menu|is_checked", {{"rid", rid(item)}}), "only a CheckMenuItem is checked or not");
  EXPECT_EQ(test_->refused("menu|set_icon", {{"rid", rid(item)}, {"icon", nullptr}}),
            "only an IconMenuItem has an icon");
  // Predefined items bring their own label: "SelectAll" reads as "Select All" though the page gave
  // no text.
  EXPECT_EQ(test_->ok("menu|text", {{"rid", rid(make("PredefinedMenuItem", {{"item", "SelectAll"}}))}}), "Select All");
  EXPECT_EQ(test_->refused("menu|text", {{"rid", rid(make("Menu"))}}), "a Menu has no text");
}

TEST_F(MenuCommands, CheckAndIconItems) {
  const auto check = make("CheckMenuItem", {{"text", "Compact"}});
  // An item made without "checked" starts unchecked.
  EXPECT_EQ(test_->ok("menu|is_checked", {{"rid", rid(check)}}), false);
  test_->ok("menu|set_checked", {{"rid", rid(check)}, {"checked", true}});
  EXPECT_EQ(test_->ok("menu|is_checked", {{"rid", rid(check)}}), true);

  const auto image = test_->ok("image|new", {{"rgba", {0, 0, 0, 0}}, {"width", 1}, {"height", 1}});
  // The icon is given by the id of an image made beforehand. Below, the id of a menu object in its
  // place is refused, as ids are looked up by kind.
  const auto icon = make("IconMenuItem", {{"text", "Brand"}, {"icon", image}});
  EXPECT_TRUE(test_->ok("menu|set_icon", {{"rid", rid(icon)}, {"icon", nullptr}}).is_null());
  EXPECT_EQ(test_->refused("menu|set_icon", {{"rid", rid(icon)}, {"icon", rid(check)}}),
            "no image has the id " + rid(check).dump());
  EXPECT_EQ(test_->refused("menu|new", {{"kind", "PredefinedMenuItem"}, {"options", {{"item", "About"}}}}),
            "\"About\" is no predefined item of this platform");
}

TEST_F(MenuCommands, PopupShowsTheEntriesInTheWindow) {
  const auto sub = make("Submenu", {{"items", {rid(make("MenuItem", {{"id", "nav_chat"}}))}}});
  // Fractions are dropped, so y 20.7 is shown at 20. Without "at" the menu opens at the pointer.
  test_->ok("menu|popup", {{"rid", rid(sub)}, {"at", {{"x", 10}, {"y", 20.7}}}});
  test_->ok("menu|popup", {{"rid", rid(sub)}});
  EXPECT_EQ(test_->platform->calls_starting("popup_menu"),
            (std::vector<std::string>{"popup_menu main at 10,20", "popup_menu main at the pointer"}));
  ASSERT_TRUE(test_->platform->popped_up.has_value());
  EXPECT_EQ(item_at(*test_->platform->popped_up, 0).id, "nav_chat");
  // An array of two numbers is no position; the coordinates have to be named.
  EXPECT_EQ(test_->refused("menu|popup", {{"rid", rid(sub)}, {"at", {1, 2}}}), "\"at\" must be {x, y}");
  EXPECT_EQ(test_->refused("menu|popup", {{"rid", rid(make("MenuItem"))}}), "only a menu or a submenu pops up");
}

TEST_F(MenuCommands, DefaultMenuHasEditAndView) {
  const auto menu = test_->ok("menu|create_default");
  const auto submenus = test_->ok("menu|items", {{"rid", rid(menu)}});
  ASSERT_EQ(submenus.size(), 2u);
  EXPECT_EQ(test_->ok("menu|text", {{"rid", submenus[0]["rid"]}}), "&Edit");
  EXPECT_EQ(test_->ok("menu|items", {{"rid", submenus[0]["rid"]}}).size(), 7u);
  // Goes through the items of the second submenu to the first one's rid, which shows that the
  // default menu's parts are resources like those a page makes.
  EXPECT_EQ(test_->ok("menu|text", {{"rid", test_->ok("menu|items", {{"rid", submenus[1]["rid"]}})[0]["rid"]}}),
            "Toggle Full Screen");
  // The default menu must itself pass the checks made on page menus.
  EXPECT_TRUE(test_->call("menu|set_as_app_menu", {{"rid", rid(menu)}}).ok());
}

TEST_F(MenuCommands, MacosMenusAreAnError) {
  const auto sub = make("Submenu");
  EXPECT_EQ(test_->refused("menu|set_as_windows_menu_for_nsapp", {{"rid", rid(sub)}}),
            "\"set_as_windows_menu_for_nsapp\" sets a menu that only macOS has; this desktop has none");
  EXPECT_EQ(test_->refused("menu|set_as_help_menu_for_nsapp", {{"rid", rid(sub)}}),
            "\"set_as_help_menu_for_nsapp\" sets a menu that only macOS has; this desktop has none");
}

TEST_F(MenuCommands, ToolkitRefusalIsTheError) {
  const auto menu = tools_menu();
  // The current count is the index just past the objects that exist, so the refusal falls on what
  // the next command builds. Setting it earlier or later would miss that.
  test_->platform->refuse_menu_object = test_->platform->menu_objects.size();
  EXPECT_TRUE(test_->refused("menu|set_as_app_menu", {{"rid", rid(menu)}}).starts_with("the toolkit refused"));
  // A menu that the toolkit refused midway must not count as shown.
  EXPECT_FALSE(test_->platform->app_menu.has_value());
}

}  // namespace

namespace {

// A page menu whose submenus nest `levels` deep below a menu bar's submenu: the chain of
// submenus as the page builds it, one command each.
nlohmann::json submenu_chain(PageApp& test, size_t levels) {
  // Starts with the item and wraps it once per level, then puts the last submenu into a menu. The
  // bar's own submenu counts as a level: 3 gives menu, S, S, S, item. Building has no depth limit,
  // which lets the tests make chains that are too deep.
  nlohmann::json inner =
      test.ok("menu|new", {{"kind", "MenuItem"}, {"options", {{"id", "nav_rota"}, {"text", "Rota"}}}});
  for (size_t i = 0; i < levels; ++i)
    inner = test.ok("menu|new", {{"kind", "Submenu"}, {"options", {{"text", "S"}, {"items", {inner["rid"]}}}}});
  return test.ok("menu|new", {{"kind", "Menu"}, {"options", {{"items", {inner["rid"]}}}}});
}

TEST(PageMenuBounds, SubmenusNestAtMostThreeDeep) {
  auto test = make_page_app();
  EXPECT_TRUE(test->call("menu|set_as_app_menu", {{"rid", submenu_chain(*test, 3)["rid"]}}).ok());
  // 4 is the first depth over the bound; 2000 checks that a very deep chain gets the same plain
  // error. Both ways of showing a menu apply the bound.
  for (size_t levels : {4, 2000}) {
    const auto bar = submenu_chain(*test, levels);
    EXPECT_EQ(test->refused("menu|set_as_app_menu", {{"rid", bar["rid"]}}), "a page menu nests at most 3 submenus deep");
    EXPECT_EQ(test->refused("menu|popup", {{"rid", bar["rid"]}}), "a page menu nests at most 3 submenus deep");
  }
  // The one call is that of the chain of 3 at the top.
  EXPECT_EQ(test->platform->calls_starting("set_app_menu").size(), 1u)
      << "a refused menu is never handed to the desktop";
}

TEST(PageMenuBounds, ASubmenuHoldsAtMostTwentyFiveEntries) {
  auto test = make_page_app();
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < 25; ++i)
    items.push_back(test->ok("menu|new", {{"kind", "MenuItem"}, {"options", {{"text", "i"}}}})["rid"]);
  const auto sub = test->ok("menu|new", {{"kind", "Submenu"}, {"options", {{"text", "Many"}, {"items", items}}}});
  const auto bar = test->ok("menu|new", {{"kind", "Menu"}, {"options", {{"items", {sub["rid"]}}}}});
  EXPECT_TRUE(test->call("menu|set_as_app_menu", {{"rid", bar["rid"]}}).ok()) << "the submenu and its 25 items";
  const auto one_more = test->ok("menu|new", {{"kind", "MenuItem"}, {"options", {{"text", "i"}}}});
  // The submenu is on show, so the bounds apply to this change: a 26th entry would exceed them.
  EXPECT_EQ(test->refused("menu|append", {{"rid", sub["rid"]}, {"items", {one_more["rid"]}}}),
            "a page submenu holds at most 25 entries");
  EXPECT_EQ(test->ok("menu|items", {{"rid", sub["rid"]}}).size(), 25u) << "the refused change is undone";
}

TEST(PageMenuBounds, AMenuHoldsAtMostSeventyFiveEntriesInAll) {
  auto test = make_page_app();
  // Three submenus: 3 + 25 + 25 + 22 = 75 entries.
  nlohmann::json subs = nlohmann::json::array();
  for (int s = 0; s < 3; ++s) {
    nlohmann::json items = nlohmann::json::array();
    // The last submenu gets 22 items, which leaves it room under its own limit of 25. The append
    // below is thus refused for the total alone, as it would make 76.
    for (int i = 0; i < (s == 2 ? 22 : 25); ++i)
      items.push_back(test->ok("menu|new", {{"kind", "MenuItem"}, {"options", {{"text", "i"}}}})["rid"]);
    subs.push_back(test->ok("menu|new", {{"kind", "Submenu"}, {"options", {{"text", "S"}, {"items", items}}}})["rid"]);
  }
  const auto bar = test->ok("menu|new", {{"kind", "Menu"}, {"options", {{"items", subs}}}});
  EXPECT_TRUE(test->call("menu|set_as_app_menu", {{"rid", bar["rid"]}}).ok()) << "75 entries";
  const auto one_more = test->ok("menu|new", {{"kind", "MenuItem"}, {"options", {{"text", "i"}}}});
  EXPECT_EQ(test->refused("menu|append", {{"rid", subs[2]}, {"items", {one_more["rid"]}}}),
            "a page menu holds at most 75 entries in all");
}

TEST(PageMenuBounds, ASubmenuInManyPlacesCountsInEachAndIsLookedIntoOnce) {
  auto test = make_page_app();
  // Each level holds the one below twice: 2^40 places if every path were walked.
  nlohmann::json inner = test->ok("menu|new", {{"kind", "MenuItem"}, {"options", {{"text", "i"}}}});
  for (int i = 0; i < 40; ++i)
    inner = test->ok("menu|new",
                     {{"kind", "Submenu"}, {"options", {{"text", "S"}, {"items", {inner["rid"], inner["rid"]}}}}});
  const auto bar = test->ok("menu|new", {{"kind", "Menu"}, {"options", {{"items", {inner["rid"]}}}}});
  // The depth of 40 is what gets refused. That the test ends at all shows that shared submenus are
  // not walked once per path.
  EXPECT_EQ(test->refused("menu|set_as_app_menu", {{"rid", bar["rid"]}}), "a page menu nests at most 3 submenus deep");
  const auto item = test->ok("menu|new", {{"kind", "MenuItem"}, {"options", {{"text", "x"}}}});
  // The refused bar never went on show, so the bounds do not stop this append, but it too has to
  // finish without following all the paths.
  EXPECT_TRUE(test->call("menu|append", {{"rid", inner["rid"]}, {"items", {item["rid"]}}}).ok());
}

TEST(PageMenuBounds, AnIdentifierWithANulIsRefused) {
  auto test = make_page_app();
  // The explicit length of 10 keeps the NUL and the "x"; without it the string would end at
  // "nav_rota" and be a valid id.
  EXPECT_EQ(test->refused("menu|new", {{"kind", "MenuItem"}, {"options", {{"id", std::string("nav_rota\0x", 10)}}}}),
            "\"id\" must not hold a NUL character");
}

}  // namespace

namespace {

TEST(PageMenuBounds, AMenuHoldsAtMostEightSubmenusInAll) {
  auto test = make_page_app();
  nlohmann::json subs = nlohmann::json::array();
  for (int i = 0; i < 8; ++i)
    subs.push_back(test->ok("menu|new", {{"kind", "Submenu"}, {"options", {{"text", "S"}}}})["rid"]);
  const auto bar = test->ok("menu|new", {{"kind", "Menu"}, {"options", {{"items", subs}}}});
  EXPECT_TRUE(test->call("menu|set_as_app_menu", {{"rid", bar["rid"]}}).ok());
  const auto one_more = test->ok("menu|new", {{"kind", "Submenu"}, {"options", {{"text", "S"}}}});
  // The ninth submenu goes inside the first, not into the bar, so the count covers nested ones.
  // With 9 entries and a depth of 2, no other bound is reached.
  EXPECT_EQ(test->refused("menu|append", {{"rid", subs[0]}, {"items", {one_more["rid"]}}}),
            "a page menu holds at most 8 submenus in all");
}

}  // namespace
