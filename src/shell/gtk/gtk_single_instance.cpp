/*
 * Keeps one running copy per bus name and passes later launches to it. A claim registers the
 * object, then asks the bus for the name: the owner keeps the guard, while a later copy packs its
 * launch into a HandOver call and waits for the reply. In the owner, calls arrive through the main
 * context and go to the handler, or into waiting_ until serve sets one and drains the queue. That
 * queue has no lock, so serve must run on the thread that called claim, where GDBus delivers the
 * calls.
 */
#include "shell/gtk/gtk_single_instance.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "shell/gtk/gtk_error.h"

namespace shell::gtk {
namespace {

// The guard's object is named after its bus name, which is the application's: bus name
// "a.b.c-d" serves object /a/b/c_d/SingleInstance with interface a.b.c_d.SingleInstance
// (a valid bus name holds nothing else that these names may not).
struct GuardObject {
  std::string path;
  std::string interface_name;
  std::string introspection;
};

GuardObject guard_object(const std::string& bus_name) {
  std::string dotted = bus_name;
  // Dashes go first, as neither object paths nor interface names allow them; path and interface
  // name then start from the same text. Both copies derive these names from the bus name alone, so
  // they agree without exchanging anything.
  std::replace(dotted.begin(), dotted.end(), '-', '_');
  std::string path = "/" + dotted + "/SingleInstance";
  std::replace(path.begin(), path.end(), '.', '/');
  std::string interface_name = dotted + ".SingleInstance";
  // The name goes into the XML unescaped, which relies on claim having checked it: a valid bus
  // name has no quotes or markup. The argument types must stay in step with launch_variant and
  // launch_of.
  std::string introspection = "<node><interface name='" + interface_name +
                              "'>"
                              "<method name='HandOver'>"
                              "<arg type='aay' name='arguments' direction='in'/>"
                              "<arg type='ay' name='working_directory' direction='in'/>"
                              "<arg type='a{sv}' name='platform_data' direction='in'/>"
                              "</method></interface></node>";
  return {std::move(path), std::move(interface_name), std::move(introspection)};
}

// DBUS_NAME_FLAG_DO_NOT_QUEUE and the RequestName replies of the bus daemon.
constexpr guint32 do_not_queue = 4;
constexpr guint32 primary_owner = 1;
constexpr guint32 already_owner = 4;

// A running copy that ends while we claim or hand over leaves the name free; a few rounds
// settle any race between later launches over who becomes the first copy.
constexpr int claim_rounds = 5;

GVariant* bytes_variant(const std::string& s) {
  return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, s.data(), s.size(), 1);
}

// The length comes from the array, not from a terminator, so zero bytes inside the value are kept.
std::string bytes_of(GVariant* v) {
  gsize n = 0;
  const void* data = g_variant_get_fixed_array(v, &n, 1);
  return std::string(static_cast<const char*>(data), n);
}

// The tokens under the names GApplication gives them in its platform data.
GVariant* launch_variant(const Launch& launch) {
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE("aay"));
  for (const std::string& a : launch.args) g_variant_builder_add_value(&args, bytes_variant(a));
  GVariantBuilder platform;
  g_variant_builder_init(&platform, G_VARIANT_TYPE("a{sv}"));
  // Unset and empty variables are left out. So is text that is not UTF-8, since a D-Bus string
  // must be valid UTF-8, unlike the byte arrays used for the arguments.
  for (auto [variable, key] :
       {std::pair{"XDG_ACTIVATION_TOKEN", "activation-token"}, std::pair{"DESKTOP_STARTUP_ID", "desktop-startup-id"}}) {
    const char* token = g_getenv(variable);
    if (token && *token && g_utf8_validate(token, -1, nullptr))
      g_variant_builder_add(&platform, "{sv}", key, g_variant_new_string(token));
  }
  // The tuple consumes both builders and the floating byte array. The result is floating too and
  // is consumed by the call it is passed to, so each round of claim has to build a new one.
  return g_variant_new("(aay@aya{sv})", &args, bytes_variant(launch.working_directory), &platform);
}

