// on_second_instance over any argument list (the input split at line feeds): whatever the
// arguments, the last three requests bring window "main" forward.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/deep_links.h"
#include "support/fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    args.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  fuzz_support::FuzzApp& f = fuzz_support::fresh_fuzz_app();
  ordano::on_second_instance(*f.app, std::move(args), "/home/user");
  const auto& calls = f.platform->calls;
  const size_t n = calls.size();
  if (n < 3 || calls[n - 3] != "focus main" || calls[n - 2] != "unminimize main" || calls[n - 1] != "show main")
    __builtin_trap();
  return 0;
}
