#include "shell/gtk/gtk_backend.h"

#include <glib/gstdio.h>
#include <malloc.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "shell/fatal.h"
#include "shell/gtk/gtk_local_scheme.h"
#include "shell/gtk/gtk_portal.h"
#include "shell/platform.h"
#include "shell/software_rendering.h"

namespace shell {

std::unique_ptr<Backend> make_platform_backend(ClaimedInstance* claimed) {
  std::unique_ptr<ClaimedInstance> taken(claimed);
  return std::make_unique<gtk::GtkBackend>(taken ? std::move(taken->guard) : nullptr);
}

}  // namespace shell

namespace shell::gtk {
namespace {

// GTK4 sets window icons by name, and only icons of a theme have names: the icon goes where
// the icon theme and the desktop both look, the user's hicolor theme, before GTK first reads
// the theme. The desktop entry names the same icon.
bool install_default_icon(const std::string& name, const RgbaImage& icon) {
  if (icon.width == 0 || icon.height == 0 || icon.rgba.size() != size_t{icon.width} * icon.height * 4) return false;
  const std::string size = std::to_string(icon.width) + "x" + std::to_string(icon.height);
  g_autofree gchar* folder = g_build_filename(g_get_user_data_dir(), "icons", "hicolor", size.c_str(), "apps", nullptr);
  if (g_mkdir_with_parents(folder, 0700) != 0) return false;
  const std::string file = std::string(folder) + "/" + name + ".png";
  g_autoptr(GBytes) bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  g_autoptr(GdkTexture) texture = gdk_memory_texture_new(static_cast<int>(icon.width), static_cast<int>(icon.height),
                                                         GDK_MEMORY_R8G8B8A8, bytes, size_t{icon.width} * 4);
  return gdk_texture_save_to_png(texture, file.c_str());
}

bool has_gpu_render_node() {
  g_autoptr(GDir) dri = g_dir_open("/dev/dri", 0, nullptr);
  if (!dri) return false;
  while (const gchar* name = g_dir_read_name(dri))
    if (g_str_has_prefix(name, "renderD")) return true;
  return false;
}

// Why the path can never be a folder (it, or a folder above it, is a file), or none.
std::optional<std::string> not_a_folder(const gchar* path) {
  GStatBuf info;
  if (g_stat(path, &info) == 0) {
    if (S_ISDIR(info.st_mode)) return std::nullopt;
    return std::string("it is not a folder");
  }
  if (errno == ENOTDIR) return std::string(g_strerror(errno));
  return std::nullopt;  // missing: made when needed
}

// A folder that exists (made now if need be) and that this user may write into.
bool usable_folder(const gchar* path) {
  return g_mkdir_with_parents(path, 0700) == 0 && g_file_test(path, G_FILE_TEST_IS_DIR) &&
         g_access(path, W_OK | X_OK) == 0;
}

gboolean run_task(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void free_task(gpointer data) { delete static_cast<std::function<void()>*>(data); }

// Page messages and event payloads run to many megabytes, and each passes through a few
// buffers of its size in this process. Left to itself, the allocator maps every block over
// 128 KiB afresh and unmaps it once freed, until freeing a large one raises that bound, so
// each such message faults in every page of its buffers again: on a virtual machine, filling
// a fresh 10 MiB block took 11 ms, against 1.5 ms for a reused one. Blocks of up to
// 32 MiB come from the heap from the start, and up to 64 MiB of it may stay freed for the
// next message: the allocator's own bounds once it has freed a 32 MiB block. What is left
// freed goes back to the system with the rest after a page has loaded. Settings the user
// gives the allocator stand.
void keep_large_blocks_for_reuse() {
  const char* tunables = g_getenv("GLIBC_TUNABLES");
  if (g_getenv("MALLOC_MMAP_THRESHOLD_") || g_getenv("MALLOC_TRIM_THRESHOLD_") ||
      (tunables && std::string_view(tunables).find("glibc.malloc.") != std::string_view::npos))
    return;
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

}  // namespace

GtkBackend::GtkBackend(std::unique_ptr<SingleInstanceGuard> claimed)
    : main_thread_(std::this_thread::get_id()), guard_(std::move(claimed)) {}

GtkBackend::~GtkBackend() = default;

Result<void> GtkBackend::create_runtime(const RuntimeConfig& config) {
  config_ = config;
  keep_large_blocks_for_reuse();
  for (const EnvironmentSetting& s : software_rendering_settings(has_gpu_render_node(), [](std::string_view name) {
         return g_getenv(std::string(name).c_str()) != nullptr;
       })) {
    g_setenv(s.name.c_str(), s.value.c_str(), TRUE);
    if (s.kept_from_launched_programs) kept_from_launched_programs_.push_back(s.name);
  }
  const bool icon =
      config.default_window_icon && install_default_icon(config.application_id, *config.default_window_icon);
  if (!gtk_init_check()) return error("the windowing system cannot be reached (no display)");
  if (icon) gtk_window_set_default_icon_name(config.application_id.c_str());
  if (!g_application_id_is_valid(config.application_id.c_str()))
    return error("\"" + config.application_id + "\" is not a valid application identifier");
  // Uniqueness is the single-instance guard's job; the application object only carries the
  // menu bar, the actions and the windows.
  application_.reset(gtk_application_new(config.application_id.c_str(), G_APPLICATION_NON_UNIQUE));
  install_actions();

  return {};
}

int GtkBackend::run_loop(std::function<void()> on_ready) {
  on_ready_ = std::move(on_ready);
  // Only the running copy gets here: its web runtime starts while the loop gets ready.
  ensure_web_runtime();
  // Before the application starts, so that a portal that hangs cannot hold up its start.
  start_portal_or_go_without(1000);
  g_signal_connect(application_.get(), "activate", G_CALLBACK(+[](GApplication* app, gpointer self) {
                     auto* backend = static_cast<GtkBackend*>(self);
                     // Windows come and go; the loop ends only when the shell asks.
                     g_application_hold(app);
                     if (auto ready = std::exchange(backend->on_ready_, nullptr)) ready();
                   }),
                   this);
  // No arguments: the command line is the shell's to read, never GTK's or GApplication's.
  int status = g_application_run(G_APPLICATION(application_.get()), 0, nullptr);
  return exit_code_.value_or(status);
}

void GtkBackend::quit_loop(int exit_code) {
  if (!exit_code_) exit_code_ = exit_code;
  g_application_quit(G_APPLICATION(application_.get()));
}

void GtkBackend::invoke_on_main(std::function<void()> task) {
  if (std::this_thread::get_id() == main_thread_) {
    task();
    return;
  }
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, &run_task, new std::function<void()>(std::move(task)),
                             &free_task);
}

// The web views' runtime is made once this copy runs its loop: a later
// launch, which only hands its arguments over, never pays for them.
void GtkBackend::ensure_web_runtime() {
  if (web_context_) return;
  web_context_.reset(webkit_web_context_new());
  // The web process's sandbox binds folders below these; one that lies under a regular file
  // stops every web process at its start, so the program ends here and says why.
  for (const gchar* base : {g_get_user_data_dir(), g_get_user_cache_dir(), g_get_user_config_dir()})
    if (auto why = not_a_folder(base))
      fatal_while_running(config_.names.program, "the folder " + std::string(base) +
                                                     " cannot hold the web view's files: " + *why +
                                                     " (XDG_DATA_HOME, XDG_CACHE_HOME and XDG_CONFIG_HOME must "
                                                     "name folders or nothing)");
  const char* folder = config_.names.data_folder.c_str();
  g_autofree gchar* data = g_build_filename(g_get_user_data_dir(), folder, "webview", nullptr);
  g_autofree gchar* cache = g_build_filename(g_get_user_cache_dir(), folder, "webview", nullptr);
  network_session_.reset(usable_folder(data) && usable_folder(cache) ? webkit_network_session_new(data, cache)
                                                                     : nullptr);
  if (!network_session_) {
    // The web process cannot start on folders it cannot make; the pages still run, and keep
    // nothing once the program ends.
    g_printerr(
        "%s: the web view's data folder %s or cache folder %s cannot be used; "
        "pages run without storage that outlives this session\n",
        config_.names.program.c_str(), data, cache);
    network_session_.reset(webkit_network_session_new_ephemeral());
  }
  register_local_scheme(web_context_.get(), config_.names.local_scheme, config_.serve_local);
}

// Every page of a window runs in the one web process its view starts with. WebKit would start
// a new one when the splash page hands over to the hosted application (another site), and
// from then on keep a spare one warm for the next such change: one web process more than the
// application uses, six processes with its sandbox, about 70 MB. The splash page and the
// hosted application are both ours, and the grants are checked here, by the view's URL.
void GtkBackend::keep_one_web_process(WebKitWebView* view) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  g_autoptr(WebKitFeatureList) features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); i++) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (g_str_equal(webkit_feature_get_identifier(feature), "ProcessSwapOnCrossSiteNavigation"))
      webkit_settings_set_feature_enabled(settings, feature, FALSE);
  }
}

