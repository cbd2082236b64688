// The default window icon read back from this program's own resources: the application's
// icon group at the sizes the system would ask for, the fixture without alpha, the
// monochrome fixture and a missing group.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "check.h"
#include "handle_headroom.h"
#include "icon_fixtures.h"
#include "shell/win/win_default_icon.h"
#include "test_groups.h"

namespace checks {
namespace {

using shell::RgbaImage;
using Bytes = std::span<const std::uint8_t>;

std::uint32_t u16(Bytes b, size_t at) { return b[at] | (std::uint32_t{b[at + 1]} << 8); }
std::uint32_t u32(Bytes b, size_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }

Bytes app_icon_file() {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(icon_fixtures::app_icon_file_id), MAKEINTRESOURCEW(10));
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return {};
  return {static_cast<const std::uint8_t*>(LockResource(loaded)), SizeofResource(module, found)};
}

// The expected image: the icon file's own 32-bit image of that size, rows turned top-down,
// its alpha as stored (the application icon has a real alpha channel).
std::optional<RgbaImage> expected_app_icon(std::uint32_t size) {
  const Bytes file = app_icon_file();
  if (file.size() < 6) return std::nullopt;
  for (size_t i = 0; i < u16(file, 4) && 6 + i * 16 + 16 <= file.size(); ++i) {
    const size_t entry = 6 + i * 16;
    if (file[entry] != size || u16(file, entry + 6) != 32) continue;
    const size_t offset = u32(file, entry + 12), length = u32(file, entry + 8);
    if (offset > file.size() || length > file.size() - offset || length < 40) return std::nullopt;
    const Bytes image = file.subspan(offset, length);
    const size_t pixels = u32(image, 0);  // after the header
    if (pixels > image.size() || size_t{size} * size * 4 > image.size() - pixels) return std::nullopt;
    RgbaImage out{std::vector<std::uint8_t>(size_t{size} * size * 4), size, size};
    for (std::uint32_t y = 0; y < size; ++y)
      for (std::uint32_t x = 0; x < size; ++x) {
        const size_t from = pixels + (size_t{size - 1 - y} * size + x) * 4, to = (size_t{y} * size + x) * 4;
        out.rgba[to] = image[from + 2], out.rgba[to + 1] = image[from + 1];
        out.rgba[to + 2] = image[from], out.rgba[to + 3] = image[from + 3];
      }
    return out;
  }
  return std::nullopt;
}

RgbaImage expected_alpha_zero() {
  using namespace icon_fixtures;
  RgbaImage out{std::vector<std::uint8_t>(size * size * 4), size, size};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Bgr c = colour(x, y);
      std::uint8_t* px = &out.rgba[(y * size + x) * 4];
      px[0] = c.red, px[1] = c.green, px[2] = c.blue, px[3] = transparent(x, y) ? 0 : 255;
    }
  return out;
}

// Empty when equal, else where the images first differ.
std::string difference(const std::optional<RgbaImage>& got, const std::optional<RgbaImage>& want) {
  if (!got && !want) return {};
  if (!got) return "no icon";
  if (!want) return "an icon of " + std::to_string(got->width) + "x" + std::to_string(got->height) + ", none expected";
  if (got->width != want->width || got->height != want->height || got->rgba.size() != want->rgba.size())
    return std::to_string(got->width) + "x" + std::to_string(got->height) + " pixels, not " +
           std::to_string(want->width) + "x" + std::to_string(want->height);
  for (size_t i = 0; i < got->rgba.size(); ++i)
    if (got->rgba[i] != want->rgba[i]) {
      const size_t pixel = i / 4;
      return "pixel (" + std::to_string(pixel % got->width) + "," + std::to_string(pixel / got->width) + ") byte " +
             std::to_string(i % 4) + " is " + std::to_string(got->rgba[i]) + ", not " + std::to_string(want->rgba[i]);
    }
  return {};
}

struct IconCase {
  const char* name;
  int resource_id;
  int metric;  // what the system metrics would say
  std::optional<RgbaImage> expected;
};

}  // namespace

void icon_tests() {
  const auto app_32 = expected_app_icon(32), app_48 = expected_app_icon(48);
  if (!check("icon: expected images found in icons/icon.ico", app_32 && app_48, "no 32-bit image of 32 or 48 px"))
    return;

  const IconCase cases[] = {
      {"icon: application icon at 32 px", 32512, 32, app_32},
      {"icon: application icon at 48 px", 32512, 48, app_48},
      {"icon: a system icon size of 0 gives 32 px", 32512, 0, app_32},
      {"icon: a negative system icon size gives 32 px", 32512, -5, app_32},
      {"icon: all alpha 0 takes alpha from the mask", icon_fixtures::alpha_zero_id, 32, expected_alpha_zero()},
      {"icon: a monochrome icon gives none", icon_fixtures::monochrome_id, 32, std::nullopt},
      {"icon: a missing icon group gives none", icon_fixtures::missing_id, 32, std::nullopt},
  };
  for (const IconCase& c : cases) {
    const std::string why = difference(shell::win::load_window_icon(c.resource_id, c.metric, c.metric), c.expected);
    check(c.name, why.empty(), why);
  }

  // Wine and Windows both report 32 for SM_CXICON unless told otherwise.
  const int system_size = GetSystemMetrics(SM_CXICON);
  const std::string why = difference(shell::win::load_default_window_icon(), expected_app_icon(system_size));
  check("icon: default window icon at the system icon size", why.empty(), why);

  // Every handle taken is given back, on every path through the loader.
  const struct {
    const char* name;
    int resource_id;
    bool gives_icon;
  } paths[] = {
      {"an icon with alpha", 32512, true},
      {"an icon without alpha", icon_fixtures::alpha_zero_id, true},
      {"a monochrome icon", icon_fixtures::monochrome_id, false},
      {"a missing icon group", icon_fixtures::missing_id, false},
  };
  for (const auto& path : paths)
    shell::win::load_window_icon(path.resource_id, 32, 32);  // the system's own first-use objects
  constexpr int headroom = 64, rounds = 100;
  for (const auto& path : paths) {
    HandleHeadroom tables(headroom);
    if (!tables.filled()) {
      check(std::string("icon: no handle left behind by ") + path.name, false, "the handle tables cannot be filled");
      continue;
    }
    bool as_expected = true;
    for (int i = 0; i < rounds; ++i)
      as_expected = as_expected && shell::win::load_window_icon(path.resource_id, 32, 32).has_value() == path.gives_icon;
    const int gdi = tables.free_gdi_slots(), user = tables.free_user_slots();
    check(std::string("icon: no handle left behind by ") + path.name, as_expected && gdi == headroom && user == headroom,
          as_expected ? std::to_string(headroom - gdi) + " GDI and " + std::to_string(headroom - user) +
                            " USER handles gone after " + std::to_string(rounds) + " loads"
                      : "a load went otherwise with the tables nearly full");
  }
}

}  // namespace checks
