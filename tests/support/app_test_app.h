// An application on the fake backend for the system's own logic, with one ordered record of
// what reached the platform and which page events were sent.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/navigate.h"
#include "support/fake_app.h"

namespace app_test {

using ::kRowName;

struct TestApp : FakeApp {
  std::vector<std::string> trace;  // platform calls and "event <name> <payload>", in order
  size_t calls_seen = 0;

  // Platform calls made since the last look.
  void catch_up() {
    while (calls_seen < platform->calls.size()) trace.push_back(platform->calls[calls_seen++]);
  }
  std::vector<std::string> take_trace() {
    catch_up();
    return std::exchange(trace, {});
  }
};

struct TestAppOptions {
  bool main_window = true;
  bool opener = true;
};

// Native listeners of both page events write into the trace, so an event shows up right
// after the platform calls that came before it.
inline std::unique_ptr<TestApp> make_test_app(TestAppOptions options = {}) {
  auto test = std::make_unique<TestApp>();
  FakeAppOptions app;
  app.opener = options.opener;
  auto built = build_fake_app(std::move(app));
  EXPECT_TRUE(built.ok());
  static_cast<FakeApp&>(*test) = std::move(built).value();
  if (options.main_window) {
    auto window = test->app->create_window(window_labelled("main"));
    EXPECT_TRUE(window.ok());
  }
  for (const char* name : {ordano::kNavigateEvent, ordano::kLogoutEvent}) {
    test->app->listen(name, [t = test.get()](const shell::Event& event) {
      t->catch_up();
      t->trace.push_back("event " + event.name + " " + event.payload);
    });
  }
  test->calls_seen = test->platform->calls.size();  // building is not what the tests look at
  return test;
}

inline std::string navigate_page(const std::string& page) {
  return "event ordano://navigate {\"page\":\"" + page + "\",\"path\":null}";
}
inline std::string navigate_path(const std::string& path) {
  return "event ordano://navigate {\"page\":null,\"path\":\"" + path + "\"}";
}
// The location change of a path load: a replace, told to the page, while the local splash
// page shows; else an assignment.
inline std::string location_assign(const std::string& quoted_url) {
  return "eval main if(window.location.protocol===\"ordano-app:\"){window.__ORDANO_SHELL_NAVIGATED__=true;"
         "window.location.replace(" +
         quoted_url + ")}else window.location.assign(" + quoted_url + ")";
}

// Sets the run-time variables for one test and puts the process environment back after it.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(std::vector<std::string> names) {
    for (std::string& name : names) {
      const char* value = std::getenv(name.c_str());
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
      ::unsetenv(name.c_str());
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  // None unsets it.
  void set(const std::string& name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

inline constexpr char kNotUtf8[] = "https://bad.example.test/\xff";

}  // namespace app_test
