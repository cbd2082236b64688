#include "shell/fake/fake_backend.h"

namespace shell::fake {

// The constructing thread counts as the main thread from here on, so build the backend on the
// thread that will call run_loop.
FakeBackend::FakeBackend(std::shared_ptr<FakePlatform> platform)
    : platform_(std::move(platform)), main_thread_(std::this_thread::get_id()) {}

// Both results own the platform record, so a test can still read it after the backend is
// destroyed.
std::pair<std::unique_ptr<FakeBackend>, std::shared_ptr<FakePlatform>> make_fake_backend() {
  auto platform = std::make_shared<FakePlatform>();
  return {std::make_unique<FakeBackend>(platform), platform};
}

void FakeBackend::record(std::string line) { platform_->calls.push_back(std::move(line)); }

Result<void> FakeBackend::create_runtime(const RuntimeConfig& config) {
  // Recorded ahead of the error check, so a refused attempt shows up in the calls too. On refusal
  // runtime stays empty, and the platform's event helpers, which dereference it, need a successful
  // call first.
  record("create_runtime " + config.application_id);
  if (platform_->runtime_error) return base::fail(*platform_->runtime_error);
  platform_->runtime = config;
  return {};
}

int FakeBackend::run_loop(std::function<void()> on_ready) {
  record("run_loop");
  // The quit code is not looked at here: with two ready signals, a quit during the first still
  // lets the second arrive.
  for (int i = 0; i < platform_->ready_signals; ++i) on_ready();
  drain_posted();
  for (auto& step : platform_->session) {
    // Tested before a step, not after it: if step 2 of 3 quits, the tasks it posted still run, and
    // step 3 does not.
    if (platform_->quit_code) break;
    step();
    drain_posted();
  }
  record("loop_ended");
  return platform_->quit_code.value_or(platform_->idle_exit_code);
}

void FakeBackend::quit_loop(int exit_code) {
  record("quit_loop " + std::to_string(exit_code));
  // The first quit wins: quit_loop(3) followed by quit_loop(0) ends the loop with 3.
  if (!platform_->quit_code) platform_->quit_code = exit_code;
}

void FakeBackend::invoke_on_main(std::function<void()> task) {
  // On the main thread the task runs before this call returns, ahead of tasks still queued from
  // other threads.
  if (std::this_thread::get_id() == main_thread_) {
    task();
    return;
  }
  std::lock_guard lock(posted_mutex_);
  posted_.push_back(std::move(task));
}

void FakeBackend::drain_posted() {
  while (true) {
    std::function<void()> task;
    {
      // The lock is held just long enough to take one task. Running the task under it would block
      // other threads that post meanwhile, and would deadlock if the task waited for one of them.
      // Tasks added during the drain are run too, since it stops only at an empty queue.
      std::lock_guard lock(posted_mutex_);
      if (posted_.empty()) return;
      task = std::move(posted_.front());
      posted_.pop_front();
    }
    task();
  }
}

std::vector<std::string> FakeBackend::command_line() const { return platform_->argv; }

std::string FakeBackend::working_directory() const { return platform_->working_directory; }

Result<InstanceRole> FakeBackend::claim_single_instance(const std::string& guard, const Launch& self,
                                                        std::function<void(Launch)> on_later_launch) {
  record("claim_single_instance " + guard);
  if (platform_->claim_error) return base::fail(*platform_->claim_error);
  // A handed-over launch is kept for the test and its handler dropped; only the primary role
  // stores the handler for later launches.
  if (platform_->role == InstanceRole::handed_over) {
    platform_->handed_over = self;
    return InstanceRole::handed_over;
  }
  platform_->later_launch_handler = std::move(on_later_launch);
  return InstanceRole::primary;
}

bool FakeBackend::is_main_thread() const { return std::this_thread::get_id() == main_thread_; }

std::string FakeBackend::label_of(WindowId id) const {
  for (const auto& [wid, spec] : platform_->windows)
    if (wid == id) return spec.label;
  // An id without a window still gets a readable name, such as "#7", so the call can be recorded
  // before the id is checked.
  return "#" + std::to_string(id);
}

Result<WindowId> FakeBackend::create_window(const WindowSpec& spec) {
  record("create_window " + spec.label + " " + spec.url);
  if (platform_->window_error) return base::fail(*platform_->window_error);
  // Ids start at 1, which leaves 0 for window_id to mean "not found". They stay unique because
  // this backend only appends to the list; a refused creation uses up no id.
  WindowId id = platform_->windows.size() + 1;
  platform_->windows.emplace_back(id, spec);
  return id;
}

Result<void> FakeBackend::eval_script(WindowId window, const std::string& script) {
  record("eval " + label_of(window) + " " + script);
  if (platform_->script_error) return base::fail(*platform_->script_error);
  return {};
}

Result<void> FakeBackend::window_request(std::string request, WindowId window) {
  record(request + " " + label_of(window));
  if (platform_->failing_window_requests.contains(request)) return error("the window refused " + request);
  return {};
}

Result<void> FakeBackend::unminimize_window(WindowId window) { return window_request("unminimize", window); }

Result<void> FakeBackend::show_window(WindowId window) { return window_request("show", window); }

Result<void> FakeBackend::focus_window(WindowId window) { return window_request("focus", window); }

Result<void> FakeBackend::set_app_menu(const MenuBar& menu) {
  record("set_app_menu");
  if (platform_->app_menu_error) return base::fail(*platform_->app_menu_error);
  platform_->app_menu = menu;
  return {};
}

Result<void> FakeBackend::make_menu_object(std::string_view what) {
  const size_t index = platform_->menu_objects.size();
  if (platform_->refuse_menu_object && *platform_->refuse_menu_object == index)
    return base::fail("the toolkit refused " + std::string(what));
  platform_->menu_objects.emplace_back(what);
  return {};
}

Result<void> FakeBackend::open_url(const std::string& url) {
  record("open_url " + url);
  if (platform_->open_url_error) return base::fail(*platform_->open_url_error);
  return {};
}

Result<void> FakeBackend::reveal_in_file_manager(const std::string& path) {
  record("reveal " + path);
  return {};
}

Result<void> FakeBackend::send_notification(const std::string& title, const std::string& body) {
  record("notify " + title + " | " + body);
  return {};
}

Result<void> FakeBackend::register_url_scheme(const std::string& scheme, const std::string& identifier) {
  record("register_url_scheme " + scheme + " " + identifier);
  if (platform_->scheme_error) return base::fail(*platform_->scheme_error);
  return {};
}

// The pointer leads into the windows vector, so creating another window may invalidate it. With
// duplicate labels the first window made is found.
const WindowSpec* FakePlatform::window(std::string_view label) const {
  for (const auto& [id, spec] : windows)
    if (spec.label == label) return &spec;
  return nullptr;
}

WindowId FakePlatform::window_id(std::string_view label) const {
  for (const auto& [id, spec] : windows)
    if (spec.label == label) return id;
  return 0;
}

std::vector<std::string> FakePlatform::calls_starting(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.starts_with(prefix)) out.push_back(c);
  return out;
}

