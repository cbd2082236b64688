#include "shell/facilities/window_target.h"

#include "shell/app.h"

namespace shell {

ArgResult<Window> target_window(const CommandCall& call) {
  if (!call.app.backend().is_main_thread()) return base::fail("windows answer on the main thread only");
  auto label = optional_text_arg(call.args, "label");
  if (!label) return base::fail(label.error());
  std::string wanted;
  if (*label) {
    wanted = **label;
  } else {
    auto own = call.app.labels_of(call.webview);
    if (!own) return base::fail("the calling window has closed");
    wanted = own->window;
  }
  auto window = call.app.get_window(wanted);
  if (!window) return base::fail("no window is labelled \"" + wanted + "\"");
  return *window;
}

ArgResult<WindowGeometry> geometry_of(const CommandCall& call) {
  auto window = target_window(call);
  if (!window) return base::fail(window.error());
  auto geometry = call.app.backend().window_geometry(window->id());
  if (!geometry) return base::fail(geometry.error());
  return std::move(geometry).value();
}

}  // namespace shell
