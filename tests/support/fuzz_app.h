// One application on the fake backend with window "main", shared by every input of a run.
// The harnesses run on the thread that made it, which the fake takes as the main thread.
#pragma once

#include "support/fake_app.h"

namespace fuzz_support {

struct FuzzApp : FakeApp {
  size_t events = 0;  // page events sent since the last reset
};

inline FuzzApp& fuzz_app() {
  static FuzzApp* shared = [] {
    auto* made = new FuzzApp;
    FakeAppOptions options;
    options.identifier = "app.ordano.fuzz";
    options.opener = true;
    auto built = build_fake_app(std::move(options));
    if (!built.ok()) __builtin_trap();
    static_cast<FakeApp&>(*made) = std::move(built).value();
    shell::WindowSpec main;
    main.label = "main";
    if (!made->app->create_window(main).ok()) __builtin_trap();
    // A page listener, so every event also goes through the page delivery script.
    made->app->listen_in_page(made->platform->window_id("main"), "ordano://navigate", 1);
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

}  // namespace fuzz_support
