// Pixel rules of the default window icon, shared by every platform's icon reader: the
// colour bitmap comes as blue-green-red-alpha bytes, the mask as 32-bit pixels whose first
// byte is 0 where the icon is opaque.
#pragma once

#include <cstdint>
#include <span>

namespace shell {

bool every_alpha_is_zero(std::span<const std::uint8_t> bgra);

// For every pixel index below the smaller pixel count: alpha 255 where the mask pixel's
// first byte is 0, else 0.
void take_alpha_from_mask(std::span<std::uint8_t> bgra, std::span<const std::uint8_t> mask);

// Blue-green-red-alpha to red-green-blue-alpha, in place.
void swap_red_and_blue(std::span<std::uint8_t> pixels);

}  // namespace shell
