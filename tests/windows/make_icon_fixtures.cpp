// Writes the icon fixtures of the Windows tests: alpha_zero.ico (32 bits a pixel, every
// alpha 0, transparency in the mask) and monochrome.ico (1 bit a pixel).
//   make_icon_fixtures <output folder>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "icon_fixtures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using icon_fixtures::size;

void put16(Bytes& out, std::uint32_t v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}
void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

size_t row_bytes(int bits) { return ((size_t(size) * bits + 31) / 32) * 4; }

// Rows of 1-bit pixels, bottom row first as the format wants.
Bytes bit_rows(bool (*bit)(int, int)) {
  Bytes out;
  for (int y = size - 1; y >= 0; --y) {
    Bytes row(row_bytes(1), 0);
    for (int x = 0; x < size; ++x)
      if (bit(x, y)) row[x / 8] |= 0x80 >> (x % 8);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// A device-independent bitmap as an icon image: header, palette, colour rows, mask rows.
Bytes image(int bits, const Bytes& palette, const Bytes& colour_rows) {
  Bytes out;
  put32(out, 40);
  put32(out, size);
  put32(out, size * 2);  // colour and mask
  put16(out, 1);
  put16(out, bits);
  put32(out, 0);  // no compression
  put32(out, static_cast<std::uint32_t>(colour_rows.size() + row_bytes(1) * size));
  put32(out, 0);
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(palette.size() / 4));
  put32(out, 0);
  out.insert(out.end(), palette.begin(), palette.end());
  out.insert(out.end(), colour_rows.begin(), colour_rows.end());
  const Bytes mask = bit_rows(icon_fixtures::transparent);
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

Bytes icon_file(int bits, const Bytes& img) {
  Bytes out;
  put16(out, 0);
  put16(out, 1);  // icon
  put16(out, 1);  // one image
  out.push_back(size);
  out.push_back(size);
  out.push_back(bits == 1 ? 2 : 0);
  out.push_back(0);
  put16(out, 1);
  put16(out, bits);
  put32(out, static_cast<std::uint32_t>(img.size()));
  put32(out, 6 + 16);
  out.insert(out.end(), img.begin(), img.end());
  return out;
}

Bytes alpha_zero_icon() {
  Bytes rows;
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) {
      const icon_fixtures::Bgr c = icon_fixtures::colour(x, y);
      rows.insert(rows.end(), {c.blue, c.green, c.red, 0});
    }
  return icon_file(32, image(32, {}, rows));
}

Bytes monochrome_icon() {
  const Bytes palette = {0, 0, 0, 0, 255, 255, 255, 0};
  return icon_file(1, image(1, palette, bit_rows(icon_fixtures::monochrome_white)));
}

bool write(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon_fixtures <output folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  if (!write(folder + "/alpha_zero.ico", alpha_zero_icon()) || !write(folder + "/monochrome.ico", monochrome_icon())) {
    std::fprintf(stderr, "make_icon_fixtures: cannot write to %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