// The first question about a window builds its state from the spec and stores it, so later answers
// come from the stored copy and not from the spec.
const WindowState& FakePlatform::state_of(WindowId id) {
  auto it = states.find(id);
  if (it != states.end()) return it->second;
  WindowState state;
  for (const auto& [wid, spec] : windows) {
    if (wid != id) continue;
    state.title = spec.title;
    state.resizable = spec.resizable;
    state.maximizable = spec.resizable;
  }
  return states.emplace(id, state).first->second;
}

Result<void> FakeBackend::known_window(WindowId id) const {
  if (platform_->query_error) return base::fail(*platform_->query_error);
  for (const auto& [wid, spec] : platform_->windows)
    if (wid == id) return {};
  return no_such_window();
}

std::vector<WindowId> FakeBackend::window_ids() const {
  std::vector<WindowId> ids;
  for (const auto& [id, spec] : platform_->windows) ids.push_back(id);
  return ids;
}

Result<WindowGeometry> FakeBackend::window_geometry(WindowId window) {
  record("window_geometry " + label_of(window));
  if (auto known = known_window(window); !known) return base::fail(known.error());
  if (auto it = platform_->geometry.find(window); it != platform_->geometry.end()) return it->second;
  WindowGeometry geometry;
  // Set explicitly, because an empty position means that the desktop keeps it from applications,
  // and the position commands would then fail.
  geometry.outer_position = PhysicalPosition{};
  geometry.inner_position = PhysicalPosition{};
  for (const auto& [wid, spec] : platform_->windows) {
    if (wid != window) continue;
    const PhysicalSize size{static_cast<std::uint32_t>(spec.inner_width), static_cast<std::uint32_t>(spec.inner_height)};
    // No frame is imitated: a spec of 800 by 600 gives 800 by 600 for all three sizes.
    geometry.outer_size = geometry.inner_size = geometry.webview_size = size;
  }
  return geometry;
}

