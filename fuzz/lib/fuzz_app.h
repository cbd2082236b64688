// One application on the fake backend with window "main", shared by every input of a run.
// The harnesses run on the thread that made it, which the fake takes as the main thread.
#pragma once

#include <memory>

#include "context/application_context.h"
#include "shell/builder.h"
#include "shell/facilities/opener.h"
#include "shell/fake/fake_backend.h"

namespace fuzz_lib {

struct FuzzApp {
  std::unique_ptr<shell::App> app;
  std::shared_ptr<shell::fake::FakePlatform> platform;
  size_t events = 0;  // page events sent since the last reset
};

inline FuzzApp& fuzz_app() {
  static FuzzApp* shared = [] {
    auto* made = new FuzzApp;
    auto [backend, platform] = shell::fake::make_fake_backend();
    made->platform = platform;
    shell::Builder builder;
    builder.facility(std::make_unique<shell::OpenerFacility>());
    shell::ApplicationContext context;
    context.product_config.identifier = "app.ordano.fuzz";
    context.product_config.shell_names = ordano::make_shell_names();
    made->app = std::move(std::move(builder).build(std::move(context), std::move(backend))).value();
    shell::WindowSpec main;
    main.label = "main";
    if (!made->app->create_window(main).ok()) __builtin_trap();
    // A page listener, so every event also goes through the page delivery script.
    made->app->listen_in_page(platform->window_id("main"), "ordano://navigate", 1);
    made->app->listen("ordano://navigate", [made](const shell::Event&) { ++made->events; });
    return made;
  }();
  return *shared;
}

// Each input starts from an empty record, so a long run does not grow without end.
inline FuzzApp& fresh_fuzz_app() {
  FuzzApp& f = fuzz_app();
  f.platform->calls.clear();
  f.events = 0;
  return f;
}

}  // namespace fuzz_lib
