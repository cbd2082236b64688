// A page command as the platform hands it over: who sent it, what they ask for, and the
// arguments, which are read only once the caller has passed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "shell/window.h"

namespace shell {

// The most a page may send in one message, counted as the page counts text (UTF-16 code
// units): room for the 100 MB event payloads and 50 MB command payloads that pages send,
// while a message of hundreds of megabytes is refused before it is read.
inline constexpr std::size_t max_page_message_chars = 128u * 1024 * 1024;
// Once read, the same text in UTF-8 takes at most three bytes per code unit.
inline constexpr std::size_t max_page_message_bytes = 3 * max_page_message_chars;

struct PageMessage {
  WindowId webview = 0;
  std::string page_url;      // the web view's URL at the moment of the call
  std::string document_url;  // the URL of the main frame's document that holds the key
  std::string command;       // "plugin:<facility>|<command>"
  std::string key;           // what the message carries
  std::string expected_key;  // the key the shell gave the main frame's current document
  // The arguments' JSON text; called at most once, after the caller has passed.
  std::function<std::string()> read_args;
};

}  // namespace shell
