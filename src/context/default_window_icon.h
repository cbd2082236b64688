// The default window icon: the image of the program's own icon group at the system icon
// size, as RGBA pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "shell/rgba_image.h"

namespace ordano {

// The icon at `system_icon_size` pixels square (a value below 1 means 32), read from an
// icon group in the ICO format. Every failure gives none: an unreadable group, no colour
// image, a monochrome image, a mask that is needed and missing.
std::optional<shell::RgbaImage> load_default_window_icon(std::span<const std::uint8_t> icon_group, int system_icon_size);

// The program's own icon group (icons/icon.ico, embedded at build time).
std::span<const std::uint8_t> embedded_icon_group();

}  // namespace ordano
