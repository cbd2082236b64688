// Runs a job on a thread of its own with a given stack reservation and waits for it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "base/result.h"

namespace ordano {

inline constexpr std::size_t context_thread_stack_bytes = 8 * 1024 * 1024;
// What debuggers show for the thread that makes the generated context; Linux keeps at most
// 15 bytes of a thread's name and refuses longer ones.
inline constexpr char context_thread_name[] = "ordano-context";

// Fails, with the operating system's description, only when the thread cannot start.
base::Result<void, std::string> run_on_thread_and_join(const char* name, std::size_t stack_bytes,
                                                       std::function<void()> job);

}  // namespace ordano
