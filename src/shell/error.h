// The shell's error value: what failed, in words a developer can act on.
#pragma once

#include <string>

#include "base/result.h"

namespace shell {

struct Error {
  std::string message;
};

// The debug description printed by fatal start-up failures.
inline std::string debug_description(const Error& error) { return "Error(\"" + error.message + "\")"; }

template <class T>
using Result = base::Result<T, Error>;

inline base::Failure<Error> error(std::string message) { return {Error{std::move(message)}}; }

}  // namespace shell
