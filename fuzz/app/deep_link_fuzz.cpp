// handle_deep_link over any text: a link that parses brings window "main" forward first and
// sends at most one event; one that does not parse touches nothing.
#include <cstdint>
#include <string_view>

#include "app/deep_links.h"
#include "support/fuzz_app.h"
#include "web/url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view link(reinterpret_cast<const char*>(data), size);
  fuzz_support::FuzzApp& f = fuzz_support::fresh_fuzz_app();
  ordano::handle_deep_link(*f.app, link);
  const auto& calls = f.platform->calls;
  if (!web::parse_url(link)) {
    if (!calls.empty() || f.events != 0) __builtin_trap();
    return 0;
  }
  if (calls.size() < 3 || calls[0] != "unminimize main" || calls[1] != "show main" || calls[2] != "focus main")
    __builtin_trap();
  if (f.events > 1) __builtin_trap();
  return 0;
}
