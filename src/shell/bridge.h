// The page-command bridge: a page's message becomes a checked call of a facility's command,
// and every message gets an answer, a result or an error text, never silence.
//
// Who asks is judged before anything of the message is read: the key must be the one the
// shell gave the main frame's current document, and both that document's address and the
// page's current address must be granted the command. Only then are the arguments read,
// bounded in size, and parsed.
#pragma once

#include <cstddef>
#include <string>

#include "shell/page_message.h"

namespace shell {

class App;

// The reply as JSON text: {"ok": result} or {"error": text}.
std::string answer_page_message(App& app, const PageMessage& message);

// The longest command key a message may name ("plugin:<facility>|<command>").
inline constexpr std::size_t max_command_key_length = 256;

}  // namespace shell
