// The permission catalogue of the facilities whose commands pages may call: built from tables
// compiled into the program, the same on every start.
#pragma once

#include <string_view>

#include "shell/acl/permission_catalogue.h"

namespace ordano {

// The "core:app" command that reports the version of our desktop shell itself.
inline constexpr std::string_view shell_version_command = "shell_version";

shell::PermissionCatalogue build_permission_catalogue();

}  // namespace ordano
