#include "shell/software_rendering.h"

#include <array>

namespace shell {

std::vector<EnvironmentSetting> software_rendering_settings(bool has_gpu_render_node,
                                                            const std::function<bool(std::string_view)>& user_set) {
  std::vector<EnvironmentSetting> settings;
  if (has_gpu_render_node) return settings;

  // WebKit's shared-memory path works everywhere.
  if (!user_set("WEBKIT_DISABLE_DMABUF_RENDERER") && !user_set("WEBKIT_FORCE_DMABUF_RENDERER"))
    settings.push_back({"WEBKIT_DISABLE_DMABUF_RENDERER", "1", false});

  // With GL off GDK makes no GL context at all: measured on llvmpipe, the process tree holds
  // less memory than with GSK_RENDERER=cairo alone, which still starts GL, and a cold start
  // paints sooner than with GTK's GL renderer. Naming cairo as well spares GSK a failed try of
  // its GL renderer (and its message) for every surface. Any of GTK's renderer or debug
  // variables is the user's choice instead.
  constexpr std::array<std::string_view, 5> gtk_choices = {"GSK_RENDERER", "GDK_DEBUG", "GDK_DISABLE", "GDK_GL_DISABLE",
                                                           "GDK_GL"};
  for (std::string_view name : gtk_choices) {
    if (user_set(name)) return settings;
  }
  settings.push_back({"GDK_DEBUG", "gl-disable", true});
  settings.push_back({"GSK_RENDERER", "cairo", true});
  return settings;
}

}  // namespace shell
