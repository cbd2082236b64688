// The desktop around the program: the default handler of URLs and this program as the
// user's handler of its own scheme.
#include <gio/gdesktopappinfo.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <cerrno>

#include "shell/desktop_entry.h"
#include "shell/gtk/gtk_backend.h"
#include "shell/gtk/gtk_error.h"

namespace shell::gtk {

Result<void> GtkBackend::open_url(const std::string& url) {
  g_autoptr(GError) err = nullptr;
  g_autoptr(GAppLaunchContext) context = g_app_launch_context_new();
  for (const std::string& name : kept_from_launched_programs_) g_app_launch_context_unsetenv(context, name.c_str());
  if (!g_app_info_launch_default_for_uri(url.c_str(), context, &err))
    return error("cannot open \"" + url + "\": " + error_text(err));
  return {};
}

Result<void> GtkBackend::send_notification(const std::string& title, const std::string& body) {
  g_autoptr(GError) err = nullptr;
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &err);
  if (!bus) return error("no session bus for notifications: " + error_text(err));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(config_.application_id.c_str()));
  // The freedesktop notification service: every desktop's, with or without an installed entry.
  g_dbus_connection_call(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                         "org.freedesktop.Notifications", "Notify",
                         g_variant_new("(susssasa{sv}i)", config_.product_name.c_str(), 0u,
                                       config_.application_id.c_str(), title.c_str(), body.c_str(), nullptr, &hints, -1),
                         G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
  return {};
}

Result<void> GtkBackend::reveal_in_file_manager(const std::string& path) {
  g_autoptr(GError) err = nullptr;
  g_autofree gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &err);
  if (!uri) return error("cannot show \"" + path + "\": " + error_text(err));
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &err);
  if (!bus) return error("no session bus for the file manager: " + error_text(err));
  const gchar* uris[] = {uri, nullptr};
  // Not waited for: a file manager that the bus has to start may take seconds, and the main
  // thread answers pages meanwhile.
  g_dbus_connection_call(bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                         "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
  return {};
}

namespace {

// A path that no Exec value can name is reached through a link whose own path can be
// named; the link is made anew at every start, so it follows the program when it moves.
Result<std::string> exec_path_for(const std::string& program, const ShellNames& names) {
  if (exec_can_name(program)) return program;
  g_autofree gchar* folder = g_build_filename(g_get_user_data_dir(), names.data_folder.c_str(), nullptr);
  g_autofree gchar* link = g_build_filename(folder, names.program_file.c_str(), nullptr);
  const std::string temporary = std::string(link) + ".new";
  std::string out = link;
  const bool made = g_mkdir_with_parents(folder, 0700) == 0;
  if (!exec_can_name(out)) return error("no desktop entry can name \"" + out + "\"");
  g_unlink(temporary.c_str());
  if (!made || symlink(program.c_str(), temporary.c_str()) != 0 || g_rename(temporary.c_str(), out.c_str()) != 0)
    return error("cannot make the link " + out + ": " + g_strerror(errno));
  return out;
}

}  // namespace

Result<void> GtkBackend::register_url_scheme(const std::string& scheme, const std::string& identifier) {
  g_autofree gchar* read = g_file_read_link("/proc/self/exe", nullptr);
  if (!read) return error("the program's own path is unknown");
  const std::string program = read;
  auto exec_path = exec_path_for(program, config_.names);
  if (!exec_path) return base::fail(exec_path.error());
  const std::string entry = scheme_handler_entry(exec_path.value(), scheme, identifier, config_.product_name);

  g_autofree gchar* folder = g_build_filename(g_get_user_data_dir(), "applications", nullptr);
  const std::string file_name = scheme_handler_file_name(identifier);
  g_autofree gchar* path = g_build_filename(folder, file_name.c_str(), nullptr);
  g_autoptr(GError) err = nullptr;
  bool written = g_mkdir_with_parents(folder, 0700) == 0 && g_file_set_contents(path, entry.c_str(), -1, &err);
  if (!written) return error("cannot write the desktop entry: " + error_text(err));
  g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_filename(path);
  if (!info) return error("the desktop entry cannot be read back");
  const std::string type = "x-scheme-handler/" + scheme;
  if (!g_app_info_set_as_default_for_type(G_APP_INFO(info), type.c_str(), &err))
    return error("cannot make the program the handler of " + type + ": " + error_text(err));
  return {};
}

}  // namespace shell::gtk
