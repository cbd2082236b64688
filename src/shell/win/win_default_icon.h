// The default window icon on Windows: the program's own icon group, as the system hands it
// out at the system icon size, turned into RGBA pixels.
#pragma once

#include <optional>

#include "shell/rgba_image.h"

namespace shell::win {

// The image of icon group 32512 of the running executable at SM_CXICON x SM_CYICON. None
// when the group is missing, monochrome or cannot be read.
std::optional<RgbaImage> load_default_window_icon();

// The same for any icon group of the running executable, at a size given in place of the
// system metrics (a value below 1 means 32).
std::optional<RgbaImage> load_window_icon(int resource_id, int width, int height);

}  // namespace shell::win
