// An image as straight RGBA bytes, rows from top to bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

struct RgbaImage {
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes: red, green, blue, alpha
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The largest image pages may make or decode: room for any icon or picture a page has reason
// to hand over, small enough that decoding one, or handing its pixels back, takes a fraction
// of a second.
inline constexpr std::uint32_t max_image_side = 2048;
inline constexpr std::uint64_t max_image_pixels = std::uint64_t{max_image_side} * max_image_side;

inline std::string too_many_pixels(std::uint64_t width, std::uint64_t height) {
  return "the image is " + std::to_string(width) + " × " + std::to_string(height) + " pixels; at most " +
         std::to_string(max_image_pixels) + " (" + std::to_string(max_image_side) + " × " +
         std::to_string(max_image_side) + ") are taken";
}

}  // namespace shell
