// Which window a window or web-view command means: the one its "label" argument names, or
// the caller's own when it names none. The platform answers questions on the main thread.
#pragma once

#include <string>

#include "shell/command.h"
#include "shell/facilities/command_args.h"
#include "shell/window.h"
#include "shell/window_info.h"

namespace shell {

ArgResult<Window> target_window(const CommandCall& call);

// The platform's geometry of that window.
ArgResult<WindowGeometry> geometry_of(const CommandCall& call);

}  // namespace shell
