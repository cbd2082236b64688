// Images from bytes, decoded by GdkPixbuf into RGBA, with a cap on their pixels that holds
// before any pixel is decoded.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/gtk/gtk_backend.h"

namespace shell::gtk {

Result<RgbaImage> GtkBackend::decode_image(const std::vector<std::uint8_t>& bytes) {
  struct Header {
    int width = 0, height = 0;
    bool too_large = false;
  } header;
  g_autoptr(GdkPixbufLoader) loader = gdk_pixbuf_loader_new();
  // The loader tells the size as soon as it has read the header; an image that is too large
  // is given up there, before its pixels are decoded.
  g_signal_connect(loader, "size-prepared", G_CALLBACK(+[](GdkPixbufLoader* l, int width, int height, gpointer data) {
                     auto* h = static_cast<Header*>(data);
                     h->width = width;
                     h->height = height;
                     h->too_large =
                         width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > max_image_pixels;
                     // A size of 0 × 0 makes the loader stop there: no pixel is decoded, no memory taken.
                     if (h->too_large) gdk_pixbuf_loader_set_size(l, 0, 0);
                   }),
                   &header);
  g_autoptr(GError) failure = nullptr;
  bool read = true;
  constexpr std::size_t chunk = 16384;
  for (std::size_t at = 0; read && at < bytes.size() && !header.too_large; at += chunk)
    read = gdk_pixbuf_loader_write(loader, bytes.data() + at, std::min(chunk, bytes.size() - at), &failure);
  // The loader holds back the first bytes to tell the format, so a short file is read only
  // when it is closed: its header is judged then, and the loader stops as above.
  if (!header.too_large) read = read && gdk_pixbuf_loader_close(loader, &failure);
  if (header.too_large) {
    gdk_pixbuf_loader_close(loader, nullptr);
    return error(too_many_pixels(static_cast<std::uint64_t>(std::max(header.width, 0)),
                                 static_cast<std::uint64_t>(std::max(header.height, 0))));
  }
  if (!read) {
    if (!failure) gdk_pixbuf_loader_close(loader, nullptr);
    return error("the bytes are not an image this desktop reads: " +
                 std::string(failure ? failure->message : "unreadable image"));
  }
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  if (!pixbuf || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8)
    return error("the bytes are not an image this desktop reads");
  RgbaImage image;
  image.width = static_cast<std::uint32_t>(gdk_pixbuf_get_width(pixbuf));
  image.height = static_cast<std::uint32_t>(gdk_pixbuf_get_height(pixbuf));
  if (std::uint64_t{image.width} * image.height > max_image_pixels)
    return error(too_many_pixels(image.width, image.height));
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  image.rgba.resize(std::size_t{image.width} * image.height * 4);
  std::uint8_t* out = image.rgba.data();
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const guint8* row = pixels + static_cast<std::size_t>(y) * stride;
    for (std::uint32_t x = 0; x < image.width; ++x, out += 4) {
      const guint8* p = row + static_cast<std::size_t>(x) * channels;
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
      out[3] = channels == 4 ? p[3] : guint8{255};
    }
  }
  return image;
}

}  // namespace shell::gtk
