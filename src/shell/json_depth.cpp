/*
 * Scans the text once with a counter instead of recursion, and lets the recursive parser run only
 * when the deepest level is within the limit.
 */
#include "shell/json_depth.h"

namespace shell {

std::size_t json_nesting_depth(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Unmatched closers are ignored, so the unsigned count cannot wrap: "]]{" gives 1.
      --depth;
    }
  }
  return deepest;
}

nlohmann::json parse_outside_json(std::string_view text) {
  if (json_nesting_depth(text) > max_json_depth) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace shell