// Start-up and the splash page leave much of this process's heap freed but still held by the
// allocator (about 15 MB once the hosted page has loaded, against 5 MB for a bare web view).
// A second after a page has loaded it goes back to the system, for one pass over the heap.
void GtkBackend::release_freed_memory_soon() {
  static guint pending = 0;
  if (pending) return;
  pending = g_timeout_add_seconds(
      1,
      +[](gpointer) {
        pending = 0;
        malloc_trim(0);
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

bool GtkBackend::is_main_thread() const { return std::this_thread::get_id() == main_thread_; }

std::vector<std::string> GtkBackend::command_line() const { return this_process_arguments(); }

std::string GtkBackend::working_directory() const { return this_process_directory(); }

Result<InstanceRole> GtkBackend::claim_single_instance(const std::string& guard, const Launch& self,
                                                       std::function<void(Launch)> on_later_launch) {
  auto handle = [this, on_later_launch = std::move(on_later_launch)](Launch later) {
    activation_token_ = later.activation_token;
    if (on_later_launch) on_later_launch(std::move(later));
    activation_token_.clear();
  };
  if (guard_ && guard_->bus_name() == guard) {
    guard_->serve(std::move(handle));
    return InstanceRole::primary;
  }
  auto claimed = SingleInstanceGuard::claim(guard, self, hand_over_answer_within);
  if (!claimed) return base::fail(claimed.error());
  switch (claimed.value().outcome) {
    case SingleInstanceGuard::Outcome::first_copy:
      guard_ = std::move(claimed.value().guard);
      guard_->serve(std::move(handle));
      return InstanceRole::primary;
    case SingleInstanceGuard::Outcome::handed_over: return InstanceRole::handed_over;
    case SingleInstanceGuard::Outcome::unanswered: break;
  }
  return error("the running copy did not answer within " + std::to_string(hand_over_answer_within.count()) + " ms");
}

}  // namespace shell::gtk
