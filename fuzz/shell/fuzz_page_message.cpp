// Page messages from window "main": the bridge answers every one, with a result or an error,
// and never crashes. The first byte picks whether the messages carry the document's key and
// which page sends them, so the commands themselves are reached too. The rest is one message
// a line, "<command>\t<arguments>"; a line "*<n> <command>\t<arguments>" sends that message
// n times (at most 1000, past every bound of page menus), each "$" in the arguments replaced by the "rid" of the previous
// answer, so chains of nested menus and long lists of items are reached as well as single
// image and path arguments.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

// A fresh application for every input, so what one input made (menus, images) neither
// piles up nor changes what the next one finds.
Harness make_harness() {
  auto [backend, platform] = shell::fake::make_fake_backend();
  auto app = std::move(shell::Builder()).build(ordano::build_application_context({}), std::move(backend));
  Harness made{std::move(app).value(), platform, 0};
  shell::WindowSpec spec;
  spec.label = "main";
  spec.url = "ordano-app://localhost/index.html";
  made.main = made.app->create_window(spec).value().id();
  return made;
}

std::string last_rid(const std::string& reply) {
  const size_t at = reply.find("\"rid\":");
  if (at == std::string::npos) {
    // A bare number: {"ok":7}
    if (reply.starts_with("{\"ok\":")) {
      size_t end = 6;
      while (end < reply.size() && reply[end] >= '0' && reply[end] <= '9') ++end;
      if (end > 6) return reply.substr(6, end - 6);
    }
    return "0";
  }
  size_t end = at + 6;
  while (end < reply.size() && reply[end] >= '0' && reply[end] <= '9') ++end;
  return end > at + 6 ? reply.substr(at + 6, end - at - 6) : "0";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Harness h = make_harness();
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
  return 0;
}
