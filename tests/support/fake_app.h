// Applications on the fake backend, as the tests and the fuzz replays build them: one builder,
// whose options say what differs from one group of tests to the next.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/app.h"
#include "shell/builder.h"
#include "shell/context.h"
#include "shell/error.h"
#include "shell/fake/fake_backend.h"
#include "shell/local_assets.h"
#include "shell/window.h"

struct FakeApp {
  std::unique_ptr<shell::App> app;
  std::shared_ptr<shell::fake::FakePlatform> platform;
};

struct FakeAppOptions {
  std::string identifier = "app.ordano.test";
  std::optional<std::vector<std::string>> argv;             // the process's arguments; none keeps the fake's
  std::function<void(shell::fake::FakePlatform&)> prepare;  // runs before the app is built
  bool opener = false;
  bool deep_link = false;                     // with the scheme "ordano" in its settings
  std::vector<std::string> granted;           // keys that window "main" may call from the local origin
  shell::MenuListener on_menu_event;          // the global menu-event listener, if any
  shell::AccessControlList access_control{};  // grants besides the keys above
  std::function<shell::Builder()> builder;    // the shell's configuration, if not the bare shell's
};

// The names the application hands to the shell, as it gives them.
shell::ShellNames test_names();

// A context that names only the application (and the names it hands to the shell).
shell::ApplicationContext test_context(std::string identifier = "app.ordano.test");

shell::WindowSpec window_labelled(std::string label,
                                  std::string url = shell::local_url(test_names().local_scheme, "index.html"));

shell::Result<FakeApp> build_fake_app(FakeAppOptions options);

// The application as the set-up step sees it: the opener and deep-link facilities, the product's
// identifier and, unless told otherwise, a launch without arguments.
FakeApp make_fake_app(std::vector<std::string> argv = {"/opt/ordano/ordano-desktop"},
                      std::function<void(shell::fake::FakePlatform&)> prepare = nullptr);

// Names each row of a case table by its test_name.
inline constexpr auto kRowName = [](const auto& row) { return row.param.test_name; };