// The children are read by position without a type check: GDBus has already compared the call's
// signature with the introspection data and refused a mismatch.
Launch launch_of(GVariant* parameters) {
  Launch launch;
  g_autoptr(GVariant) args = g_variant_get_child_value(parameters, 0);
  for (gsize i = 0, n = g_variant_n_children(args); i < n; ++i) {
    g_autoptr(GVariant) a = g_variant_get_child_value(args, i);
    launch.args.push_back(bytes_of(a));
  }
  g_autoptr(GVariant) cwd = g_variant_get_child_value(parameters, 1);
  launch.working_directory = bytes_of(cwd);
  g_autoptr(GVariant) platform = g_variant_get_child_value(parameters, 2);
  const char* token = nullptr;
  // The activation token wins; the startup id is looked up only when the first key is absent or is
  // not a string. The text found is borrowed from platform, which has to outlive its use here.
  if (g_variant_lookup(platform, "activation-token", "&s", &token) ||
      g_variant_lookup(platform, "desktop-startup-id", "&s", &token))
    launch.activation_token = token;
  return launch;
}

// The running copy is gone (killed, crashed, ended) rather than busy.
bool owner_vanished(const GError* err) {
  // The bus reports no reply when the owner disconnects with the call pending, and the other two
  // when the name has no owner at the time of the call. These errors alone make claim try again.
  return g_error_matches(err, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) ||
         g_error_matches(err, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
         g_error_matches(err, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
}

}  // namespace

std::vector<std::string> this_process_arguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  size_t start = 0;
  // Each argument ends in a zero byte, so "prog\0a\0\0" gives "prog", "a" and an empty third
  // argument: start moves 0, 5, 7, then 8, the size, which ends the loop. A last argument without
  // its zero byte is kept as well, and an unreadable file gives an empty list.
  while (start < all.size()) {
    size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

std::string this_process_directory() {
  g_autofree gchar* dir = g_get_current_dir();
  return dir ? dir : "";
}

std::optional<std::string> this_program_folder() {
  // The link leads to the executable itself, so a program started through a symbolic link gets the
  // real file's folder.
  g_autofree gchar* program = g_file_read_link("/proc/self/exe", nullptr);
  if (!program) return std::nullopt;
  g_autofree gchar* folder = g_path_get_dirname(program);
  return std::string(folder);
}

SingleInstanceGuard::~SingleInstanceGuard() {
  for (Owned<GDBusMethodInvocation>& invocation : waiting_)
    g_dbus_method_invocation_return_error(invocation.release(), G_DBUS_ERROR, G_DBUS_ERROR_FAILED,
                                          "the running copy is ending");
  // The registration holds a bare pointer to this guard, so it must not outlast it. It is 0 when
  // registering failed.
  if (connection_ && registration_) g_dbus_connection_unregister_object(connection_.get(), registration_);
}

void SingleInstanceGuard::on_method_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                                         GVariant*, GDBusMethodInvocation* invocation, gpointer self) {
  auto* guard = static_cast<SingleInstanceGuard*>(self);
  if (g_strcmp0(method, "HandOver") != 0) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, "no method %s", method);
    return;
  }
  // The invocation is ours to answer (or to keep) from here on.
  Owned<GDBusMethodInvocation> kept(g_object_ref(invocation));
  if (guard->on_later_launch_)
    guard->take(std::move(kept));
  else
    guard->waiting_.push_back(std::move(kept));
}

// Needs a handler to be set, since calling an empty function throws; both callers check. If the
// handler outlasts the later copy's time limit, that copy reports unanswered although its launch
// was served.
void SingleInstanceGuard::take(Owned<GDBusMethodInvocation> invocation) {
  // The later copy waits for this answer; it comes once the handler has run.
  on_later_launch_(launch_of(g_dbus_method_invocation_get_parameters(invocation.get())));
  g_dbus_method_invocation_return_value(invocation.release(), nullptr);  // takes the reference
}

