/*
 * Presents the script bytes, defined elsewhere as spans, as a list of text views.
 */
#include "shell/page_scripts.h"

#include <cstdint>
#include <span>

extern const std::span<const std::uint8_t> ordano_page_api_js;
extern const std::span<const std::uint8_t> ordano_deep_link_js;
extern const std::span<const std::uint8_t> ordano_notification_js;
extern const std::span<const std::uint8_t> ordano_opener_js;

namespace shell {
namespace {

// The view points at the span's own bytes and carries their length, so nothing is copied and no
// terminating NUL is needed.
std::string_view text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::vector<std::string_view> page_api_bundles() {
  return {text(ordano_page_api_js), text(ordano_deep_link_js), text(ordano_notification_js), text(ordano_opener_js)};
}

}  // namespace shell
