// The application/x-www-form-urlencoded parser on arbitrary bytes: what it gives is UTF-8,
// and serializing it and parsing that again gives the same pairs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "web/form_urlencoded.h"
#include "web/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<web::NameValue> pairs = web::parse_form_urlencoded(bytes);
  for (const auto& [name, value] : pairs) {
    FUZZ_CHECK(web::is_valid_utf8(name));
    FUZZ_CHECK(web::is_valid_utf8(value));
  }
  FUZZ_CHECK(web::parse_form_urlencoded(web::serialize_form_urlencoded(pairs)) == pairs);
  return 0;
}
