// on_deep_link_urls over any payload: either every link in it is handled or none is.
#include <cstdint>
#include <string>

#include "app/deep_links.h"
#include "support/fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzApp& f = fuzz_support::fresh_fuzz_app();
  const std::string payload(reinterpret_cast<const char*>(data), size);
  ordano::on_deep_link_urls(*f.app, shell::Event{ordano::kNewUrlEvent, payload});
  // Every handled link brings the window forward once.
  size_t forwards = 0;
  for (const std::string& call : f.platform->calls) forwards += call == "unminimize main" ? 1 : 0;
  if (f.events > forwards) __builtin_trap();
  return 0;
}
