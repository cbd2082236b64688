// The shell's error value: what failed, in words a developer can act on. It is the text
// itself, as everywhere else in the program: a page command's refusal goes to the page as it
// is, and a platform failure passes through the facilities without being rewrapped.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace shell {

// The debug description printed by fatal start-up failures.
inline std::string debug_description(std::string_view error) { return "Error(\"" + std::string(error) + "\")"; }

template <class T>
using Result = base::Result<T, std::string>;

inline base::Failure<std::string> error(std::string message) { return {std::move(message)}; }

}  // namespace shell
