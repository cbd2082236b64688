// The backend of the platform this program was built for.
#pragma once

#include <memory>

#include "shell/backend.h"

namespace shell {

std::unique_ptr<Backend> make_platform_backend();

}  // namespace shell
