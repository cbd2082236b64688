#include "shell/icon_pixels.h"

#include <algorithm>
#include <utility>

namespace shell {

bool every_alpha_is_zero(std::span<const std::uint8_t> bgra) {
  for (size_t i = 3; i < bgra.size(); i += 4)
    if (bgra[i] != 0) return false;
  return true;
}

void take_alpha_from_mask(std::span<std::uint8_t> bgra, std::span<const std::uint8_t> mask) {
  const size_t pixels = std::min(bgra.size() / 4, mask.size() / 4);
  for (size_t i = 0; i < pixels; ++i) bgra[i * 4 + 3] = mask[i * 4] == 0 ? 255 : 0;
}

void swap_red_and_blue(std::span<std::uint8_t> pixels) {
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
}

}  // namespace shell
