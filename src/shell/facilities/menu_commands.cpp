// Page arguments. `rid` is the resource id of a menu object; an object's reply shape,
// MenuRef, is {rid, id, kind}.
//
//   command                  arguments                    result
//   new                      {kind, options?}             MenuRef of the new object
//   create_default           {}                           MenuRef of a menu with Edit and View
//   append, prepend          {rid, items: rid[]}          null
//   insert                   {rid, items: rid[], position} null; position 0 is the front
//   remove                   {rid, item: rid}             null
//   remove_at                {rid, position}              MenuRef taken out, or null past the end
//   items                    {rid}                        MenuRef[] in order
//   get                      {rid, id}                    MenuRef of the direct entry with that id, or null
//   popup                    {rid, window?, at?: {x, y}}  null; at the pointer unless `at` (logical pixels)
//   set_as_app_menu          {rid}                        MenuRef of the page menu it replaced, or null
//   set_as_window_menu       {rid, window?}               likewise, for that window's menu bar
//   text / set_text          {rid} / {rid, text}          text / null
//   is_enabled / set_enabled {rid} / {rid, enabled}       boolean / null
//   set_accelerator          {rid, accelerator}           null; a text such as "CmdOrCtrl+K", or null
//   is_checked / set_checked {rid} / {rid, checked}       boolean / null (check items)
//   set_icon                 {rid, icon}                  null; an image's rid, or null (icon items)
//   set_as_windows_menu_for_nsapp, set_as_help_menu_for_nsapp
//                            {rid}                        always an error: macOS menus only
//
// `kind` is "Menu", "Submenu", "MenuItem", "CheckMenuItem", "IconMenuItem" or
// "PredefinedMenuItem". `options`: id and text (texts), enabled (boolean), accelerator
// (text), checked (boolean; check items), icon (image rid; icon items), items (rid[]; menus
// and submenus), item (predefined items: "Separator", "Undo", "Redo", "Cut", "Copy",
// "Paste", "SelectAll", "Fullscreen"). An object made without an id gets one of its own.
// `window` is a window label, the caller's window when absent.
#include "shell/facilities/menu_commands.h"

#include <algorithm>

#include "shell/accelerator.h"
#include "shell/app.h"
#include "shell/facilities/command_args.h"
#include "shell/facilities/resources_commands.h"

