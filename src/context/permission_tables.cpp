/*
 * Turns compiled-in lists of command names into the permission catalogue.
 * build_permission_catalogue goes through facility_tables row by row; permissions_of makes one
 * allow and one deny permission for each command of the row, and the row's default members become
 * the facility's default set. Commands are spelled with underscores and permission ids with
 * hyphens, and kebab_case is the link between the two. The default lists are typed by hand as
 * finished ids, so a renamed command must be renamed in both lists.
 */
#include "context/permission_tables.h"

#include <span>
#include <string>

namespace ordano {
namespace {

using Names = std::span<const std::string_view>;

// One facility: its command names (each gives an "allow-" and a "deny-" permission) and the
// members of its default set in their stored order.
struct FacilityTable {
  // Becomes the entry's key in the catalogue. permissions_of also compares it with "opener", so
  // renaming that row would lose the opener's extra permission.
  std::string_view name;
  // In underscore spelling, which the permissions keep as the command they cover. Empty for
  // "core", which then gets a default set but no permissions. The span owns nothing and relies on
  // the static arrays below.
  Names commands;
  // Copied as written, without a lookup: either hyphenated ids of this facility or, for "core",
  // names such as "core:path:default" that stand for another row's default set.
  Names default_members;
};

// The tables read best packed, as a list of names; the formatter would give each name a line.
// clang-format off
constexpr std::string_view core_default[] = {
    "core:path:default",    "core:event:default",     "core:window:default",
    "core:webview:default", "core:app:default",       "core:image:default",
    "core:resources:default", "core:menu:default",    "core:tray:default"};

// One name is taken from shell_version_command, while its default below is the literal
// "allow-shell-version"; if the constant changes, that literal has to follow.
constexpr std::string_view app_commands[] = {
    "app_hide", "app_show", "bundle_type", "default_window_icon", "exit", "fetch_data_store_identifiers",
    "fetch_profile_identifiers", "identifier", "name", "register_listener", "remove_data_store",
    "remove_listener", "remove_profile", "set_app_theme", "set_dock_visibility", shell_version_command,
    "supports_multiple_windows", "version"};
// Leaving a command out, as with exit or remove_data_store, only keeps it out of the default set:
// it still gets its permissions, and a capability can grant them by id.
constexpr std::string_view app_default[] = {
    "allow-version", "allow-name", "allow-shell-version", "allow-identifier", "allow-bundle-type",
    "allow-register-listener", "allow-remove-listener", "allow-supports-multiple-windows"};

constexpr std::string_view event_commands[] = {"emit", "emit_to", "listen", "unlisten"};
constexpr std::string_view event_default[] = {"allow-listen", "allow-unlisten", "allow-emit", "allow-emit-to"};

constexpr std::string_view image_commands[] = {"from_bytes", "from_path", "new", "rgba", "size"};
constexpr std::string_view image_default[] = {"allow-new", "allow-from-bytes", "allow-from-path", "allow-rgba",
                                              "allow-size"};

constexpr std::string_view menu_commands[] = {
    "append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
    "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
    "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon", "set_text",
    "text"};
constexpr std::string_view menu_default[] = {
    "allow-new", "allow-append", "allow-prepend", "allow-insert", "allow-remove", "allow-remove-at",
    "allow-items", "allow-get", "allow-popup", "allow-create-default", "allow-set-as-app-menu",
    "allow-set-as-window-menu", "allow-text", "allow-set-text", "allow-is-enabled", "allow-set-enabled",
    "allow-set-accelerator", "allow-set-as-windows-menu-for-nsapp", "allow-set-as-help-menu-for-nsapp",
    "allow-is-checked", "allow-set-checked", "allow-set-icon"};

constexpr std::string_view path_commands[] = {"basename", "dirname", "extname", "is_absolute", "join",
                                              "normalize", "resolve", "resolve_directory", "resolve_external_bin"};
// Holds an id for each path command. The order differs from the command list and is carried into
// the catalogue unchanged, so sorting this list would change the result.
constexpr std::string_view path_default[] = {
    "allow-resolve-directory", "allow-resolve-external-bin", "allow-resolve", "allow-normalize", "allow-join",
    "allow-dirname", "allow-extname", "allow-basename", "allow-is-absolute"};

constexpr std::string_view resources_commands[] = {"close"};
constexpr std::string_view resources_default[] = {"allow-close"};

constexpr std::string_view tray_commands[] = {
    "get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_templated",
    "set_icon_with_as_template", "set_menu", "set_native_icon", "set_show_menu_on_left_click",
    "set_show_menu_on_right_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible", "show_menu"};
constexpr std::string_view tray_default[] = {
    "allow-new", "allow-get-by-id", "allow-remove-by-id", "allow-set-icon", "allow-set-menu",
    "allow-set-tooltip", "allow-set-title", "allow-set-visible", "allow-set-temp-dir-path",
    "allow-set-icon-templated", "allow-set-native-icon", "allow-set-show-menu-on-left-click",
    "allow-set-show-menu-on-right-click", "allow-show-menu", "allow-set-icon-as-template",
    "allow-set-icon-with-as-template"};

constexpr std::string_view webview_commands[] = {
    "clear_all_browsing_data", "create_webview", "create_webview_window", "get_all_webviews",
    "internal_toggle_devtools", "print", "reparent", "set_webview_auto_resize", "set_webview_background_color",
    "set_webview_focus", "set_webview_position", "set_webview_size", "set_webview_zoom", "webview_close",
    "webview_hide", "webview_position", "webview_show", "webview_size"};
// Commands such as create_webview and webview_close are left out, so a capability that grants just
// the default set does not cover them.
constexpr std::string_view webview_default[] = {"allow-get-all-webviews", "allow-webview-position",
                                                "allow-webview-size", "allow-internal-toggle-devtools"};

constexpr std::string_view window_commands[] = {
    "activity_name", "available_monitors", "center", "close", "create", "current_monitor", "cursor_position",
    "destroy", "get_all_windows", "hide", "inner_position", "inner_size", "internal_toggle_maximize",
    "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused", "is_fullscreen",
    "is_maximizable", "is_maximized", "is_minimizable", "is_minimized", "is_resizable", "is_visible", "maximize",
    "minimize", "monitor_from_point", "outer_position", "outer_size", "primary_monitor",
    "request_user_attention", "scale_factor", "scene_identifier", "set_always_on_bottom", "set_always_on_top",
    "set_background_color", "set_badge_count", "set_badge_label", "set_closable", "set_content_protected",
    "set_cursor_grab", "set_cursor_icon", "set_cursor_position", "set_cursor_visible", "set_decorations",
    "set_effects", "set_enabled", "set_focus", "set_focusable", "set_fullscreen", "set_fullscreen_on_monitor",
    "set_icon", "set_ignore_cursor_events", "set_max_size", "set_maximizable", "set_min_size", "set_minimizable",
    "set_overlay_icon", "set_position", "set_progress_bar", "set_resizable", "set_shadow",
    "set_simple_fullscreen", "set_size", "set_size_constraints", "set_skip_taskbar", "set_theme", "set_title",
    "set_title_bar_style", "set_visible_on_all_workspaces", "show", "start_dragging", "start_resize_dragging",
    "theme", "title", "toggle_maximize", "unmaximize", "unminimize"};
// Commands such as close, set_size and maximize are absent, but internal_toggle_maximize is
// included; a new window command stays outside the default until its id is added here.
constexpr std::string_view window_default[] = {
    "allow-get-all-windows", "allow-scale-factor", "allow-inner-position", "allow-outer-position",
    "allow-inner-size", "allow-outer-size", "allow-is-fullscreen", "allow-is-minimized", "allow-is-maximized",
    "allow-is-focused", "allow-is-decorated", "allow-is-resizable", "allow-is-maximizable",
    "allow-is-minimizable", "allow-is-closable", "allow-is-visible", "allow-is-enabled", "allow-title",
    "allow-current-monitor", "allow-primary-monitor", "allow-monitor-from-point", "allow-available-monitors",
    "allow-cursor-position", "allow-theme", "allow-is-always-on-top", "allow-activity-name",
    "allow-scene-identifier", "allow-internal-toggle-maximize"};

constexpr std::string_view deep_link_commands[] = {"get_current", "is_registered", "register", "unregister"};
// Covers get_current alone; is_registered, register and unregister need a grant of their own.
constexpr std::string_view deep_link_default[] = {"allow-get-current"};

constexpr std::string_view notification_commands[] = {
    "batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active", "get_pending",
    "is_permission_granted", "list_channels", "notify", "permission_state", "register_action_types",
    "register_listener", "remove_active", "remove_listener", "request_permission", "show"};
constexpr std::string_view notification_default[] = {
    "allow-is-permission-granted", "allow-request-permission", "allow-notify", "allow-register-action-types",
    "allow-register-listener", "allow-remove-listener", "allow-cancel", "allow-get-pending",
    "allow-remove-active", "allow-get-active", "allow-check-permissions", "allow-show", "allow-batch",
    "allow-list-channels", "allow-delete-channel", "allow-create-channel", "allow-permission-state"};

constexpr std::string_view opener_commands[] = {"open_path", "open_url", "reveal_item_in_dir"};
// "allow-default-urls" matches no command: its permission comes from default_urls_permission.
// open_path is not in the set, so it has to be granted separately.
constexpr std::string_view opener_default[] = {"allow-open-url", "allow-reveal-item-in-dir",
                                               "allow-default-urls"};
// clang-format on

// In key order, as the catalogue is filled.
const FacilityTable facility_tables[] = {
    {"core", {}, core_default},
    {"core:app", app_commands, app_default},
    {"core:event", event_commands, event_default},
    {"core:image", image_commands, image_default},
    {"core:menu", menu_commands, menu_default},
    {"core:path", path_commands, path_default},
    {"core:resources", resources_commands, resources_default},
    {"core:tray", tray_commands, tray_default},
    {"core:webview", webview_commands, webview_default},
    {"core:window", window_commands, window_default},
    {"deep-link", deep_link_commands, deep_link_default},
    {"notification", notification_commands, notification_default},
    {"opener", opener_commands, opener_default},
};

// The opener's permission without a command: the kinds of URL that pages may have opened.
shell::Permission default_urls_permission() {
  // Only the id and the allowed scope are filled. With both command lists empty, this permission
  // lets no command run by itself; it supplies URL patterns to go with "allow-open-url", which
  // stands beside it in the default set.
  shell::Permission permission;
  permission.id = "allow-default-urls";
  // The JSON library reads a list of pairs that each begin with a string as an object, so the
  // first value is {"url": "mailto:*"}. Dropping one pair of braces would change that form, and
  // the opener's scope test accepts objects only.
  permission.allowed_scope = std::vector<nlohmann::json>{
      {{"url", "mailto:*"}}, {{"url", "tel:*"}}, {{"url", "http://*"}}, {{"url", "https://*"}}};
  return permission;
}

// Replaces underscores and leaves the rest alone: "set_icon_as_template" gives
// "set-icon-as-template", and "emit" stays "emit".
std::string kebab_case(std::string_view command) {
  std::string text(command);
  for (char& c : text) {
    if (c == '_') c = '-';
  }
  return text;
}

std::map<std::string, shell::Permission> permissions_of(const FacilityTable& table) {
  std::map<std::string, shell::Permission> permissions;
  // The one facility with a permission that no command yields. It goes in first, and emplace keeps
  // an existing key, so a later opener command called "default_urls" would lose its own
  // "allow-default-urls" to this one.
  if (table.name == "opener") {
    shell::Permission urls = default_urls_permission();
    // std::move is only a cast here. The map's pair copies the key before it moves the permission,
    // because first is built ahead of second, so the id is still intact when it is read. The two
    // emplace calls in the loop rely on the same order.
    permissions.emplace(urls.id, std::move(urls));
  }
  // For "get_current" this adds "allow-get-current" with allowed_commands {"get_current"} and
  // "deny-get-current" with denied_commands {"get_current"}. Just the id is hyphenated; the
  // command keeps its own spelling, since it has to equal the name that is called.
  for (std::string_view command : table.commands) {
    shell::Permission allow;
    allow.id = "allow-" + kebab_case(command);
    allow.allowed_commands = {std::string(command)};
    permissions.emplace(allow.id, std::move(allow));

    shell::Permission deny;
    deny.id = "deny-" + kebab_case(command);
    deny.denied_commands = {std::string(command)};
    permissions.emplace(deny.id, std::move(deny));
  }
  // Sorted by id, whatever the order of the table. The opener's three commands and its URL
  // permission give 2 * 3 + 1 = 7 entries; "core" gives an empty map.
  return permissions;
}

}  // namespace

// The names are copied into strings, so the returned catalogue owns its text and does not point
// into the tables. Rows may stand in any order, since the map sorts them, but their names must be
// unique: emplace would drop a second row with the same name.
shell::PermissionCatalogue build_permission_catalogue() {
  shell::PermissionCatalogue catalogue;
  for (const FacilityTable& table : facility_tables) {
    shell::FacilityEntry entry;
    entry.permissions = permissions_of(table);
    // The set's id is "default" in every facility and its description is empty. Members stay in a
    // vector because their stored order counts, unlike that of the permissions.
    entry.default_set = shell::PermissionSet{
        "default", "", std::vector<std::string>(table.default_members.begin(), table.default_members.end())};
    catalogue.emplace(std::string(table.name), std::move(entry));
  }
  return catalogue;
}

}  // namespace ordano
