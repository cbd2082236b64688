// The running application: owns the context, the backend, the facilities and the handlers
// for the life of the process. The system's own code reaches every shell service through it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/backend.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/facility.h"

namespace shell {

class App;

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

 private:
  friend class Builder;
  void on_loop_ready();
  void request_exit(std::optional<int> code);

  ApplicationContext context_;
  std::unique_ptr<Backend> backend_;
  std::vector<std::unique_ptr<Facility>> facilities_;
  SetupStep setup_;
  std::vector<MenuListener> menu_listeners_;
  RunEventHandler on_run_event_;
};

}  // namespace shell
