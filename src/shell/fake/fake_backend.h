// A backend without a platform: it records every call as a line of text and plays a
// scripted session, so the shell and the system's logic can be tested without a display.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shell/backend.h"

namespace shell::fake {

// Shared between the test and the backend, which the application owns once built.
struct FakePlatform {
  std::vector<std::string> calls;  // one line per platform call, in order

  // Scripted answers.
  std::optional<std::string> runtime_error;
  std::optional<std::string> claim_error;
  InstanceRole role = InstanceRole::primary;
  std::vector<std::string> argv{"/opt/app/app"};
  std::string working_directory = "/home/user";

  std::optional<std::string> window_error;    // create_window fails
  std::optional<std::string> app_menu_error;  // set_app_menu fails
  std::optional<std::string> script_error;    // eval_script fails
  std::optional<std::string> open_url_error;
  std::optional<std::string> scheme_error;
  std::optional<size_t> refuse_menu_object;  // the menu object with this index (from 0) is refused
  // Window requests that fail (still recorded): "unminimize", "show", "focus".
  std::set<std::string> failing_window_requests;

  // What the shell handed over.
  std::optional<RuntimeConfig> runtime;
  std::vector<std::pair<WindowId, WindowSpec>> windows;  // every window made, open or not
  std::optional<MenuBar> app_menu;
  std::vector<std::string> menu_objects;  // what the toolkit made, in order
  std::function<void(Launch)> later_launch_handler;
  std::optional<Launch> handed_over;

  // Run once the loop is ready, in order, as if they arrived from the desktop; the loop ends
  // when one of them quits it, or with `idle_exit_code` when they are done.
  std::vector<std::function<void()>> session;
  int ready_signals = 1;  // how often the loop reports that it is ready (a desktop may activate twice)
  int idle_exit_code = -1;
  std::optional<int> quit_code;

  // The desktop's side: reports that the platform would make.
  const WindowSpec* window(std::string_view label) const;
  WindowId window_id(std::string_view label) const;
  void choose_menu_item(std::string id) const { runtime->events.menu_item_chosen(std::move(id)); }
  void close_window(std::string_view label) const { runtime->events.window_closed(window_id(label)); }
  void start_document(std::string_view label) const { runtime->events.document_started(window_id(label)); }
  // The calls whose line begins with the prefix, in order.
  std::vector<std::string> calls_starting(std::string_view prefix) const;

  // What the page commands ask: scripted answers. A window without scripted geometry or
  // state answers from the WindowSpec it was made with (at 0,0, scale 1, visible, never focused).
  std::map<WindowId, WindowGeometry> geometry;
  std::map<WindowId, WindowState> states;  // set_window_title and toggle_maximize_window change these
  std::vector<MonitorInfo> monitor_list;
  std::optional<size_t> window_monitor_index;  // into monitor_list; none: the window is on no monitor
  std::optional<PhysicalPosition> cursor;      // none: the windowing system does not say
  std::map<PlatformDirectory, std::string> directories;
  std::optional<RgbaImage> decoded_image;  // none: the bytes are no image the platform reads
  std::optional<std::string> query_error;  // every window question fails
  std::map<WindowId, MenuBar> window_menus;
  std::optional<Submenu> popped_up;
  const WindowState& state_of(WindowId id);
};

class FakeBackend : public Backend {
 public:
  explicit FakeBackend(std::shared_ptr<FakePlatform> platform);

  Result<void> create_runtime(const RuntimeConfig& config) override;
  int run_loop(std::function<void()> on_ready) override;
  void quit_loop(int exit_code) override;
  void invoke_on_main(std::function<void()> task) override;
  bool is_main_thread() const override;
  Result<WindowId> create_window(const WindowSpec& spec) override;
  Result<void> eval_script(WindowId window, const std::string& script) override;
  Result<void> unminimize_window(WindowId window) override;
  Result<void> show_window(WindowId window) override;
  Result<void> focus_window(WindowId window) override;
  Result<void> set_app_menu(const MenuBar& menu) override;
  Result<void> make_menu_object(std::string_view what) override;
  Result<void> open_url(const std::string& url) override;
  Result<void> reveal_in_file_manager(const std::string& path) override;
  Result<void> send_notification(const std::string& title, const std::string& body) override;
  Result<void> register_url_scheme(const std::string& scheme, const std::string& identifier) override;
  std::vector<std::string> command_line() const override;
  std::string working_directory() const override;
  Result<InstanceRole> claim_single_instance(const std::string& guard, const Launch& self,
                                             std::function<void(Launch)> on_later_launch) override;

 private:
  void record(std::string line);
  std::string label_of(WindowId id) const;
  void drain_posted();
  Result<void> window_request(std::string request, WindowId window);

  std::shared_ptr<FakePlatform> platform_;
  std::thread::id main_thread_;
  std::mutex posted_mutex_;
  std::deque<std::function<void()>> posted_;  // tasks sent from other threads

 public:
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
  Result<void> known_window(WindowId id) const;
};

// Makes a backend and the platform record it plays against.
std::pair<std::unique_ptr<FakeBackend>, std::shared_ptr<FakePlatform>> make_fake_backend();

}  // namespace shell::fake
