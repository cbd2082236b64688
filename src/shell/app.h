// The running application: owns the context, the backend, the facilities and the handlers
// for the life of the process. The system's own code reaches every shell service through it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <mutex>

#include "shell/backend.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/event.h"
#include "shell/facility.h"
#include "shell/menu.h"
#include "shell/window.h"

namespace shell {

class App;

// The program's own window; the others are made by its pages.
inline constexpr char main_window_label[] = "main";

struct MenuEvent {
  std::string id;  // the chosen item's identifier
};

struct RunEvent {
  enum class Kind { ready, exit_requested, exit };
  Kind kind = Kind::ready;
  std::optional<int> exit_code;  // exit_requested: the code asked for; none when the last window closed
  bool prevent_exit = false;     // exit_requested: a handler may keep the loop running
};

using SetupStep = std::function<base::Result<void, std::string>(App&)>;
using MenuListener = std::function<void(App&, const MenuEvent&)>;
using RunEventHandler = std::function<void(App&, RunEvent&)>;

class App {
 public:
  App(ApplicationContext context, std::unique_ptr<Backend> backend, std::vector<std::unique_ptr<Facility>> facilities,
      SetupStep setup, std::vector<MenuListener> menu_listeners);

  const ApplicationContext& context() const { return context_; }
  Backend& backend() { return *backend_; }

  Facility* facility(std::string_view name) const;
  template <class F>
  F* facility_as(std::string_view name) const {
    return dynamic_cast<F*>(facility(name));
  }
  std::vector<std::string> facility_names() const;

  // Runs the event loop until it ends; returns its exit code. When the loop is ready the
  // asset store's set-up runs, then the set-up step, once.
  int run(RunEventHandler on_run_event);

  // Asks the loop to end with this code (from any thread).
  void exit(int code);

  // Hands a menu choice to every global menu-event listener, on the main thread.
  void dispatch_menu_event(MenuEvent event);

  // Runs the task on the main thread, in call order.
  void run_on_main(std::function<void()> task) { backend_->invoke_on_main(std::move(task)); }

  // Windows. The lookup finds the window of that label only when every web view of it
  // carries the label too; nothing is cached.
  Result<Window> create_window(WindowSpec spec);
  std::optional<Window> get_window(std::string_view label) const;

  // Menus.
  MenuToolkit menus() { return MenuToolkit(*this); }
  // Makes the menu the application menu, shown by every window; returns the previous one.
  Result<std::shared_ptr<MenuBar>> set_app_menu(std::shared_ptr<MenuBar> menu);

  // Sends an event to every page listener of every web view, then to the native listeners
  // of that name. `payload` is JSON text.
  Result<void> emit(std::string_view event, std::string payload);
  // Only to the page listeners of web views with that label, then the native listeners.
  Result<void> emit_to(std::string_view label, std::string_view event, std::string payload);
  // The same two with the payload as a value already parsed (a page command's): it is written
  // out once and not read again.
  Result<void> emit_value(std::string_view event, const nlohmann::json& payload);
  Result<void> emit_value_to(std::string_view label, std::string_view event, const nlohmann::json& payload);
  ListenerId listen(std::string event, EventListener listener);
  void unlisten(ListenerId id);
  // Removes a page listener, only when it belongs to that web view.
  void unlisten_in_page(WindowId webview, ListenerId id);
  // A page's listener, registered through the event commands: the page's callback number.
  ListenerId listen_in_page(WindowId webview, std::string event, std::uint64_t callback);

  struct Labels {
    std::string window;
    std::string webview;
  };
  std::optional<Labels> labels_of(WindowId webview) const;

  // Runs the task once, when the next document of that web view begins.
  void once_document_started(WindowId webview, std::function<void()> task);

  // Platform reports.
  void on_window_closed(WindowId id);
  void on_document_started(WindowId id);

 private:
  friend class Builder;
  friend class Window;
  // Runs a request for a window: at once on the main thread (failing when the window has
  // gone), else forwarded to the main thread in call order.
  Result<void> window_request(WindowId id, std::function<Result<void>(Backend&)> request);
  void on_loop_ready();
  void request_exit(std::optional<int> code);
  Result<void> deliver(std::optional<std::string_view> label, std::string_view event, std::string payload);
  // `payload` is known to be JSON of at most max_json_depth levels.
  Result<void> deliver_json(std::optional<std::string_view> label, std::string_view event, std::string payload);
  Result<void> deliver_value(std::optional<std::string_view> label, std::string_view event,
                             const nlohmann::json& payload);

  struct WindowRecord {
    WindowId id;
    std::string label;
    std::string webview_label;
  };
  struct PageListener {
    ListenerId id;
    WindowId webview;
    std::string event;
    std::uint64_t callback;
  };
  struct NativeListener {
    ListenerId id;
    std::string event;
    std::shared_ptr<EventListener> listener;
  };

  ApplicationContext context_;
  std::unique_ptr<Backend> backend_;
  std::vector<std::unique_ptr<Facility>> facilities_;
  SetupStep setup_;
  std::vector<MenuListener> menu_listeners_;
  RunEventHandler on_run_event_;

  // Windows, listeners, the application menu. Lock order: last. The menu facility holds its
  // own mutex while it sets the application menu, which takes this one; so this one is never
  // held while calling out of the App (backend, facilities, listeners, tasks).
  mutable std::mutex registry_mutex_;
  std::vector<WindowRecord> windows_;
  std::vector<PageListener> page_listeners_;
  std::vector<NativeListener> native_listeners_;
  ListenerId next_listener_id_ = 1;
  std::shared_ptr<MenuBar> app_menu_;
  std::vector<std::pair<WindowId, std::function<void()>>> document_tasks_;
};

}  // namespace shell
