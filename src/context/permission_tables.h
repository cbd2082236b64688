// The permission catalogue of the facilities whose commands pages may call: built from tables
// compiled into the program, the same on every start.
#pragma once

#include <string_view>

#include "shell/acl/permission_catalogue.h"
#include "shell/facilities/app_info.h"

namespace ordano {

// The "core:app" command that reports the version of our desktop shell itself: the name under
// which the shell's app facility answers it.
inline constexpr std::string_view shell_version_command = shell::shell_version_command_name;

shell::PermissionCatalogue build_permission_catalogue();

}  // namespace ordano
