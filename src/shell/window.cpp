/*
 * Turns each call on a window handle into a callback on a Backend, passed with the window's id to
 * the App.
 */
#include "shell/window.h"

#include "shell/app.h"

namespace shell {

// The callback owns copies of the id and the script, so it needs neither this handle nor the
// caller's string to outlive the call.
Result<void> Window::eval(const std::string& script) const {
  return app_->window_request(id_, [id = id_, script](Backend& b) { return b.eval_script(id, script); });
}

Result<void> Window::unminimize() const {
  return app_->window_request(id_, [id = id_](Backend& b) { return b.unminimize_window(id); });
}

Result<void> Window::show() const {
  return app_->window_request(id_, [id = id_](Backend& b) { return b.show_window(id); });
}

Result<void> Window::set_focus() const {
  return app_->window_request(id_, [id = id_](Backend& b) { return b.focus_window(id); });
}

}  // namespace shell
