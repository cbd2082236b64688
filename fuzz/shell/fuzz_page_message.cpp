// Page messages from window "main": the bridge answers every one, with a result or an error,
// and never crashes. The first byte picks whether the messages carry the document's key and
// which page sends them, so the commands themselves are reached too. The rest is one message
// a line, "<command>\t<arguments>"; a line "*<n> <command>\t<arguments>" sends that message
// n times (at most 1000, past every bound of page menus), each "$" in the arguments replaced by the "rid" of the previous
// answer, so chains of nested menus and long lists of items are reached as well as single
// image and path arguments.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "context/application_context.h"
#include "shell/bridge.h"
#include "shell/builder.h"
#include "shell/facilities/resources_commands.h"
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

// What one input made (resources, listeners, windows) neither piles up nor changes what the
// next one finds.
void forget_input(Harness& h, shell::ResourceId first) {
  shell::ResourceTable* table = shell::resource_table(*h.app);
  const shell::ResourceId end = table->add(std::make_shared<shell::Resource>());
  for (shell::ResourceId id = first; id <= end; ++id) table->close(id);
  for (const auto& [id, spec] : h.platform->windows)
    if (id != h.main) h.platform->runtime->events.window_closed(id);
  h.platform->windows.erase(std::remove_if(h.platform->windows.begin(), h.platform->windows.end(),
                                           [&](const auto& w) { return w.first != h.main; }),
                            h.platform->windows.end());
  h.platform->runtime->events.document_started(h.main);
  h.platform->calls.clear();
}

// The digits of the reply from `start` on; "0" when there are none.
std::string digits_at(const std::string& reply, size_t start) {
  size_t end = start;
  while (end < reply.size() && reply[end] >= '0' && reply[end] <= '9') ++end;
  return end > start ? reply.substr(start, end - start) : "0";
}

std::string last_rid(const std::string& reply) {
  if (const size_t at = reply.find("\"rid\":"); at != std::string::npos) return digits_at(reply, at + 6);
  // A bare number: {"ok":7}
  return reply.starts_with("{\"ok\":") ? digits_at(reply, 6) : "0";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Harness& h = harness();
  const shell::ResourceId first = shell::resource_table(*h.app)->add(std::make_shared<shell::Resource>());
  const char* pages[] = {"ordano-app://localhost/index.html", "https://app.ordano.app/jobs", "http://127.0.0.2/"};
  const std::string page = pages[(data[0] >> 1) % 3];
  const bool with_key = data[0] & 1;
  // Some messages come from a document other than the one that holds the key.
  const std::string document = (data[0] & 8) ? std::string("http://127.0.0.2/") : page;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string rid = "0";
  int sent = 0;
  while (!rest.empty() && sent < 5000) {
    size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
    int times = 1;
    if (line.starts_with("*")) {
      size_t digits = 1;
      times = 0;
      while (digits < line.size() && digits < 6 && line[digits] >= '0' && line[digits] <= '9')
        times = times * 10 + (line[digits++] - '0');
      if (times > 1000) times = 1000;
      line.remove_prefix(digits);
      if (line.starts_with(" ")) line.remove_prefix(1);
    }
    const size_t tab = line.find('\t');
    const std::string command(line.substr(0, tab));
    const std::string args(tab == std::string_view::npos ? std::string_view("{}") : line.substr(tab + 1));
    for (int i = 0; i < times; ++i, ++sent) {
      std::string text = args;
      for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + rid.size()))
        text.replace(at, 1, rid);
      shell::PageMessage message;
      message.webview = h.main;
      message.page_url = page;
      message.document_url = document;
      message.command = command;
      message.key = with_key ? "k" : "";
      message.expected_key = "k";
      message.read_args = [&text] { return text; };
      const std::string reply = shell::answer_page_message(*h.app, message);
      if (reply.empty() || reply.front() != '{') __builtin_trap();
      rid = last_rid(reply);
    }
  }
  forget_input(h, first);
  return 0;
}
