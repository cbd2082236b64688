// Events that the shell sends to pages and to native listeners: a name and a JSON payload.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace shell {

struct Event {
  std::string name;
  std::string payload;  // JSON text
};

using EventListener = std::function<void(const Event&)>;
using ListenerId = std::uint64_t;

// Names of letters, digits and "-", "/", ":", "_" only, so they can go into scripts as they are.
bool is_valid_event_name(std::string_view name);

}  // namespace shell
