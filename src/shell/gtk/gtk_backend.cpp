#include "shell/gtk/gtk_backend.h"

#include <glib/gstdio.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "shell/fatal.h"
#include "shell/gtk/gtk_local_scheme.h"
#include "shell/platform.h"

namespace shell {

std::unique_ptr<Backend> make_platform_backend() { return std::make_unique<gtk::GtkBackend>(); }

}  // namespace shell

namespace shell::gtk {
namespace {

// GTK4 sets window icons by name: the icon goes, as an unthemed PNG, into a folder of our
// own that joins the icon theme's search path.
void install_default_icon(const std::string& name, const RgbaImage& icon) {
  if (icon.width == 0 || icon.height == 0 || icon.rgba.size() != size_t{icon.width} * icon.height * 4) return;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return;
  gchar* folder = g_build_filename(g_get_user_runtime_dir(), "ordano-desktop", "icons", nullptr);
  if (g_mkdir_with_parents(folder, 0700) == 0) {
    std::string file = std::string(folder) + "/" + name + ".png";
    GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
    GdkTexture* texture = gdk_memory_texture_new(static_cast<int>(icon.width), static_cast<int>(icon.height),
                                                 GDK_MEMORY_R8G8B8A8, bytes, size_t{icon.width} * 4);
    if (gdk_texture_save_to_png(texture, file.c_str())) {
      gtk_icon_theme_add_search_path(gtk_icon_theme_get_for_display(display), folder);
      gtk_window_set_default_icon_name(name.c_str());
    }
    g_object_unref(texture);
    g_bytes_unref(bytes);
  }
  g_free(folder);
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
  return g_mkdir_with_parents(path, 0700) == 0 && g_file_test(path, G_FILE_TEST_IS_DIR) && g_access(path, W_OK | X_OK) == 0;
}

gboolean run_task(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void free_task(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

GtkBackend::GtkBackend() : main_thread_(std::this_thread::get_id()) {}

GtkBackend::~GtkBackend() {
  if (app_menu_) g_object_unref(app_menu_);
  if (network_session_) g_object_unref(network_session_);
  if (web_context_) g_object_unref(web_context_);
  if (application_) g_object_unref(application_);
}

Result<void> GtkBackend::create_runtime(const RuntimeConfig& config) {
  config_ = config;
  // Without a GPU render node WebKit's DMA-BUF renderer paints nothing (virtual displays,
  // containers); its shared-memory path works everywhere.
  if (!g_file_test("/dev/dri/renderD128", G_FILE_TEST_EXISTS)) g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  if (!gtk_init_check()) return error("the windowing system cannot be reached (no display)");
  if (!g_application_id_is_valid(config.application_id.c_str()))
    return error("\"" + config.application_id + "\" is not a valid application identifier");
  // Uniqueness is the single-instance guard's job; the application object only carries the
  // menu bar, the actions and the windows.
  application_ = gtk_application_new(config.application_id.c_str(), G_APPLICATION_NON_UNIQUE);
  install_actions();

  return {};
}

int GtkBackend::run_loop(std::function<void()> on_ready) {
  on_ready_ = std::move(on_ready);
  // Only the running copy gets here: its web runtime starts while the loop gets ready.
  ensure_web_runtime();
  g_signal_connect(application_, "activate", G_CALLBACK(+[](GApplication* app, gpointer self) {
                     auto* backend = static_cast<GtkBackend*>(self);
                     // Windows come and go; the loop ends only when the shell asks.
                     g_application_hold(app);
                     if (auto ready = std::exchange(backend->on_ready_, nullptr)) ready();
                   }),
                   this);
  // No arguments: the command line is the shell's to read, never GTK's or GApplication's.
  int status = g_application_run(G_APPLICATION(application_), 0, nullptr);
  return exit_code_.value_or(status);
}

void GtkBackend::quit_loop(int exit_code) {
  if (!exit_code_) exit_code_ = exit_code;
  g_application_quit(G_APPLICATION(application_));
}

void GtkBackend::invoke_on_main(std::function<void()> task) {
  if (std::this_thread::get_id() == main_thread_) {
    task();
    return;
  }
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, &run_task, new std::function<void()>(std::move(task)),
                             &free_task);
}

// The web views' runtime and the window icon are made once this copy runs its loop: a later
// launch, which only hands its arguments over, never pays for them.
void GtkBackend::ensure_web_runtime() {
  if (web_context_) return;
  web_context_ = webkit_web_context_new();
  // The web process's sandbox binds folders below these; one that lies under a regular file
  // stops every web process at its start, so the program ends here and says why.
  for (const gchar* base : {g_get_user_data_dir(), g_get_user_cache_dir(), g_get_user_config_dir()})
    if (auto why = not_a_folder(base))
      fatal("error while running Ordano desktop: the folder " + std::string(base) +
            " cannot hold the web view's files: " + *why + " (XDG_DATA_HOME, XDG_CACHE_HOME and XDG_CONFIG_HOME must "
            "name folders or nothing)");
  gchar* data = g_build_filename(g_get_user_data_dir(), "ordano-desktop", "webview", nullptr);
  gchar* cache = g_build_filename(g_get_user_cache_dir(), "ordano-desktop", "webview", nullptr);
  network_session_ = usable_folder(data) && usable_folder(cache) ? webkit_network_session_new(data, cache) : nullptr;
  if (!network_session_) {
    // The web process cannot start on folders it cannot make; the pages still run, and keep
    // nothing once the program ends.
    g_printerr("Ordano desktop: the web view's data folder %s or cache folder %s cannot be used; "
               "pages run without storage that outlives this session\n", data, cache);
    network_session_ = webkit_network_session_new_ephemeral();
  }
  g_free(data);
  g_free(cache);
  register_local_scheme(web_context_, config_.serve_local);
  if (config_.default_window_icon) install_default_icon(config_.application_id, *config_.default_window_icon);
}

bool GtkBackend::is_main_thread() const { return std::this_thread::get_id() == main_thread_; }

std::vector<std::string> GtkBackend::command_line() const {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

std::string GtkBackend::working_directory() const {
  gchar* dir = g_get_current_dir();
  std::string out = dir ? dir : "";
  g_free(dir);
  return out;
}

Result<InstanceRole> GtkBackend::claim_single_instance(const std::string& guard, const Launch& self,
                                                       std::function<void(Launch)> on_later_launch) {
  auto claimed = SingleInstanceGuard::claim(guard, self, std::move(on_later_launch));
  if (!claimed) return base::fail(claimed.error());
  guard_ = std::move(claimed.value().second);
  return claimed.value().first;
}

}  // namespace shell::gtk
