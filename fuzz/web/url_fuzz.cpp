// The URL parser on arbitrary bytes: the text up to the first newline is a base URL when a
// newline follows, the rest the input. Beyond not crashing, a parsed URL's href must parse
// again to itself (the serializer's output is a fixed point of the parser).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "web/unicode.h"
#include "web/url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<web::Url> base;
  std::string_view input = bytes;
  if (size_t newline = bytes.find('\n'); newline != std::string_view::npos) {
    base = web::parse_url(bytes.substr(0, newline));
    input = bytes.substr(newline + 1);
  }
  std::optional<web::Url> url = web::parse_url(input, base ? &*base : nullptr);
  if (!url) return 0;
  const std::string href = url->href();
  FUZZ_CHECK(web::is_valid_utf8(href));
  std::optional<web::Url> again = web::parse_url(href);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->href() == href);
  // Every accessor must be callable; origin parses the path of blob: URLs once more.
  FUZZ_CHECK(url->protocol() == url->scheme() + ":");
  (void)url->host();
  (void)url->origin();
  (void)url->search();
  (void)url->hash();
  return 0;
}
