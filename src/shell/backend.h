// The one interface between the shell and its platform. The GTK backend (gtk/) is the real
// one; the fake backend (fake/) records every call so the shell and the system's logic can
// be tested without a display. Nothing above this interface knows which one runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/error.h"
#include "shell/local_assets.h"
#include "shell/menu.h"
#include "shell/page_message.h"
#include "shell/rgba_image.h"
#include "shell/shell_names.h"
#include "shell/window.h"
#include "shell/window_info.h"

namespace shell {

// What the platform reports to the shell, always on the main thread.
struct PlatformEvents {
  std::function<void(WindowId)> window_closed;
  std::function<void(std::string id)> menu_item_chosen;
  std::function<void(WindowId)> document_started;  // a new document begins in the main frame
  // A link that the user followed in a web view to a scheme the web view cannot show; the
  // page stayed as it was.
  std::function<void(WindowId, std::string url)> link_not_shown;
  // A page command from a web view's main frame. Returns the reply text.
  std::function<std::string(const PageMessage&)> page_message;
};

struct RuntimeConfig {
  std::string application_id;
  std::string product_name;
  ShellNames names;
  std::optional<RgbaImage> default_window_icon;
  // Answers requests of the local scheme; called on the main thread.
  std::function<LocalResponse(std::string_view path)> serve_local;
  // Injected, in order, into the main frame of every web view before any page script.
  std::vector<std::string> page_scripts;
  PlatformEvents events;
};

// What a later launch hands to the running copy.
struct Launch {
  std::vector<std::string> args;  // the program's path first
  std::string working_directory;
  // The desktop's permission for the running copy to come forward (an activation or
  // start-up notification token); empty when the launch brought none.
  std::string activation_token;
};

enum class InstanceRole { primary, handed_over };

// What a backend answers when asked about a window that it does not hold.
inline base::Failure<std::string> no_such_window() { return error("no such window"); }

class Backend {
 public:
  virtual ~Backend() = default;

  // The windowing runtime and the event loop of the main thread.
  virtual Result<void> create_runtime(const RuntimeConfig& config) = 0;
  // Runs the event loop: calls on_ready once it runs, returns the code given to quit_loop.
  virtual int run_loop(std::function<void()> on_ready) = 0;
  virtual void quit_loop(int exit_code) = 0;
  // Runs the task on the main thread: at once when called there, else queued in call order.
  virtual void invoke_on_main(std::function<void()> task) = 0;

  virtual bool is_main_thread() const = 0;

  // Windows, each with one web view; on the main thread.
  virtual Result<WindowId> create_window(const WindowSpec& spec) = 0;
  virtual Result<void> eval_script(WindowId window, const std::string& script) = 0;
  virtual Result<void> unminimize_window(WindowId window) = 0;
  virtual Result<void> show_window(WindowId window) = 0;
  virtual Result<void> focus_window(WindowId window) = 0;

  // The application menu, shown by every window; on the main thread.
  virtual Result<void> set_app_menu(const MenuBar& menu) = 0;

  // Each menu object the toolkit makes; a platform may refuse one.
  virtual Result<void> make_menu_object(std::string_view what) {
    (void)what;
    return {};
  }

  // Hands a URL to the desktop's default handler for it.
  virtual Result<void> open_url(const std::string& url) = 0;
  // Shows the file or folder selected in the desktop's file manager.
  virtual Result<void> reveal_in_file_manager(const std::string& path) = 0;
  // A desktop notification; delivery is not waited for.
  virtual Result<void> send_notification(const std::string& title, const std::string& body) = 0;

  // Makes this program the current user's handler of links of the scheme.
  virtual Result<void> register_url_scheme(const std::string& scheme, const std::string& identifier) = 0;

  // This process's arguments (program path first) and working directory.
  virtual std::vector<std::string> command_line() const = 0;
  virtual std::string working_directory() const = 0;

  // Claims the per-session guard. As the first copy: primary, and every later launch is
  // passed to on_later_launch on the main thread. Otherwise `self` is handed to the running
  // copy and the result is handed_over.
  virtual Result<InstanceRole> claim_single_instance(const std::string& guard, const Launch& self,
                                                     std::function<void(Launch)> on_later_launch) = 0;

  // What the page commands ask of windows, monitors and the desktop; on the main thread.
  // Every window the platform holds open, in the order made.
  virtual std::vector<WindowId> window_ids() const = 0;
  virtual Result<WindowGeometry> window_geometry(WindowId window) = 0;
  virtual Result<WindowState> window_state(WindowId window) = 0;
  virtual std::vector<MonitorInfo> monitors() = 0;
  // The monitor that shows most of the window; none while it is on no monitor.
  virtual Result<std::optional<MonitorInfo>> window_monitor(WindowId window) = 0;
  // On the whole desktop; an error where the windowing system does not say.
  virtual Result<PhysicalPosition> cursor_position() = 0;
  virtual Result<void> set_window_title(WindowId window, const std::string& title) = 0;
  virtual Result<void> toggle_maximize_window(WindowId window) = 0;
  virtual Result<void> toggle_devtools(WindowId window) = 0;
  // This window's own menu bar in place of the application menu.
  virtual Result<void> set_window_menu(WindowId window, const MenuBar& menu) = 0;
  // A context menu in the window's web view, at a point of it (logical pixels) or the pointer.
  virtual Result<void> popup_menu(WindowId window, const Submenu& menu, std::optional<std::pair<double, double>> at) = 0;
  virtual std::optional<std::string> platform_directory(PlatformDirectory which) const = 0;
  // PNG, JPEG, ICO and the other formats the platform reads, as straight RGBA. An image of
  // more than max_image_pixels is refused by the size its header gives, before any pixel is
  // decoded (the error says too_many_pixels).
  virtual Result<RgbaImage> decode_image(const std::vector<std::uint8_t>& bytes) = 0;
};

}  // namespace shell
