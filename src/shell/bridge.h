// The page-command bridge: a page's message becomes a checked call of a facility's command,
// and every message gets an answer, a result or an error text, never silence.
#pragma once

#include <string>

#include "shell/window.h"

namespace shell {

class App;

struct PageMessage {
  WindowId webview;
  std::string page_url;      // the web view's URL at the moment of the call
  std::string body;          // JSON text: {"cmd": key, "args": {...}, "key": bridge key}
  std::string expected_key;  // what the main frame's page API of this web view sends
};

// The reply as JSON text: {"ok": result} or {"error": text}.
std::string answer_page_message(App& app, const PageMessage& message);

// The text in the page API bundle that each web view's own bridge key replaces.
inline constexpr char bridge_key_placeholder[] = "__ORDANO_BRIDGE_KEY__";

}  // namespace shell
