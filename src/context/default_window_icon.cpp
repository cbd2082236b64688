/*
 * Turns an icon group in the ICO format into one square RGBA image of a requested size. The
 * directory is read into a list of usable bitmap entries, the best entry is picked and decoded to
 * top-down BGRA with an optional mask, and the result is scaled if its size differs. Transparency
 * comes from the image's own alpha, or from the mask when that alpha is zero throughout. The
 * intermediate entries only view the group's bytes, so the group must stay alive until decoding is
 * done.
 */
#include "context/default_window_icon.h"

#include <algorithm>
#include <vector>

#include "shell/icon_pixels.h"

extern const std::span<const std::uint8_t> ordano_embedded_icon_group;

namespace ordano {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Both readers are little-endian and check no bounds; callers must have tested the length first.
// Bytes 0x20 0x01 give 0x0120, which is 288.
std::uint32_t u16(Bytes b, size_t at) { return b[at] | (std::uint32_t{b[at + 1]} << 8); }
std::uint32_t u32(Bytes b, size_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }

struct DirEntry {
  std::uint32_t size;       // pixels square
  std::uint32_t bit_count;  // as the directory states it
  // A view into the icon group, not a copy.
  Bytes image;
};

bool is_png(Bytes image) {
  static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length test comes first so that the comparison cannot read past a short image.
  return image.size() >= 8 && std::equal(signature, signature + 8, image.begin());
}

std::vector<DirEntry> read_directory(Bytes group) {
  std::vector<DirEntry> entries;
  // The header is 6 bytes: a zero, the type 1 for icons, and the entry count. Entries of 16 bytes
  // follow, so three entries need 6 + 48 = 54 bytes. A directory cut short gives no entries at
  // all, whereas a single bad entry below is just skipped.
  if (group.size() < 6 || u16(group, 0) != 0 || u16(group, 2) != 1) return entries;
  const size_t count = u16(group, 4);
  if (group.size() < 6 + count * 16) return entries;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 6 + i * 16;
    // One byte cannot hold 256, so the format writes that size as 0.
    const std::uint32_t width = group[at] == 0 ? 256 : group[at];
    const std::uint32_t height = group[at + 1] == 0 ? 256 : group[at + 1];
    const std::uint32_t length = u32(group, at + 8), offset = u32(group, at + 12);
    // The offset is tested before it is subtracted, so the subtraction cannot wrap, and the sum of
    // offset and length, which could overflow 32 bits, is never formed.
    if (width != height || offset > group.size() || length > group.size() - offset) continue;
    Bytes image = group.subspan(offset, length);
    // Only bitmap images are read here; compressed (PNG) images are passed over.
    if (is_png(image)) continue;
    entries.push_back({width, u16(group, at + 6), image});
  }
  return entries;
}

// The image the system would pick for `size`: the exact size with the most colours, else
// the smallest larger one, else the largest.
const DirEntry* pick(const std::vector<DirEntry>& entries, std::uint32_t size) {
  const DirEntry* best = nullptr;
  // Lower is better: 0 exact, 1 larger, 2 smaller. For size 32 and entries 16, 48, 64, the 16 is
  // taken first, 48 replaces it by rank, and 64 loses to 48 as the larger of the two.
  auto rank = [size](const DirEntry& e) {
    if (e.size == size) return 0;
    return e.size > size ? 1 : 2;
  };
  for (const DirEntry& e : entries) {
    if (!best || rank(e) < rank(*best)) {
      best = &e;
      continue;
    }
    // From here both entries have the same rank. The strict comparisons keep the earlier entry on
    // a tie.
    if (rank(e) != rank(*best)) continue;
    if (rank(e) == 0 && e.bit_count > best->bit_count) best = &e;
    if (rank(e) == 1 && e.size < best->size) best = &e;
    if (rank(e) == 2 && e.size > best->size) best = &e;
  }
  return best;
}

struct Decoded {
  std::uint32_t size = 0;
  std::vector<std::uint8_t> bgra;  // top-down
  std::vector<std::uint8_t> mask;  // top-down, 4 bytes a pixel: 0 opaque, 255 transparent
  bool has_mask = false;
};

// Bitmap rows are padded to a multiple of 4 bytes. A 16-pixel mask row needs 2 bytes but takes (16
// + 31) / 32 * 4 = 4.
size_t row_bytes(std::uint32_t width, std::uint32_t bits) { return ((size_t{width} * bits + 31) / 32) * 4; }

