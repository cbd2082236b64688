/*
 * Lets one copy of the program per session run and passes later launches to it over D-Bus. A claim
 * first exports an object with a HandOver method, then requests the bus name: the copy that gets
 * the name stays primary and keeps the guard, while another sends its arguments and working
 * directory to the owner and ends up without one. Incoming calls are dispatched by the main
 * context that was current at the claim, so the primary copy answers only while that context is
 * being run.
 */
#include "shell/gtk/gtk_single_instance.h"

#include <vector>

#include "shell/gtk/gtk_error.h"

namespace shell::gtk {
namespace {

constexpr char object_path[] = "/app/ordano/desktop/SingleInstance";
constexpr char interface_name[] = "app.ordano.desktop.SingleInstance";
// The interface name here has to equal interface_name, and the argument types have to match what
// launch_variant builds. GDBus checks incoming calls against this description, so launch_of can
// read the parameters without testing their types.
constexpr char introspection[] =
    "<node><interface name='app.ordano.desktop.SingleInstance'>"
    "<method name='HandOver'>"
    "<arg type='aay' name='arguments' direction='in'/>"
    "<arg type='ay' name='working_directory' direction='in'/>"
    "<arg type='a{sv}' name='platform_data' direction='in'/>"
    "</method></interface></node>";

// DBUS_NAME_FLAG_DO_NOT_QUEUE and the RequestName replies of the bus daemon.
constexpr guint32 do_not_queue = 4;
constexpr guint32 primary_owner = 1;
constexpr guint32 already_owner = 4;

// Uses a byte array because D-Bus strings must be UTF-8, while arguments and paths on Linux may
// hold other bytes. No terminating zero is sent: "ab" travels as two bytes.
GVariant* bytes_variant(const std::string& s) {
  return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, s.data(), s.size(), 1);
}

std::string bytes_of(GVariant* v) {
  gsize n = 0;
  const void* data = g_variant_get_fixed_array(v, &n, 1);
  return std::string(static_cast<const char*>(data), n);
}

// The "aay" and "a{sv}" parts consume their builders, while "@ay" takes a finished value. The
// platform data is sent empty. The result is a floating reference that the D-Bus call takes over.
GVariant* launch_variant(const Launch& launch) {
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE("aay"));
  for (const std::string& a : launch.args) g_variant_builder_add_value(&args, bytes_variant(a));
  GVariantBuilder platform;
  g_variant_builder_init(&platform, G_VARIANT_TYPE("a{sv}"));
  return g_variant_new("(aay@aya{sv})", &args, bytes_variant(launch.working_directory), &platform);
}

// The reverse of launch_variant: child 0 is the argument list, child 1 the working directory, and
// the platform data is not read. Each child comes with a reference that has to be dropped.
Launch launch_of(GVariant* parameters) {
  Launch launch;
  GVariant* args = g_variant_get_child_value(parameters, 0);
  for (gsize i = 0, n = g_variant_n_children(args); i < n; ++i) {
    GVariant* a = g_variant_get_child_value(args, i);
    launch.args.push_back(bytes_of(a));
    g_variant_unref(a);
  }
  g_variant_unref(args);
  GVariant* cwd = g_variant_get_child_value(parameters, 1);
  launch.working_directory = bytes_of(cwd);
  g_variant_unref(cwd);
  return launch;
}

}  // namespace

// The exported object holds a plain pointer to this guard, so it is unregistered before the guard
// goes; a later call would otherwise reach freed memory.
SingleInstanceGuard::~SingleInstanceGuard() {
  if (connection_ && registration_) g_dbus_connection_unregister_object(connection_, registration_);
  if (connection_) g_object_unref(connection_);
}

void SingleInstanceGuard::on_method_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                                         GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
  auto* guard = static_cast<SingleInstanceGuard*>(self);
  if (g_strcmp0(method, "HandOver") != 0) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, "no method %s", method);
    return;
  }
  // The later copy waits for this reply; it comes once the handler has run.
  if (guard->on_later_launch_) guard->on_later_launch_(launch_of(parameters));
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

// Blocks on the bus, and in a later copy also until the running one has replied. The guard in the
// result is set for the primary role and null after a hand-over.
Result<std::pair<InstanceRole, std::unique_ptr<SingleInstanceGuard>>> SingleInstanceGuard::claim(
    const std::string& bus_name, const Launch& self, std::function<void(Launch)> on_later_launch) {
  // The second test is needed because g_dbus_is_name also accepts unique names such as ":1.5",
  // which the bus assigns itself and nobody can request.
  if (!g_dbus_is_name(bus_name.c_str()) || g_dbus_is_unique_name(bus_name.c_str()))
    return error("\"" + bus_name + "\" is not a valid bus name for the single-instance guard");

  GError* err = nullptr;
  GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &err);
  if (!connection) return error("the D-Bus session bus cannot be reached: " + take_error(err));

  // From here the guard owns the connection, so each early return below unregisters the object, if
  // there is one, and drops the reference.
  std::unique_ptr<SingleInstanceGuard> guard(new SingleInstanceGuard());
  guard->connection_ = connection;
  guard->on_later_launch_ = std::move(on_later_launch);

  // Serve the method before owning the name, so that no later copy can find the name
  // without the method behind it.
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, &err);
  if (!node) return error("single-instance interface: " + take_error(err));
  static const GDBusInterfaceVTable vtable{&SingleInstanceGuard::on_method_call, nullptr, nullptr, {}};
  guard->registration_ =
      g_dbus_connection_register_object(connection, object_path, node->interfaces[0], &vtable, guard.get(), nullptr, &err);
  g_dbus_node_info_unref(node);
  if (!guard->registration_) return error("single-instance object: " + take_error(err));

  GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "RequestName",
                                                g_variant_new("(su)", bus_name.c_str(), do_not_queue),
                                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &err);
  if (!reply) return error("cannot claim the bus name " + bus_name + ": " + take_error(err));
  guint32 answer = 0;
  g_variant_get(reply, "(u)", &answer);
  g_variant_unref(reply);
  // already_owner means that this very connection holds the name from an earlier request, which
  // counts as primary too. Any other answer means another connection owns it, so the launch is
  // handed over.
  if (answer == primary_owner || answer == already_owner)
    return std::pair{InstanceRole::primary, std::move(guard)};

  reply = g_dbus_connection_call_sync(connection, bus_name.c_str(), object_path, interface_name, "HandOver",
                                      launch_variant(self), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &err);
  if (!reply) return error("the running copy did not take this launch: " + take_error(err));
  g_variant_unref(reply);
  // Nothing of the bus is needed any more; flush so the call is out before the process ends.
  g_dbus_connection_flush_sync(connection, nullptr, nullptr);
  return std::pair{InstanceRole::handed_over, std::unique_ptr<SingleInstanceGuard>()};
}

}  // namespace shell::gtk