Result<WindowState> FakeBackend::window_state(WindowId window) {
  record("window_state " + label_of(window));
  if (auto known = known_window(window); !known) return base::fail(known.error());
  return platform_->state_of(window);
}

std::vector<MonitorInfo> FakeBackend::monitors() {
  record("monitors");
  return platform_->monitor_list;
}

Result<std::optional<MonitorInfo>> FakeBackend::window_monitor(WindowId window) {
  record("window_monitor " + label_of(window));
  if (auto known = known_window(window); !known) return base::fail(known.error());
  const auto index = platform_->window_monitor_index;
  // An index past the end, such as 2 in a list of two monitors, reads as "on no monitor" and not
  // as an error.
  if (!index || *index >= platform_->monitor_list.size()) return std::optional<MonitorInfo>();
  return std::optional<MonitorInfo>(platform_->monitor_list[*index]);
}

Result<PhysicalPosition> FakeBackend::cursor_position() {
  record("cursor_position");
  if (!platform_->cursor) return error("the windowing system does not tell where the pointer is");
  return *platform_->cursor;
}

Result<void> FakeBackend::set_window_title(WindowId window, const std::string& title) {
  record("set_title " + label_of(window) + " " + title);
  if (auto known = known_window(window); !known) return known;
  // Fills the entry from the spec before the title changes; indexing the map alone would create a
  // default state and lose values such as resizable.
  platform_->states[window] = platform_->state_of(window);
  platform_->states[window].title = title;
  return {};
}

Result<void> FakeBackend::toggle_maximize_window(WindowId window) {
  record("toggle_maximize " + label_of(window));
  if (auto known = known_window(window); !known) return known;
  WindowState state = platform_->state_of(window);
  // A window that cannot be resized keeps its state, and the call still succeeds. The maximizable
  // flag plays no part.
  if (state.resizable) state.maximized = !state.maximized;
  platform_->states[window] = state;
  return {};
}

Result<void> FakeBackend::toggle_devtools(WindowId window) {
  record("toggle_devtools " + label_of(window));
  return known_window(window);
}

Result<void> FakeBackend::set_window_menu(WindowId window, const MenuBar& menu) {
  record("set_window_menu " + label_of(window));
  if (auto known = known_window(window); !known) return known;
  platform_->window_menus[window] = menu;
  return {};
}

Result<void> FakeBackend::popup_menu(WindowId window, const Submenu& menu, std::optional<std::pair<double, double>> at) {
  std::string where =
      at ? " at " + std::to_string(static_cast<int>(at->first)) + "," + std::to_string(static_cast<int>(at->second))
         : " at the pointer";
  record("popup_menu " + label_of(window) + where);
  if (auto known = known_window(window); !known) return known;
  platform_->popped_up = menu;
  return {};
}

// Leaves no line in the calls; a directory that was not scripted comes back empty.
std::optional<std::string> FakeBackend::platform_directory(PlatformDirectory which) const {
  auto it = platform_->directories.find(which);
  if (it == platform_->directories.end()) return std::nullopt;
  return it->second;
}

Result<RgbaImage> FakeBackend::decode_image(const std::vector<std::uint8_t>& bytes) {
  record("decode_image " + std::to_string(bytes.size()) + " bytes");
  if (!platform_->decoded_image) return error("the bytes are not an image this platform reads");
  // The scripted image's size stands for what its header says.
  const RgbaImage& image = *platform_->decoded_image;
  if (std::uint64_t{image.width} * image.height > max_image_pixels)
    return error(too_many_pixels(image.width, image.height));
  return image;
}

}  // namespace shell::fake
