// glob_match on arbitrary bytes: the first line is the pattern, the rest the text. Every
// pattern matches itself once its special characters are taken literally by a set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "web/glob.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t newline = bytes.find('\n');
  std::string_view pattern = bytes.substr(0, newline);
  std::string_view text = newline == std::string_view::npos ? std::string_view() : bytes.substr(newline + 1);
  (void)web::glob_match(pattern, text);
  FUZZ_CHECK(web::glob_match("*", text));
  std::string literal;
  for (char c : text) {
    if (c == '*' || c == '?' || c == '[') {
      literal += '[';
      literal += c;
      literal += ']';
    } else {
      literal += c;
    }
  }
  FUZZ_CHECK(web::glob_match(literal, text));
  return 0;
}
