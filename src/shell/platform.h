// The backend of the platform this program was built for.
#pragma once

#include <memory>

#include "shell/backend.h"

namespace shell {

struct ClaimedInstance;
// The backend of a first copy whose single-instance guard the launcher claimed; takes over
// `claimed` (none: the backend claims the guard itself when asked).
std::unique_ptr<Backend> make_platform_backend(ClaimedInstance* claimed = nullptr);

}  // namespace shell