namespace shell {
namespace {

using NodePtr = std::shared_ptr<MenuNode>;

// Used by is_checked and set_checked, so both refuse other kinds in the same words.
base::Failure<std::string> not_a_check_item() { return error("only a CheckMenuItem is checked or not"); }

// Reads only rid, id and kind, which are set while an object is made and which no command here
// changes later. That is why remove_at may call it after letting go of mutex_.
nlohmann::json ref_json(const MenuNode& node) {
  return {{"rid", node.rid}, {"id", node.id}, {"kind", menu_kind_name(node.kind)}};
}

// `args` is separate from `call` so that node_list_arg can pass in an object of its own making. It
// does not take mutex_, and fill relies on that by coming here with the mutex held. The shared
// pointer keeps the object alive for the rest of the command.
ArgResult<NodePtr> node_arg(const CommandCall& call, const nlohmann::json& args, std::string_view name) {
  auto rid = index_arg(args, name);
  if (!rid) return base::fail(rid.error());
  ResourceTable* table = resource_table(call.app);
  auto node = table ? table->get<MenuNode>(*rid) : nullptr;
  if (!node) return base::fail("no menu object has the id " + std::to_string(*rid));
  return node;
}

// Keeps the page's order and any duplicates, and an empty list is fine. The first bad entry fails
// the whole list, so callers never act on a part of it.
ArgResult<std::vector<NodePtr>> node_list_arg(const CommandCall& call, const nlohmann::json& args,
                                              std::string_view name) {
  auto it = args.find(name);
  if (it == args.end() || !it->is_array())
    return base::fail("\"" + std::string(name) + "\" must be a list of menu ids");
  std::vector<NodePtr> nodes;
  for (const nlohmann::json& rid : *it) {
    // Wraps the bare number so that it passes through the same checks as a named argument: for [3,
    // 5] the lookups are {"rid": 3} and then {"rid": 5}.
    auto node = node_arg(call, nlohmann::json{{"rid", rid}}, "rid");
    if (!node) return base::fail(node.error());
    nodes.push_back(std::move(node).value());
  }
  return nodes;
}

// Call it with mutex_ held, because menu_contains walks children that other commands change. All
// the children are checked before the caller stores any, so a refusal leaves the parent as it was.
// If submenu A already holds B, adding A to B is refused: A contains the parent B, and walking the
// tree would never end.
ArgResult<void> may_hold(const MenuNode& parent, const std::vector<NodePtr>& children) {
  if (!holds_children(parent.kind))
    return base::fail("a " + std::string(menu_kind_name(parent.kind)) + " holds no items");
  for (const NodePtr& child : children) {
    if (child->kind == MenuNodeKind::menu) return base::fail("a menu cannot sit inside another menu");
    // A submenu inside itself would make the menu endless.
    if (menu_contains(*child, parent)) return base::fail("\"" + child->id + "\" would hold itself");
  }
  return {};
}

// The parse is only a test; what is kept is the text itself. An empty optional passes through
// untested and stands for no accelerator.
ArgResult<std::optional<std::string>> accelerator_arg(const nlohmann::json& args) {
  auto text = optional_text_arg(args, "accelerator");
  if (!text) return text;
  if (*text && !parse_accelerator(**text)) return base::fail("\"" + **text + "\" is not an accelerator");
  return text;
}

// Absent and null both succeed with a null pointer, meaning no icon. set_icon needs to tell the
// two apart, so it tests for the argument before calling this. The error of index_arg is replaced
// because it could not know that null is allowed too.
ArgResult<std::shared_ptr<ImageResource>> icon_arg(const CommandCall& call, const nlohmann::json& args) {
  auto it = args.find("icon");
  if (it == args.end() || it->is_null()) return std::shared_ptr<ImageResource>();
  auto rid = index_arg(args, "icon");
  if (!rid) return base::fail("\"icon\" must be an image's id or null");
  ResourceTable* table = resource_table(call.app);
  auto image = table ? table->get<ImageResource>(*rid) : nullptr;
  if (!image) return base::fail("no image has the id " + std::to_string(*rid));
  return image;
}

// The options that `new` accepts for each kind. fill reads the common options without looking at
// the kind, so this list is what keeps, say, a checked mark off a plain item. A new option needs
// an entry here as well as code in fill.
std::vector<std::string_view> option_names(MenuNodeKind kind) {
  switch (kind) {
    case MenuNodeKind::menu: return {"id", "items"};
    case MenuNodeKind::submenu: return {"id", "text", "enabled", "items"};
    case MenuNodeKind::item: return {"id", "text", "enabled", "accelerator"};
    case MenuNodeKind::check: return {"id", "text", "enabled", "accelerator", "checked"};
    case MenuNodeKind::icon: return {"id", "text", "enabled", "accelerator", "icon"};
    case MenuNodeKind::predefined: return {"id", "item"};
  }
  return {};
}

// Fills the node from `new`'s options; the names were checked already.
ArgResult<void> fill(const CommandCall& call, MenuNode& node, const nlohmann::json& options) {
  // The common options are all read and tested before the first one is stored. The later steps for
  // `item` and `items` can still fail with the node half filled; make then drops the node, which
  // nobody else has seen. The caller holds mutex_, which may_hold needs.
  auto id = optional_text_arg(options, "id");
  auto text = optional_text_arg(options, "text");
  auto enabled = optional_bool_arg(options, "enabled");
  auto checked = optional_bool_arg(options, "checked");
  auto accelerator = accelerator_arg(options);
  auto icon = icon_arg(call, options);
  if (!id) return base::fail(id.error());
  if (!text) return base::fail(text.error());
  if (!enabled) return base::fail(enabled.error());
  if (!checked) return base::fail(checked.error());
  if (!accelerator) return base::fail(accelerator.error());
  if (!icon) return base::fail(icon.error());
  // An empty id on the node is make's sign to generate one, so an empty id from the page is an
  // error here and is not quietly replaced.
  if (*id && (*id)->empty()) return base::fail("\"id\" must not be empty");
  // The desktop's menus carry identifiers as C texts: "nav_rota\0x" would be chosen as "nav_rota".
  if (*id && (*id)->find('\0') != std::string::npos) return base::fail("\"id\" must not hold a NUL character");
  if (*id) node.id = **id;
  node.text = text->value_or("");
  node.enabled = enabled->value_or(true);
  node.checked = checked->value_or(false);
  node.accelerator = *accelerator;
  node.icon = *icon;
  if (node.kind == MenuNodeKind::predefined) {
    // Unlike the common options, `item` is required for this kind. predefined_named writes its
    // finding straight into node.predefined and returns false for a name it does not know.
    auto item = text_arg(options, "item");
    if (!item) return base::fail(item.error());
    if (!predefined_named(*item, node.predefined))
      return base::fail("\"" + *item + "\" is no predefined item of this platform");
  }
  // Without `items` the menu starts out empty. A null counts as given and is refused, since
  // node_list_arg accepts only a list.
  if (holds_children(node.kind) && options.contains("items")) {
    auto children = node_list_arg(call, options, "items");
    if (!children) return base::fail(children.error());
    // The same rule that add_items applies, so a tree built in one go obeys the same limits as one
    // built step by step.
    if (auto ok = may_hold(node, *children); !ok) return ok;
    node.children = std::move(children).value();
  }
  return {};
}

// A label from the page wins; otherwise the window that holds the calling web view is used. Either
// way the label goes through get_window, so a window that cannot be found is an error naming the
// label that was sought.
ArgResult<Window> window_arg(const CommandCall& call) {
  auto label = optional_text_arg(call.args, "window");
  if (!label) return base::fail(label.error());
  std::string wanted;
  if (*label) {
    wanted = **label;
  } else if (auto own = call.app.labels_of(call.webview)) {
    wanted = own->window;
  }
  auto window = call.app.get_window(wanted);
  if (!window) return base::fail("no window is labelled \"" + wanted + "\"");
  return *window;
}

// The commands that show a menu call this first and fail off the main thread. changed makes the
// same test but only skips its work, because there the stored menu has already been altered.
ArgResult<void> on_main_thread(const CommandCall& call) {
  if (!call.app.backend().is_main_thread()) return base::fail("menus are shown on the main thread only");
  return {};
}

}  // namespace

// The command table needs plain functions, while the commands are members that share the
// facility's state. Each member given as template argument yields its own function, which finds
// the facility through the app at every call and forwards to it. If the facility is not there, the
// page gets an error.
template <CommandResult (MenuFacility::*command)(const CommandCall&)>
CommandResult MenuFacility::on_menus(const CommandCall& call) {
  auto* menus = call.app.facility_as<MenuFacility>("menu");
  if (!menus) return base::fail(facility_not_available("menu"));
  return (menus->*command)(call);
}

// Both macOS entries share one function, which tells them apart by call.command. The argument
// names have to match the ones the members read.
const CommandEntry MenuFacility::kCommands[] = {
    {"append", {"rid", "items"}, on_menus<&MenuFacility::append>},
    {"create_default", {}, on_menus<&MenuFacility::create_default>},
    {"get", {"rid", "id"}, on_menus<&MenuFacility::get>},
    {"insert", {"rid", "items", "position"}, on_menus<&MenuFacility::insert>},
    {"is_checked", {"rid"}, on_menus<&MenuFacility::is_checked>},
    {"is_enabled", {"rid"}, on_menus<&MenuFacility::is_enabled>},
    {"items", {"rid"}, on_menus<&MenuFacility::items>},
    {"new", {"kind", "options"}, on_menus<&MenuFacility::make>},
    {"popup", {"rid", "window", "at"}, on_menus<&MenuFacility::popup>},
    {"prepend", {"rid", "items"}, on_menus<&MenuFacility::prepend>},
    {"remove", {"rid", "item"}, on_menus<&MenuFacility::remove>},
    {"remove_at", {"rid", "position"}, on_menus<&MenuFacility::remove_at>},
    {"set_accelerator", {"rid", "accelerator"}, on_menus<&MenuFacility::set_accelerator>},
    {"set_as_app_menu", {"rid"}, on_menus<&MenuFacility::set_as_app_menu>},
    {"set_as_help_menu_for_nsapp", {"rid"}, on_menus<&MenuFacility::macos_only>},
    {"set_as_window_menu", {"rid", "window"}, on_menus<&MenuFacility::set_as_window_menu>},
    {"set_as_windows_menu_for_nsapp", {"rid"}, on_menus<&MenuFacility::macos_only>},
    {"set_checked", {"rid", "checked"}, on_menus<&MenuFacility::set_checked>},
    {"set_enabled", {"rid", "enabled"}, on_menus<&MenuFacility::set_enabled>},
    {"set_icon", {"rid", "icon"}, on_menus<&MenuFacility::set_icon>},
    {"set_text", {"rid", "text"}, on_menus<&MenuFacility::set_text>},
    {"text", {"rid"}, on_menus<&MenuFacility::text>},
};

// The table is static, so the span outlives the call.
std::span<const CommandEntry> MenuFacility::commands() const { return kCommands; }

// Kind, options object and option names are all settled before a node exists or mutex_ is taken,
// so a malformed request costs no id and leaves nothing in the resource table.
CommandResult MenuFacility::make(const CommandCall& call) {
  auto kind_name = text_arg(call.args, "kind");
  if (!kind_name) return base::fail(kind_name.error());
  auto kind = menu_kind_named(*kind_name);
  if (!kind)
    return base::fail("\"" + *kind_name +
                      "\" is no kind of menu object (Menu, Submenu, MenuItem, CheckMenuItem, IconMenuItem, "
                      "PredefinedMenuItem)");
  // Static, so that the reference below has something lasting to bind to when the page sends no
  // options. The contains test has to come first, because the library's [] on a constant object
  // requires the key to exist.
  static const nlohmann::json no_options = nlohmann::json::object();
  const nlohmann::json& options = call.args.contains("options") ? call.args["options"] : no_options;
  if (!options.is_object()) return base::fail("\"options\" must be an object");
  const auto names = option_names(*kind);
  for (const auto& [key, value] : options.items()) {
    bool known = false;
    // {kind: "MenuItem", options: {checked: true}} fails here with: a MenuItem takes no option
    // "checked". Without this loop a misspelt option would be ignored in silence.
    for (std::string_view n : names) known = known || n == key;
    if (!known) return base::fail("a " + *kind_name + " takes no option \"" + key + "\"");
  }
  ResourceTable* table = resource_table(call.app);
  if (!table) return base::fail(facility_not_available("resources"));

  auto node = std::make_shared<MenuNode>();
  node->kind = *kind;
  // mutex_ guards the fields and children of all menu objects, next_id_, app_menu_ and
  // window_menus_. Here it is held until the node has its rid: the table hands the node out as
  // soon as add returns, and a command on another thread must not read it half made.
  std::lock_guard lock(mutex_);
  if (auto filled = fill(call, *node, options); !filled) return base::fail(filled.error());
  // The native menu's identifiers join words with "_"; with "-" these never match a route.
  if (node->id.empty()) node->id = "page-menu-" + std::to_string(next_id_++);
  // The number exists only once the table has the node, so rid is filled in afterwards. From here
  // on the table shares ownership with any menu that holds the node.
  node->rid = table->add(node);
  return ref_json(*node);
}

// Builds the tree directly, without fill or may_hold, so the code itself must keep their rules:
// submenus sit in the menu, and predefined entries sit in the submenus.
CommandResult MenuFacility::create_default(const CommandCall& call) {
  ResourceTable* table = resource_table(call.app);
  if (!table) return base::fail(facility_not_available("resources"));
  std::lock_guard lock(mutex_);
  // Does for one node what make does at its end: a generated id, then registration, then the rid.
  // Entries are registered as well as menus, so the MenuRefs that `items` returns for them work in
  // later commands. Needs mutex_ for next_id_.
  auto made = [&](MenuNodeKind kind, std::string text, std::optional<PredefinedKind> predefined) {
    auto node = std::make_shared<MenuNode>();
    node->kind = kind;
    node->text = std::move(text);
    node->predefined = predefined;
    node->id = "page-menu-" + std::to_string(next_id_++);
    node->rid = table->add(node);
    return node;
  };
  auto predefined = [&](std::optional<PredefinedKind> kind) { return made(MenuNodeKind::predefined, "", kind); };
  auto edit = made(MenuNodeKind::submenu, "&Edit", std::nullopt);
  // A braced list is evaluated from left to right, so ids follow the order on show. If next_id_
  // starts at 1, Edit is page-menu-1, its seven entries are 2 to 8, View is 9, fullscreen 10 and
  // the menu 11. The entry without a predefined kind has an empty text.
  edit->children = {
      predefined(PredefinedKind::undo),      predefined(PredefinedKind::redo), predefined(std::nullopt),
      predefined(PredefinedKind::cut),       predefined(PredefinedKind::copy), predefined(PredefinedKind::paste),
      predefined(PredefinedKind::select_all)};
  auto view = made(MenuNodeKind::submenu, "&View", std::nullopt);
  view->children = {predefined(PredefinedKind::fullscreen)};
  auto menu = made(MenuNodeKind::menu, "", std::nullopt);
  menu->children = {edit, view};
  // Only the outer menu is returned; the page reaches the submenus and their entries through
  // `items` or `get`.
  return ref_json(*menu);
}

// Shared body of append, prepend and insert. No `at` means the end and 0 means the front. Ids are
// resolved before the lock is taken, but whatever depends on the tree, such as may_hold and the
// position, is checked under it.
CommandResult MenuFacility::add_items(const CommandCall& call, std::optional<std::uint32_t> at) {
  auto parent = node_arg(call, call.args, "rid");
  if (!parent) return base::fail(parent.error());
  auto children = node_list_arg(call, call.args, "items");
  if (!children) return base::fail(children.error());
  std::unique_lock lock(mutex_);
  MenuNode& menu = **parent;
  if (auto ok = may_hold(menu, *children); !ok) return base::fail(ok.error());
  // The end is read under the lock, so two appends from different threads land one after the
  // other. In a menu of 3 items, position 3 is allowed and appends, while 4 is an error.
  const size_t position = at ? *at : menu.children.size();
  if (position > menu.children.size())
    return base::fail("position " + std::to_string(position) + " is past the end (" +
                      std::to_string(menu.children.size()) + " items)");
  // The new items stay together and in order: inserting [X, Y] at 1 into [A, B] gives [A, X, Y,
  // B].
  menu.children.insert(menu.children.begin() + static_cast<std::ptrdiff_t>(position), children->begin(),
                       children->end());
  // changed takes mutex_ itself, so the lock is let go first.
  lock.unlock();
  auto shown = changed(call, menu);
  if (!shown) {
    // A menu on show that the change would take past its bounds stays as it was.
    lock.lock();
    const auto first = menu.children.begin() + static_cast<std::ptrdiff_t>(position);
    menu.children.erase(first, first + static_cast<std::ptrdiff_t>(children->size()));
  }
  return shown;
}

CommandResult MenuFacility::append(const CommandCall& call) { return add_items(call, std::nullopt); }
CommandResult MenuFacility::prepend(const CommandCall& call) { return add_items(call, 0); }

// Only the form of the number is checked here. Whether it lies within the menu is for add_items to
// decide under the lock, as another command may change the length until then.
CommandResult MenuFacility::insert(const CommandCall& call) {
  auto position = index_arg(call.args, "position");
  if (!position) return base::fail(position.error());
  return add_items(call, *position);
}

CommandResult MenuFacility::remove(const CommandCall& call) {
  auto parent = node_arg(call, call.args, "rid");
  if (!parent) return base::fail(parent.error());
  auto item = node_arg(call, call.args, "item");
  if (!item) return base::fail(item.error());
  std::unique_lock lock(mutex_);
  auto& children = (*parent)->children;
  // Compares pointers, not ids, and looks only at direct children, so an item deeper in a submenu
  // is not found. If the same object was added twice, the first one goes and the other stays.
  auto it = std::find(children.begin(), children.end(), *item);
  if (it == children.end()) return base::fail("\"" + (*item)->id + "\" is not in \"" + (*parent)->id + "\"");
  // Only the parent's hold on the item ends. Nothing here takes it out of the resource table, so
  // its rid can be used to add it elsewhere.
  children.erase(it);
  lock.unlock();
  return changed(call, **parent);
}

CommandResult MenuFacility::remove_at(const CommandCall& call) {
  auto parent = node_arg(call, call.args, "rid");
  if (!parent) return base::fail(parent.error());
  auto position = index_arg(call.args, "position");
  if (!position) return base::fail(position.error());
  std::unique_lock lock(mutex_);
  auto& children = (*parent)->children;
  // Past the end is an ordinary answer here, unlike in add_items: with [A, B, C], position 1 takes
  // out B, while 3 returns null and changes nothing. The test also covers an empty menu and an
  // object that cannot hold items.
  if (*position >= children.size()) return nlohmann::json(nullptr);
  // Copied before the erase, which drops the list's own pointer; the reply still needs the node.
  NodePtr removed = children[*position];
  children.erase(children.begin() + *position);
  lock.unlock();
  auto shown = changed(call, **parent);
  if (!shown) return shown;
  return ref_json(*removed);
}

CommandResult MenuFacility::items(const CommandCall& call) {
  auto menu = node_arg(call, call.args, "rid");
  if (!menu) return base::fail(menu.error());
  std::lock_guard lock(mutex_);
  // Tells an object that can never hold items from a menu that happens to be empty, which answers
  // with an empty list.
  if (!holds_children((*menu)->kind))
    return base::fail("a " + std::string(menu_kind_name((*menu)->kind)) + " holds no items");
  nlohmann::json list = nlohmann::json::array();
  for (const NodePtr& child : (*menu)->children) list.push_back(ref_json(*child));
  return list;
}

CommandResult MenuFacility::get(const CommandCall& call) {
  auto menu = node_arg(call, call.args, "rid");
  if (!menu) return base::fail(menu.error());
  auto id = text_arg(call.args, "id");
  if (!id) return base::fail(id.error());
  std::lock_guard lock(mutex_);
  // Submenus are not searched, and if two children share an id the first one wins. An object that
  // holds no items has no children, so it answers null and not an error.
  for (const NodePtr& child : (*menu)->children)
    if (child->id == *id) return ref_json(*child);
  return nlohmann::json(nullptr);
}

CommandResult MenuFacility::popup(const CommandCall& call) {
  if (auto main = on_main_thread(call); !main) return base::fail(main.error());
  auto menu = node_arg(call, call.args, "rid");
  if (!menu) return base::fail(menu.error());
  auto window = window_arg(call);
  if (!window) return base::fail(window.error());
  std::optional<std::pair<double, double>> at;
  // `at` left as null or left out keeps the optional empty, which means the pointer's position.
  // Once an object is given, both x and y are needed.
  if (call.args.contains("at") && !call.args["at"].is_null()) {
    const nlohmann::json& point = call.args["at"];
    if (!point.is_object()) return base::fail("\"at\" must be {x, y}");
    auto x = number_arg(point, "x");
    if (!x) return base::fail(x.error());
    auto y = number_arg(point, "y");
    if (!y) return base::fail(y.error());
    at = std::pair{*x, *y};
  }
  MenuToolkit toolkit = call.app.menus();
  std::unique_lock lock(mutex_);
  // The native menu is built from the tree under the lock, and the lock is released before the
  // menu is shown, so other menu commands need not wait for popup_menu. Nothing remembers this
  // menu, so changed does not update it while it is open.
  auto native = to_context_menu(toolkit, **menu);
  lock.unlock();
  if (!native) return base::fail(native.error());
  return done(call.app.backend().popup_menu(window->id(), **native, at));
}

CommandResult MenuFacility::set_as_app_menu(const CommandCall& call) {
  if (auto main = on_main_thread(call); !main) return base::fail(main.error());
  auto menu = node_arg(call, call.args, "rid");
  if (!menu) return base::fail(menu.error());
  MenuToolkit toolkit = call.app.menus();
  // Held across building, setting and recording, so no other command can alter the tree or
  // app_menu_ between the bar being built and being recorded.
  std::unique_lock lock(mutex_);
  auto bar = to_menu_bar(toolkit, **menu);
  if (!bar) return base::fail(bar.error());
  if (auto set = call.app.set_app_menu(*bar); !set) return base::fail(set.error());
  // Recorded only after the desktop took the bar, so a failure leaves the earlier menu on record.
  // changed needs this pointer to rebuild the bar, and it keeps the menu alive even if the page
  // gives up its rid. The first call finds no earlier menu and answers null.
  NodePtr previous = std::exchange(app_menu_, *menu);
  return previous ? ref_json(*previous) : nlohmann::json(nullptr);
}

CommandResult MenuFacility::set_as_window_menu(const CommandCall& call) {
  if (auto main = on_main_thread(call); !main) return base::fail(main.error());
  auto menu = node_arg(call, call.args, "rid");
  if (!menu) return base::fail(menu.error());
  auto window = window_arg(call);
  if (!window) return base::fail(window.error());
  MenuToolkit toolkit = call.app.menus();
  std::unique_lock lock(mutex_);
  auto bar = to_menu_bar(toolkit, **menu);
  if (!bar) return base::fail(bar.error());
  if (auto set = call.app.backend().set_window_menu(window->id(), **bar); !set) return base::fail(set.error());
  // [] adds a null entry for a window seen for the first time, and the exchange fills it at once,
  // which gives the null reply. Doing this after the earlier steps have succeeded matters: changed
  // follows every pointer in window_menus_ without testing it, so no null may stay behind.
  NodePtr previous = std::exchange(window_menus_[window->id()], *menu);
  return previous ? ref_json(*previous) : nlohmann::json(nullptr);
}

// Brings the bars on show into line after a node was altered, and supplies the null reply of most
// commands that alter one. It does not patch single native items but rebuilds each bar that
// contains the node. Callers must have released mutex_, which is taken here.
CommandResult MenuFacility::changed(const CommandCall& call, const MenuNode& node) {
  // Off the main thread the menu on show catches up with the next change made there.
  if (!call.app.backend().is_main_thread()) return nlohmann::json(nullptr);
  MenuToolkit toolkit = call.app.menus();
  std::lock_guard lock(mutex_);
  // app_menu_ is null until a page sets one. The containment test spares a rebuild for objects
  // that are not part of the bar, such as an item not yet added anywhere.
  if (app_menu_ && menu_contains(*app_menu_, node)) {
    auto bar = to_menu_bar(toolkit, *app_menu_);
    if (!bar) return base::fail(bar.error());
    if (auto set = call.app.set_app_menu(*bar); !set) return base::fail(set.error());
  }
  // Goes through all windows without stopping at the first match, because children are shared: one
  // submenu may sit in the menus of several windows, and each of those bars needs rebuilding.
  for (const auto& [window, menu] : window_menus_) {
    if (!menu_contains(*menu, node)) continue;
    auto bar = to_menu_bar(toolkit, *menu);
    if (!bar) return base::fail(bar.error());
    // A window that has closed shows nothing any more; the others still get theirs.
    base::ignore(call.app.backend().set_window_menu(window, **bar));
  }
  return nlohmann::json(nullptr);
}

CommandResult MenuFacility::text(const CommandCall& call) {
  auto node = node_arg(call, call.args, "rid");
  if (!node) return base::fail(node.error());
  std::lock_guard lock(mutex_);
  const MenuNode& n = **node;
  if (n.kind == MenuNodeKind::menu) return base::fail("a Menu has no text");
  // A predefined entry takes its text from its kind, with the marks removed; one without a kind
  // answers with an empty text. Other objects answer with their text as stored, so the Edit
  // submenu from create_default gives "&Edit", mark included.
  if (n.kind == MenuNodeKind::predefined)
    return nlohmann::json(n.predefined ? menu_text_without_marks(predefined_text(*n.predefined)) : "");
  return nlohmann::json(n.text);
}

CommandResult MenuFacility::set_text(const CommandCall& call) {
  auto node = node_arg(call, call.args, "rid");
  if (!node) return base::fail(node.error());
  auto text = text_arg(call.args, "text");
  if (!text) return base::fail(text.error());
  {
    // The block ends the lock before changed takes it again. set_enabled and set_accelerator have
    // the same shape for the same reason.
    std::lock_guard lock(mutex_);
    if ((*node)->kind == MenuNodeKind::menu || (*node)->kind == MenuNodeKind::predefined)
      return base::fail("a " + std::string(menu_kind_name((*node)->kind)) + "'s text cannot be changed");
    (*node)->text = *text;
  }
  return changed(call, **node);
}

CommandResult MenuFacility::is_enabled(const CommandCall& call) {
  auto node = node_arg(call, call.args, "rid");
  if (!node) return base::fail(node.error());
  std::lock_guard lock(mutex_);
  // Answers for every kind. A Menu or PredefinedMenuItem made by `new` gives true, as neither
  // takes the option and fill then uses true.
  return nlohmann::json((*node)->enabled);
}

CommandResult MenuFacility::set_enabled(const CommandCall& call) {
  auto node = node_arg(call, call.args, "rid");
  if (!node) return base::fail(node.error());
  auto enabled = bool_arg(call.args, "enabled");
  if (!enabled) return base::fail(enabled.error());
  {
    std::lock_guard lock(mutex_);
    // The refused kinds are the ones for which option_names has no "enabled"; a submenu can be
    // disabled as a whole.
    if ((*node)->kind == MenuNodeKind::menu || (*node)->kind == MenuNodeKind::predefined)
      return base::fail("a " + std::string(menu_kind_name((*node)->kind)) + " is always enabled");
    (*node)->enabled = *enabled;
  }
  return changed(call, **node);
}

CommandResult MenuFacility::set_accelerator(const CommandCall& call) {
  auto node = node_arg(call, call.args, "rid");
  if (!node) return base::fail(node.error());
  // accelerator_arg treats a left-out argument like null, which here would remove the accelerator.
  // Testing first means that only an explicit null does so.
  if (!call.args.contains("accelerator")) return base::fail("\"accelerator\" must be a text or null");
  auto accelerator = accelerator_arg(call.args);
  if (!accelerator) return base::fail(accelerator.error());
  {
    std::lock_guard lock(mutex_);
    const MenuNodeKind kind = (*node)->kind;
    // The three kinds whose options include "accelerator" in option_names; the two lists should
    // stay in step.
    if (kind != MenuNodeKind::item && kind != MenuNodeKind::check && kind != MenuNodeKind::icon)
      return base::fail("a " + std::string(menu_kind_name(kind)) + " has no accelerator of its own");
    (*node)->accelerator = *accelerator;
  }
  return changed(call, **node);
}

CommandResult MenuFacility::is_checked(const CommandCall& call) {
  auto node = node_arg(call, call.args, "rid");
  if (!node) return base::fail(node.error());
  std::lock_guard lock(mutex_);
  if ((*node)->kind != MenuNodeKind::check) return not_a_check_item();
  return nlohmann::json((*node)->checked);
}

CommandResult MenuFacility::set_checked(const CommandCall& call) {
  auto node = node_arg(call, call.args, "rid");
  if (!node) return base::fail(node.error());
  auto checked = bool_arg(call.args, "checked");
  if (!checked) return base::fail(checked.error());
  // Held to the end of the method, which is possible because changed is not called here.
  std::lock_guard lock(mutex_);
  if ((*node)->kind != MenuNodeKind::check) return not_a_check_item();
  // The native items carry no check mark, so nothing on show changes.
  (*node)->checked = *checked;
  return nlohmann::json(nullptr);
}

CommandResult MenuFacility::set_icon(const CommandCall& call) {
  auto node = node_arg(call, call.args, "rid");
  if (!node) return base::fail(node.error());
  // As in set_accelerator, a forgotten argument must not clear what is there; null has to be sent.
  if (!call.args.contains("icon")) return base::fail("\"icon\" must be an image's id or null");
  auto icon = icon_arg(call, call.args);
  if (!icon) return base::fail(icon.error());
  // The image was looked up before the lock. The node then shares ownership of it, so the icon
  // remains even if the page later releases the image's own id.
  std::lock_guard lock(mutex_);
  if ((*node)->kind != MenuNodeKind::icon) return base::fail("only an IconMenuItem has an icon");
  // The native items show no icon, so nothing on show changes.
  (*node)->icon = *icon;
  return nlohmann::json(nullptr);
}

// Serves both macOS commands, with the name in the message taken from the call. `rid` is not
// looked at, so the reply is the same whether or not it names a menu.
CommandResult MenuFacility::macos_only(const CommandCall& call) {
  return base::fail("\"" + std::string(call.command) + "\" sets a menu that only macOS has; this desktop has none");
}

}  // namespace shell
