// GLib's errors as the shell's error texts.
#pragma once

#include <glib.h>

#include <string>

namespace shell::gtk {

// The error's message; the error stays its owner's (a g_autoptr(GError) as a rule).
inline std::string error_text(const GError* error) { return error ? error->message : "unknown error"; }

}  // namespace shell::gtk
