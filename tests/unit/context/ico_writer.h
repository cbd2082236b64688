// Writes small icon groups for tests: square 32-bit (or 1-bit) bitmaps with an AND mask.
#pragma once

#include <cstdint>
#include <vector>

struct FixtureImage {
  std::uint32_t size = 0;
  std::uint32_t bits = 32;         // 32, 24 or 1
  std::vector<std::uint8_t> bgra;  // top-down, 4 bytes a pixel (only the colour bytes count for 24)
  std::vector<bool> transparent;   // top-down mask bits; empty: no mask rows at all
  bool png = false;                // store a PNG signature instead of a bitmap
};

inline void put16(std::vector<std::uint8_t>& o, std::uint32_t v) {
  o.push_back(v & 0xff);
  o.push_back((v >> 8) & 0xff);
}
inline void put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
  put16(o, v & 0xffff);
  put16(o, v >> 16);
}

// Builds one bitmap as it is stored in an icon: header, palette for 1-bit images, colour rows,
// then mask rows. Unless png is set, bgra must hold size * size * 4 bytes at every depth, since
// each pixel is addressed even when its bytes go unused.
inline std::vector<std::uint8_t> bitmap_of(const FixtureImage& image) {
  std::vector<std::uint8_t> o;
  if (image.png) {
    o = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    return o;
  }
  const std::uint32_t n = image.size;
  put32(o, 40);
  put32(o, n);
  // Icon bitmaps state twice their height, counting colour and mask rows together. This holds here
  // even when no mask rows follow.
  put32(o, n * 2);
  put16(o, 1);
  put16(o, image.bits);
  for (int i = 0; i < 6; ++i) put32(o, 0);
  if (image.bits == 1) {  // a two-colour palette
    put32(o, 0x000000);
    put32(o, 0xffffff);
  }
  // Rows end on a 4-byte boundary: a 16-pixel mask row has 2 bytes of bits and gets 2 of padding.
  auto pad = [&o](size_t row_start) {
    while ((o.size() - row_start) % 4) o.push_back(0);
  };
  for (std::uint32_t y = n; y-- > 0;) {  // bottom-up
    size_t start = o.size();
    for (std::uint32_t x = 0; x < n; ++x) {
      const std::uint8_t* px = &image.bgra[(size_t{y} * n + x) * 4];
      if (image.bits == 32) o.insert(o.end(), px, px + 4);
      if (image.bits == 24) o.insert(o.end(), px, px + 3);
    }
    if (image.bits == 1)
      for (std::uint32_t x = 0; x < n; x += 8) o.push_back(0x55);
    pad(start);
  }
  if (!image.transparent.empty()) {
    for (std::uint32_t y = n; y-- > 0;) {
      size_t start = o.size();
      for (std::uint32_t x = 0; x < n; x += 8) {
        std::uint8_t byte = 0;
        // The leftmost pixel takes the highest bit. In a gradient() row starting at pixel 0,
        // pixels 0, 3 and 6 give 0x92.
        for (std::uint32_t b = 0; b < 8 && x + b < n; ++b)
          if (image.transparent[size_t{y} * n + x + b]) byte |= static_cast<std::uint8_t>(0x80 >> b);
        o.push_back(byte);
      }
      pad(start);
    }
  }
  return o;
}

inline std::vector<std::uint8_t> icon_group(const std::vector<FixtureImage>& images) {
  std::vector<std::uint8_t> o;
  put16(o, 0);
  put16(o, 1);
  put16(o, static_cast<std::uint32_t>(images.size()));
  std::vector<std::vector<std::uint8_t>> bodies;
  for (const auto& image : images) bodies.push_back(bitmap_of(image));
  // The first bitmap follows the 6-byte header and 16 bytes an entry, so at 22 for one image and
  // 38 for two. The bodies must be appended in directory order for the running offset to hold.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    // The size field is one byte, in which 0 stands for 256.
    o.push_back(images[i].size >= 256 ? 0 : static_cast<std::uint8_t>(images[i].size));
    o.push_back(images[i].size >= 256 ? 0 : static_cast<std::uint8_t>(images[i].size));
    o.push_back(0);
    o.push_back(0);
    put16(o, 1);
    put16(o, images[i].bits);
    put32(o, static_cast<std::uint32_t>(bodies[i].size()));
    put32(o, offset);
    offset += static_cast<std::uint32_t>(bodies[i].size());
  }
  for (const auto& body : bodies) o.insert(o.end(), body.begin(), body.end());
  return o;
}

// An image whose pixel i has blue i, green 2i, red 3i (mod 256) and the given alpha.
inline FixtureImage gradient(std::uint32_t size, std::uint8_t alpha, bool with_mask = true) {
  FixtureImage image;
  image.size = size;
  for (std::uint32_t i = 0; i < size * size; ++i) {
    image.bgra.push_back(static_cast<std::uint8_t>(i));
    image.bgra.push_back(static_cast<std::uint8_t>(2 * i));
    image.bgra.push_back(static_cast<std::uint8_t>(3 * i));
    image.bgra.push_back(alpha);
    // Without a mask the vector stays empty, which makes bitmap_of() leave out the mask rows
    // altogether.
    if (with_mask) image.transparent.push_back(i % 3 == 0);
  }
  return image;
}
