// An application on the fake backend with window "main", for calling page commands either
// straight at a facility or through the page-command bridge with its grant check.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/menu_routing.h"
#include "app/startup.h"
#include "context/application_context.h"
#include "shell/bridge.h"
#include "support/fake_app.h"

namespace page_test {

using ::kRowName;

inline constexpr char kBridgeKey[] = "test-bridge-key";

// A page of the application's local origin.
inline std::string local_page(std::string_view page = "index.html") {
  return shell::local_url(ordano::make_shell_names().local_scheme, page);
}

struct PageAppOptions {
  bool route_menu_events = false;      // the system's handle_menu_event as the global listener
  std::vector<std::string> granted{};  // keys that window "main" may call from the local origin
  // The program's own start-up configuration (its opener, notification, deep-link and
  // single-instance facilities, set-up step and menu routing) in place of the bare shell's.
  bool program_facilities = false;
  shell::AccessControlList access_control{};  // further grants, such as the program's own
};

struct PageApp : FakeApp {
  shell::WindowId main = 0;

  // "window|title" runs the command of that facility as a call from `from` (window "main"
  // when 0), past the bridge.
  shell::CommandResult call(std::string_view key, const nlohmann::json& args = nlohmann::json::object(),
                            shell::WindowId from = 0) {
    const size_t bar = key.find('|');
    shell::Facility* facility = app->facility(key.substr(0, bar));
    EXPECT_NE(facility, nullptr) << key;
    if (!facility) return base::fail("no facility");
    const shell::WindowId webview = from ? from : main;
    auto labels = app->labels_of(webview);
    static const std::vector<const shell::GrantEntry*> no_grants;
    return facility->handle_command(
        shell::CommandCall{*app, key.substr(bar + 1), args, webview, labels ? labels->webview : "", no_grants});
  }

  // The result, failing the test when the command fails.
  nlohmann::json ok(std::string_view key, const nlohmann::json& args = nlohmann::json::object(),
                    shell::WindowId from = 0) {
    auto result = call(key, args, from);
    EXPECT_TRUE(result.ok()) << key << " " << args.dump() << ": " << (result.ok() ? "" : result.error());
    return result.ok() ? result.value() : nlohmann::json();
  }

  // The error text, failing the test when the command succeeds.
  std::string refused(std::string_view key, const nlohmann::json& args = nlohmann::json::object(),
                      shell::WindowId from = 0) {
    auto result = call(key, args, from);
    EXPECT_FALSE(result.ok()) << key << " " << args.dump() << " answered " << (result.ok() ? result.value().dump() : "");
    return result.ok() ? "" : result.error();
  }

  // A page message through the bridge, as the main frame's current document of `from` sends
  // it; the reply as JSON.
  nlohmann::json bridge(const std::string& command_key, const nlohmann::json& args, shell::WindowId from = 0,
                        const std::string& page_url = local_page()) {
    return bridge_text(message(command_key, args.dump(), from, page_url));
  }

  // A message from `from`'s current local document with these argument text; change what
  // the test is about before sending it with bridge_text.
  shell::PageMessage message(const std::string& command_key, std::string args_text, shell::WindowId from = 0,
                             const std::string& page_url = local_page()) {
    shell::PageMessage m;
    m.webview = from ? from : main;
    m.page_url = page_url;
    m.document_url = page_url;
    m.command = command_key;
    m.key = kBridgeKey;
    m.expected_key = kBridgeKey;
    m.read_args = [this, text = std::move(args_text)] {
      ++args_read;
      return text;
    };
    return m;
  }

  nlohmann::json bridge_text(const shell::PageMessage& m) {
    return nlohmann::json::parse(shell::answer_page_message(*app, m));
  }

  int args_read = 0;  // how often the bridge read a message's arguments

  shell::WindowId open_window(const std::string& label) {
    auto made = app->create_window(window_labelled(label));
    EXPECT_TRUE(made.ok());
    return made.ok() ? made->id() : 0;
  }
};

inline std::unique_ptr<PageApp> make_page_app(PageAppOptions options = {}) {
  auto test = std::make_unique<PageApp>();
  FakeAppOptions app;
  app.granted = std::move(options.granted);
  app.access_control = std::move(options.access_control);
  if (options.program_facilities) app.builder = ordano::configure_shell;
  if (options.route_menu_events && !options.program_facilities) app.on_menu_event = ordano::handle_menu_event;
  auto built = build_fake_app(std::move(app));
  EXPECT_TRUE(built.ok());
  static_cast<FakeApp&>(*test) = std::move(built).value();
  test->main = test->open_window("main");
  return test;
}

}  // namespace page_test
