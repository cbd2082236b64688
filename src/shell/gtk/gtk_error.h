// GLib's errors as the shell's error texts.
#pragma once

#include <glib.h>

#include <string>

namespace shell::gtk {

// The error's message, and the error freed.
inline std::string take_error(GError* error) {
  std::string message = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

}  // namespace shell::gtk
