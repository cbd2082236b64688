#include "shell/win/win_default_icon.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "shell/icon_pixels.h"

namespace shell::win {
namespace {

constexpr int default_icon_group = 32512;

bool is_handle(const void* handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// Each owner releases its handle when it goes, so that every way out of the loader frees
// what was taken until then. Declared in the order taken, they are released in reverse:
// colour bitmap, mask bitmap, icon.
struct OwnedIcon {
  HICON handle;
  ~OwnedIcon() { DestroyIcon(handle); }
};
struct OwnedBitmap {
  HBITMAP handle;
  ~OwnedBitmap() {
    if (is_handle(handle)) DeleteObject(handle);
  }
};
struct OwnedMemoryDc {
  HDC handle;
  ~OwnedMemoryDc() {
    if (handle) DeleteDC(handle);
  }
};

// The bitmap as top-down 32-bit pixels of width x height, or none when the system copies
// fewer lines than asked for.
std::optional<std::vector<std::uint8_t>> read_pixels(HBITMAP bitmap, std::uint32_t width, std::uint32_t height) {
  if (width == 0 || height == 0 || width > SIZE_MAX / 4 / height || width > INT32_MAX || height > INT32_MAX)
    return std::nullopt;
  const size_t bytes = size_t{width} * height * 4;
  OwnedMemoryDc dc{CreateCompatibleDC(nullptr)};
  if (!dc.handle) return std::nullopt;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint8_t> pixels(bytes);
  const int lines = GetDIBits(dc.handle, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
  if (lines < 0 || static_cast<std::uint32_t>(lines) < height) return std::nullopt;
  return pixels;
}

}  // namespace

std::optional<RgbaImage> load_window_icon(int resource_id, int width_metric, int height_metric) {
  const int width = width_metric < 1 ? 32 : width_metric;
  const int height = height_metric < 1 ? 32 : height_metric;

  HMODULE module = GetModuleHandleW(nullptr);
  if (!module) return std::nullopt;
  HANDLE loaded = LoadImageW(module, MAKEINTRESOURCEW(resource_id), IMAGE_ICON, width, height, LR_DEFAULTCOLOR);
  if (!is_handle(loaded)) return std::nullopt;
  OwnedIcon icon{static_cast<HICON>(loaded)};

  ICONINFO parts{};
  if (!GetIconInfo(icon.handle, &parts)) return std::nullopt;
  OwnedBitmap mask{parts.hbmMask};
  OwnedBitmap colour{parts.hbmColor};
  // A monochrome icon keeps its image in the mask alone; it is not supported.
  if (!is_handle(colour.handle)) return std::nullopt;

  const auto w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
  auto pixels = read_pixels(colour.handle, w, h);
  if (!pixels) return std::nullopt;
  // Icons made without an alpha channel carry their transparency in the mask alone.
  if (shell::every_alpha_is_zero(*pixels)) {
    if (!is_handle(mask.handle)) return std::nullopt;
    auto mask_pixels = read_pixels(mask.handle, w, h);
    if (!mask_pixels) return std::nullopt;
    shell::take_alpha_from_mask(*pixels, *mask_pixels);
  }
  shell::swap_red_and_blue(*pixels);
  return RgbaImage{std::move(*pixels), w, h};
}

std::optional<RgbaImage> load_default_window_icon() {
  return load_window_icon(default_icon_group, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
}

}  // namespace shell::win
