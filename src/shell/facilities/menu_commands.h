// The "menu" commands: pages build menus, submenus and items as resources, change them, and
// show them as the application menu, a window's menu or a context menu. A chosen item's
// identifier goes to the global menu-event listeners like a native item's.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "shell/facilities/page_menus.h"
#include "shell/facility.h"
#include "shell/window.h"

namespace shell {

class MenuFacility : public Facility {
 public:
  MenuFacility() : Facility("menu") {}
  std::span<const CommandEntry> commands() const override;

 private:
  // A table entry's runner: the member command on the application's menu facility, whose
  // menus it reads and changes.
  template <CommandResult (MenuFacility::*command)(const CommandCall&)>
  static CommandResult on_menus(const CommandCall& call);
  static const CommandEntry kCommands[];

  CommandResult make(const CommandCall& call);
  CommandResult create_default(const CommandCall& call);
  CommandResult append(const CommandCall& call);
  CommandResult prepend(const CommandCall& call);
  CommandResult insert(const CommandCall& call);
  CommandResult remove(const CommandCall& call);
  CommandResult remove_at(const CommandCall& call);
  CommandResult items(const CommandCall& call);
  CommandResult get(const CommandCall& call);
  CommandResult popup(const CommandCall& call);
  CommandResult set_as_app_menu(const CommandCall& call);
  CommandResult set_as_window_menu(const CommandCall& call);
  CommandResult text(const CommandCall& call);
  CommandResult set_text(const CommandCall& call);
  CommandResult is_enabled(const CommandCall& call);
  CommandResult set_enabled(const CommandCall& call);
  CommandResult set_accelerator(const CommandCall& call);
  CommandResult is_checked(const CommandCall& call);
  CommandResult set_checked(const CommandCall& call);
  CommandResult set_icon(const CommandCall& call);
  CommandResult macos_only(const CommandCall& call);

  CommandResult add_items(const CommandCall& call, std::optional<std::uint32_t> at);
  // Shows the change wherever the changed object is on show.
  CommandResult changed(const CommandCall& call, const MenuNode& node);

  // Every MenuNode, and what is on show. Lock order: this mutex first. While it is held the
  // facility calls App::set_app_menu (which takes the App's registry lock), the backend's
  // menu calls and ResourceTable::add (which takes the table's lock); so nothing that holds
  // either of those locks may call into this facility.
  std::mutex mutex_;
  std::shared_ptr<MenuNode> app_menu_;  // the page's menu that is the application menu
  std::map<WindowId, std::shared_ptr<MenuNode>> window_menus_;
  std::uint64_t next_id_ = 1;
};

}  // namespace shell
