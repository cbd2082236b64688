// The real backend: GTK4 for windows and the event loop, WebKitGTK for web views, GIO for
// the session bus and the desktop.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "shell/backend.h"
#include "shell/gtk/gtk_menu_model.h"
#include "shell/gtk/gtk_owned.h"
#include "shell/gtk/gtk_single_instance.h"

namespace shell::gtk {

// What the backend answers when asked for windows or menus before create_runtime.
inline base::Failure<std::string> no_runtime_yet() { return error("the windowing runtime has not been made"); }

class GtkBackend : public Backend {
 public:
  // The first copy's guard, claimed before the windowing half was loaded; none: the backend
  // claims it itself when asked.
  explicit GtkBackend(std::unique_ptr<SingleInstanceGuard> claimed = nullptr);
  ~GtkBackend() override;

  Result<void> create_runtime(const RuntimeConfig& config) override;
  int run_loop(std::function<void()> on_ready) override;
  void quit_loop(int exit_code) override;
  void invoke_on_main(std::function<void()> task) override;
  std::vector<std::string> command_line() const override;
  std::string working_directory() const override;
  Result<InstanceRole> claim_single_instance(const std::string& guard, const Launch& self,
                                             std::function<void(Launch)> on_later_launch) override;
  bool is_main_thread() const override;
  Result<WindowId> create_window(const WindowSpec& spec) override;
  Result<void> eval_script(WindowId window, const std::string& script) override;
  Result<void> unminimize_window(WindowId window) override;
  Result<void> show_window(WindowId window) override;
  Result<void> focus_window(WindowId window) override;
  Result<void> set_app_menu(const MenuBar& menu) override;
  Result<void> open_url(const std::string& url) override;
  Result<void> reveal_in_file_manager(const std::string& path) override;
  Result<void> send_notification(const std::string& title, const std::string& body) override;
  Result<void> register_url_scheme(const std::string& scheme, const std::string& identifier) override;
  // Page-command questions and requests (gtk_window_queries.cpp, gtk_window_actions.cpp,
  // gtk_window_menus.cpp, gtk_directories.cpp, gtk_image_decode.cpp).
  std::vector<WindowId> window_ids() const override;
  Result<WindowGeometry> window_geometry(WindowId window) override;
  Result<WindowState> window_state(WindowId window) override;
  std::vector<MonitorInfo> monitors() override;
  Result<std::optional<MonitorInfo>> window_monitor(WindowId window) override;
  Result<PhysicalPosition> cursor_position() override;
  Result<void> set_window_title(WindowId window, const std::string& title) override;
  Result<void> toggle_maximize_window(WindowId window) override;
  Result<void> toggle_devtools(WindowId window) override;
  Result<void> set_window_menu(WindowId window, const MenuBar& menu) override;
  Result<void> popup_menu(WindowId window, const Submenu& menu, std::optional<std::pair<double, double>> at) override;
  std::optional<std::string> platform_directory(PlatformDirectory which) const override;
  Result<RgbaImage> decode_image(const std::vector<std::uint8_t>& bytes) override;

 private:
  // One entry per window in windows_. set_app_menu skips entries whose menu_bar is null.
  struct NativeWindow {
    GtkWindow* window = nullptr;
    WebKitWebView* view = nullptr;
    GtkWidget* menu_bar = nullptr;  // shows the application menu; null before one is set
  };

  NativeWindow* find(WindowId id);
  WebKitWebView* active_view();
  void install_actions();
  void ensure_web_runtime();
  static void keep_one_web_process(WebKitWebView* view);
  static void release_freed_memory_soon();
  static void on_window_destroyed(GtkWidget* widget, gpointer self);

  std::map<WindowId, NativeWindow> windows_;
  WindowId next_window_id_ = 1;
  Owned<GMenuModel> app_menu_;
  MenuShortcuts app_menu_shortcuts_;  // in every window

  std::thread::id main_thread_;
  RuntimeConfig config_;
  std::vector<std::string> kept_from_launched_programs_;  // environment variables set for GTK only
  Owned<GtkApplication> application_;
  Owned<WebKitWebContext> web_context_;
  Owned<WebKitNetworkSession> network_session_;
  std::function<void()> on_ready_;
  std::optional<int> exit_code_;
  std::unique_ptr<SingleInstanceGuard> guard_;
  // The token of the later launch being handled: the window comes forward with it.
  std::string activation_token_;
};

}  // namespace shell::gtk
