// An image as straight RGBA bytes, rows from top to bottom.
#pragma once

#include <cstdint>
#include <vector>

namespace shell {

struct RgbaImage {
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes: red, green, blue, alpha
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

}  // namespace shell
