#include "shell/gtk/gtk_portal.h"

#include <gio/gio.h>

#include <cstdio>

#include "shell/gtk/gtk_error.h"

namespace shell::gtk {
namespace {

constexpr char portal[] = "org.freedesktop.portal.Desktop";
// No service file provides it, so the bus refuses a start of it without waiting.
constexpr char unprovided[] = "org.freedesktop.portal.Desktop.NotStartedByThisProgram";

bool is_start_of_portal(GDBusMessage* message) {
  if (g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return false;
  if (g_strcmp0(g_dbus_message_get_destination(message), "org.freedesktop.DBus") != 0) return false;
  if (g_strcmp0(g_dbus_message_get_member(message), "StartServiceByName") != 0) return false;
  GVariant* body = g_dbus_message_get_body(message);
  if (!body || !g_variant_is_of_type(body, G_VARIANT_TYPE("(su)"))) return false;
  const char* name = nullptr;
  g_variant_get_child(body, 0, "&s", &name);
  return g_strcmp0(name, portal) == 0;
}

// Runs on GDBus's worker thread for every message of the session connection.
GDBusMessage* refuse_portal_starts(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer) {
  if (incoming || !is_start_of_portal(message)) return message;
  // The filter owns the message it is given, and hands on the one it returns.
  g_autoptr(GDBusMessage) given = message;
  GDBusMessage* copy = g_dbus_message_copy(given, nullptr);
  if (!copy) return g_steal_pointer(&given);
  g_dbus_message_set_body(copy, g_variant_new("(su)", unprovided, 0u));
  return copy;
}

bool timed_out(const GError* err) {
  if (g_error_matches(err, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) return true;
  g_autofree gchar* remote = g_dbus_error_get_remote_error(err);
  return g_strcmp0(remote, "org.freedesktop.DBus.Error.TimedOut") == 0 ||
         g_strcmp0(remote, "org.freedesktop.DBus.Error.NoReply") == 0;
}

}  // namespace

void start_portal_or_go_without(int limit_ms) {
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return;
  g_autoptr(GError) err = nullptr;
  // Answered at once when the portal runs already or when no portal is installed.
  g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "StartServiceByName",
      g_variant_new("(su)", portal, 0u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, limit_ms, nullptr, &err);
  if (reply || !timed_out(err)) return;
  std::fprintf(stderr, "the desktop portal did not start within %d ms (%s); going on without it\n", limit_ms,
               error_text(err).c_str());
  // The filter stays for the life of the process, and so does the connection it is on.
  g_dbus_connection_add_filter(bus, &refuse_portal_starts, nullptr, nullptr);
  g_steal_pointer(&bus);
}

}  // namespace shell::gtk