// A device-independent bitmap: header, palette, colour rows and mask rows, bottom-up.
std::optional<Decoded> decode_bitmap(Bytes image, std::uint32_t size) {
  if (image.size() < 40 || u32(image, 0) < 40) return std::nullopt;
  const std::uint32_t header = u32(image, 0);
  // The stated height counts the colour rows and the mask rows together, so a 32-pixel icon states
  // 64.
  const std::uint32_t width = u32(image, 4), height = u32(image, 8) / 2;  // colour and mask
  const std::uint32_t bits = u16(image, 14), compression = u32(image, 16);
  // Requiring the directory's size also bounds the buffers below, as read_directory yields sizes
  // of at most 256.
  if (width != size || height != size || compression != 0) return std::nullopt;
  if (bits == 1) return std::nullopt;  // monochrome icons are not supported
  if (bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;

  std::uint32_t palette_count = bits <= 8 ? u32(image, 32) : 0;
  // A count of 0 means a full palette: 256 colours at 8 bits, 16 at 4 bits.
  if (bits <= 8 && palette_count == 0) palette_count = 1u << bits;
  // In 64 bits: a palette count near 2^32 must not wrap its size past this check.
  const std::uint64_t palette_bytes = std::uint64_t{palette_count} * 4;
  if (header > image.size() || palette_bytes > image.size() - header) return std::nullopt;
  const size_t palette = header, colour = palette + static_cast<size_t>(palette_bytes);
  const size_t colour_row = row_bytes(width, bits), mask_row = row_bytes(width, 1);
  if (colour_row * height > image.size() - colour) return std::nullopt;
  const size_t mask = colour + colour_row * height;

  Decoded out;
  out.size = size;
  out.bgra.resize(size_t{width} * height * 4);
  // A missing mask is no failure here, since an image with alpha of its own can do without one.
  out.has_mask = mask_row * height <= image.size() - mask;
  if (out.has_mask) out.mask.resize(out.bgra.size());
  for (std::uint32_t y = 0; y < height; ++y) {
    // Rows are stored bottom-up; output row 0 comes from stored row height - 1.
    const size_t src = colour + size_t{height - 1 - y} * colour_row;
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint8_t* px = &out.bgra[(size_t{y} * width + x) * 4];
      if (bits == 32 || bits == 24) {
        const size_t at = src + size_t{x} * (bits / 8);
        px[0] = image[at], px[1] = image[at + 1], px[2] = image[at + 2];
        // Alpha 0 for images without an alpha channel is what later makes load_default_window_icon
        // turn to the mask.
        px[3] = bits == 32 ? image[at + 3] : 0;
      } else {
        const size_t bit = size_t{x} * bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and takes the
        // high half of the byte, x = 1 shifts by 0 and takes the low half.
        const std::uint32_t index = (image[src + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // The bounds check above covered palette_count colours only, so a larger index must not be
        // looked up.
        if (index >= palette_count) return std::nullopt;
        const size_t at = palette + size_t{index} * 4;
        px[0] = image[at], px[1] = image[at + 1], px[2] = image[at + 2], px[3] = 0;
      }
      if (out.has_mask) {
        const size_t row = mask + size_t{height - 1 - y} * mask_row;
        const bool transparent = (image[row + x / 8] >> (7 - x % 8)) & 1;
        // The mask bit is spread over 4 bytes so that scale can treat the mask like the colour
        // pixels.
        std::fill_n(&out.mask[(size_t{y} * width + x) * 4], 4, transparent ? 255 : 0);
      }
    }
  }
  return out;
}

// Nearest-neighbour scaling of 4-byte pixels.
std::vector<std::uint8_t> scale(const std::vector<std::uint8_t>& pixels, std::uint32_t from, std::uint32_t to) {
  std::vector<std::uint8_t> out(size_t{to} * to * 4);
  for (std::uint32_t y = 0; y < to; ++y)
    for (std::uint32_t x = 0; x < to; ++x) {
      // Rounds down, so the source index stays below from. Going from 48 to 32, x = 31 reads 31 *
      // 48 / 32 = 46.
      const size_t sx = size_t{x} * from / to, sy = size_t{y} * from / to;
      std::copy_n(&pixels[(sy * from + sx) * 4], 4, &out[(size_t{y} * to + x) * 4]);
    }
  return out;
}

}  // namespace

std::span<const std::uint8_t> embedded_icon_group() { return ordano_embedded_icon_group; }

std::optional<shell::RgbaImage> load_default_window_icon(std::span<const std::uint8_t> icon_group, int system_icon_size) {
  // Handles values below 1 before the cast, which would turn a negative size into a huge one.
  const std::uint32_t size = system_icon_size < 1 ? 32 : static_cast<std::uint32_t>(system_icon_size);
  // Caps the output at 4096 * 4096 * 4 bytes, 64 MiB.
  if (size > 4096) return std::nullopt;
  const std::vector<DirEntry> entries = read_directory(icon_group);
  const DirEntry* entry = pick(entries, size);
  if (!entry) return std::nullopt;
  auto decoded = decode_bitmap(entry->image, entry->size);
  if (!decoded) return std::nullopt;

  std::vector<std::uint8_t> bgra = std::move(decoded->bgra);
  std::vector<std::uint8_t> mask = std::move(decoded->mask);
  if (decoded->size != size) {
    bgra = scale(bgra, decoded->size, size);
    if (decoded->has_mask) mask = scale(mask, decoded->size, size);
  }
  // Tested on the scaled pixels, with the mask already scaled to match. One non-zero alpha byte is
  // enough to keep the image's own alpha and ignore the mask.
  if (shell::every_alpha_is_zero(bgra)) {
    if (!decoded->has_mask) return std::nullopt;
    shell::take_alpha_from_mask(bgra, mask);
  }
  shell::swap_red_and_blue(bgra);
  return shell::RgbaImage{std::move(bgra), size, size};
}

}  // namespace ordano
