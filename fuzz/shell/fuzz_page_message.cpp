// Any page message, from a granted page of window "main": the bridge answers every one, with
// a result or an error, and never crashes. The first byte picks whether the message carries
// the web view's key, so the commands themselves are reached too.
#include <cstdint>
#include <memory>
#include <string>

#include "context/application_context.h"
#include "shell/bridge.h"
#include "shell/builder.h"
#include "shell/fake/fake_backend.h"

namespace {

struct Harness {
  std::unique_ptr<shell::App> app;
  std::shared_ptr<shell::fake::FakePlatform> platform;
  shell::WindowId main = 0;
};

Harness& harness() {
  static Harness h = [] {
    auto [backend, platform] = shell::fake::make_fake_backend();
    auto app = std::move(shell::Builder()).build(ordano::build_application_context({}), std::move(backend));
    Harness made{std::move(app).value(), platform, 0};
    shell::WindowSpec spec;
    spec.label = "main";
    spec.url = "ordano-app://localhost/index.html";
    made.main = made.app->create_window(spec).value().id();
    return made;
  }();
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Harness& h = harness();
  std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    // Put the key in: {"key":"k", ...the rest as the message's members}
    body = "{\"key\":\"k\"," + (body.starts_with("{") ? body.substr(1) : body + "}");
  }
  const char* pages[] = {"ordano-app://localhost/index.html", "https://app.ordano.app/jobs", "http://127.0.0.2/"};
  std::string reply = shell::answer_page_message(*h.app,
                                                 {h.main, pages[(data[0] >> 1) % 3], body, "k"});
  if (reply.empty() || reply.front() != '{') __builtin_trap();
  h.platform->calls.clear();
  return 0;
}