void SingleInstanceGuard::serve(std::function<void(Launch)> on_later_launch) {
  on_later_launch_ = std::move(on_later_launch);
  // An empty handler leaves the queued launches waiting, and new ones join them.
  if (!on_later_launch_) return;
  while (!waiting_.empty()) {
    Owned<GDBusMethodInvocation> invocation = std::move(waiting_.front());
    waiting_.pop_front();
    take(std::move(invocation));
  }
}

Result<SingleInstanceGuard::Claimed> SingleInstanceGuard::claim(const std::string& bus_name, const Launch& self,
                                                                std::chrono::milliseconds answer_within) {
  // A unique name such as ":1.5" passes the first check, but the bus assigns those itself and
  // nobody can request one.
  if (!g_dbus_is_name(bus_name.c_str()) || g_dbus_is_unique_name(bus_name.c_str()))
    return error("\"" + bus_name + "\" is not a valid bus name for the single-instance guard");

  g_autoptr(GError) err = nullptr;
  Owned<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &err));
  if (!bus) return error("the D-Bus session bus cannot be reached: " + error_text(err));

  // From here the guard owns the connection reference and the registration, so each return that
  // does not pass it on undoes the registration.
  std::unique_ptr<SingleInstanceGuard> guard(new SingleInstanceGuard());
  guard->bus_name_ = bus_name;
  guard->connection_ = std::move(bus);
  GDBusConnection* connection = guard->connection_.get();

  // Serve the method before owning the name, so that no later copy can find the name
  // without the method behind it.
  const GuardObject object = guard_object(bus_name);
  g_autoptr(GDBusNodeInfo) node = g_dbus_node_info_new_for_xml(object.introspection.c_str(), &err);
  if (!node) return error("single-instance interface: " + error_text(err));
  static const GDBusInterfaceVTable vtable{&SingleInstanceGuard::on_method_call, nullptr, nullptr, {}};
  guard->registration_ = g_dbus_connection_register_object(connection, object.path.c_str(), node->interfaces[0],
                                                           &vtable, guard.get(), nullptr, &err);
  if (!guard->registration_) return error("single-instance object: " + error_text(err));

  for (int round = 0; round < claim_rounds; ++round) {
    g_autoptr(GError) failure = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "RequestName", g_variant_new("(su)", bus_name.c_str(), do_not_queue),
                                    G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &failure);
    if (!reply) return error("cannot claim the bus name " + bus_name + ": " + error_text(failure));
    guint32 answer = 0;
    g_variant_get(reply, "(u)", &answer);
    // With do_not_queue, a name held by another connection gives a different answer instead of a
    // place in line. already_owner means that this connection, which the whole process shares,
    // held the name before.
    if (answer == primary_owner || answer == already_owner) return Claimed{Outcome::first_copy, std::move(guard)};

    // Auto-start is off so that a name without an owner comes back as an error, and the next round
    // can claim it, instead of the bus starting a service for it.
    g_autoptr(GVariant) taken =
        g_dbus_connection_call_sync(connection, bus_name.c_str(), object.path.c_str(), object.interface_name.c_str(),
                                    "HandOver", launch_variant(self), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                    static_cast<int>(answer_within.count()), nullptr, &failure);
    if (taken) {
      // Nothing of the bus is needed any more; flush so all is out before the process ends.
      g_dbus_connection_flush_sync(connection, nullptr, nullptr);
      return Claimed{Outcome::handed_over, nullptr};
    }
    // A timeout is not retried: the owner still has the name and may yet act on the launch, so
    // sending it again could serve it twice.
    if (g_error_matches(failure, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) return Claimed{Outcome::unanswered, nullptr};
    if (!owner_vanished(failure)) return error("the running copy did not take this launch: " + error_text(failure));
  }
  return error("the running copy of " + bus_name + " kept ending while this launch was handed to it");
}

}  // namespace shell::gtk
