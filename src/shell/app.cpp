#include "shell/app.h"

#include <utility>

#include "shell/fatal.h"

namespace shell {

App::App(ApplicationContext context, std::unique_ptr<Backend> backend, std::vector<std::unique_ptr<Facility>> facilities,
         SetupStep setup, std::vector<MenuListener> menu_listeners)
    : context_(std::move(context)),
      backend_(std::move(backend)),
      facilities_(std::move(facilities)),
      setup_(std::move(setup)),
      menu_listeners_(std::move(menu_listeners)) {}

Facility* App::facility(std::string_view name) const {
  for (const auto& f : facilities_)
    if (f->name() == name) return f.get();
  return nullptr;
}

std::vector<std::string> App::facility_names() const {
  std::vector<std::string> names;
  for (const auto& f : facilities_) names.push_back(f->name());
  return names;
}

int App::run(RunEventHandler on_run_event) {
  on_run_event_ = std::move(on_run_event);
  int code = backend_->run_loop([this] { on_loop_ready(); });
  RunEvent event{RunEvent::Kind::exit, code, false};
  if (on_run_event_) on_run_event_(*this, event);
  return code;
}

void App::on_loop_ready() {
  RunEvent ready{RunEvent::Kind::ready, std::nullopt, false};
  if (on_run_event_) on_run_event_(*this, ready);
  // The configuration declares no windows of its own; the set-up step makes them.
  context_.asset_store.setup();
  // Taken out first, so that the step can never run twice.
  SetupStep step = std::exchange(setup_, nullptr);
  if (!step) return;
  auto result = step(*this);
  if (!result) fatal("Failed to setup app: error encountered during setup hook: " + result.error());
}

void App::exit(int code) {
  backend_->invoke_on_main([this, code] { request_exit(code); });
}

void App::request_exit(std::optional<int> code) {
  RunEvent event{RunEvent::Kind::exit_requested, code, false};
  if (on_run_event_) on_run_event_(*this, event);
  if (event.prevent_exit) return;
  backend_->quit_loop(code.value_or(0));
}

void App::dispatch_menu_event(MenuEvent event) {
  backend_->invoke_on_main([this, event = std::move(event)] {
    for (const auto& listener : menu_listeners_) listener(*this, event);
  });
}

}  // namespace shell
