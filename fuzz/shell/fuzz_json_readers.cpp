// Outside JSON read two ways: whatever the text, the quick reader gives nlohmann's value, kinds
// of number included, or nothing; and the value writes to nlohmann's text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/json_depth.h"
#include "shell/json_quick_read.h"
#include "shell/json_text.h"

namespace {

// Numbers with their kind, since nlohmann's == takes the unsigned 0 and the signed 0 as equal.
bool same(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if (i.key() != j.key() || !same(*i, *j)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!same(a[i], b[i])) return false;
    return true;
  }
  // -0.0 and 0.0 are == but not the same text.
  return a == b && a.dump() == b.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto quick = shell::read_json_quickly(text, shell::max_json_depth);
  if (!quick) return 0;
  const nlohmann::json slow = nlohmann::json::parse(text, nullptr, false);
  if (slow.is_discarded() || !same(*quick, slow)) std::abort();
  if (shell::json_nesting_depth(text) > shell::max_json_depth) std::abort();
  if (shell::json_text(*quick) != slow.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) std::abort();
  return 0;
}
