// The icon fixtures, drawn by rule so that the generator (make_icon_fixtures) and the tests
// that read them back agree on every pixel.
#pragma once

#include <cstdint>

namespace icon_fixtures {

inline constexpr int size = 32;

// Resource ids of the fixtures inside the test program.
inline constexpr int alpha_zero_id = 101;     // 32 bits a pixel, every alpha 0, with a mask
inline constexpr int monochrome_id = 102;     // 1 bit a pixel
inline constexpr int missing_id = 999;        // no such icon group
inline constexpr int app_icon_file_id = 201;  // icons/icon.ico as raw bytes

struct Bgr {
  std::uint8_t blue, green, red;
};

// Every pixel a colour of its own, so that a row or column read from the wrong place shows.
constexpr Bgr colour(int x, int y) {
  return {static_cast<std::uint8_t>(x * 8 + 3), static_cast<std::uint8_t>(y * 8 + 5),
          static_cast<std::uint8_t>(0x80 ^ (x + 2 * y))};
}

// Transparent (a set mask bit) in a pattern that is neither symmetric nor periodic in
// rows, so that flipped or shifted masks give a different alpha.
constexpr bool transparent(int x, int y) { return x > y || (x + y) % 7 == 0; }

// The monochrome fixture's picture bit.
constexpr bool monochrome_white(int x, int y) { return (x / 4 + y / 3) % 2 == 1; }

}  // namespace icon_fixtures
