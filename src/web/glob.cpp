#include "web/glob.h"

#include <optional>
#include <vector>

namespace web {

namespace {

// Code points; a byte outside well-formed UTF-8 becomes 0x110000 + byte, which no real code
// point equals, so it matches only the same byte.
std::vector<char32_t> to_code_points(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    size_t length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
    char32_t cp = length == 4 ? (b0 & 0x07u) : length == 3 ? (b0 & 0x0Fu) : (b0 & 0x1Fu);
    bool ok = length != 0 && b0 <= 0xF4 && i + length <= text.size();
    for (size_t k = 1; ok && k < length; ++k) {
      auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    if (ok && ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
               (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))) {
      ok = false;
    }
    if (ok) {
      out.push_back(cp);
      i += length;
    } else {
      out.push_back(0x110000 + b0);
      ++i;
    }
  }
  return out;
}

// A bracket expression starting at pattern[open] ("["). Returns the index just past its "]",
// or nullopt when there is none (then "[" is literal). `matched` says whether c is in the set.
std::optional<size_t> match_set(const std::vector<char32_t>& p, size_t open, char32_t c, bool& matched) {
  size_t i = open + 1;
  bool negate = false;
  if (i < p.size() && (p[i] == '!' || p[i] == '^')) {
    negate = true;
    ++i;
  }
  bool found = false;
  bool first = true;
  while (i < p.size()) {
    if (p[i] == ']' && !first) {
      matched = found != negate;
      return i + 1;
    }
    first = false;
    char32_t low = p[i];
    if (i + 2 < p.size() && p[i + 1] == '-' && p[i + 2] != ']') {
      char32_t high = p[i + 2];
      if (low <= c && c <= high) found = true;
      i += 3;
    } else {
      if (c == low) found = true;
      ++i;
    }
  }
  return std::nullopt;
}

}  // namespace

bool glob_match(std::string_view pattern_text, std::string_view text_bytes) {
  const std::vector<char32_t> p = to_code_points(pattern_text);
  const std::vector<char32_t> t = to_code_points(text_bytes);
  // Greedy matching with one backtrack point, the last "*": the classic linear-space
  // algorithm, O(|p|·|t|) at worst, never exponential.
  size_t pi = 0, ti = 0;
  std::optional<size_t> star_p, star_t;
  while (ti < t.size()) {
    if (pi < p.size()) {
      char32_t pc = p[pi];
      if (pc == '*') {
        star_p = pi++;
        star_t = ti;
        continue;
      }
      if (pc == '?') {
        ++pi;
        ++ti;
        continue;
      }
      if (pc == '[') {
        bool matched = false;
        std::optional<size_t> after = match_set(p, pi, t[ti], matched);
        if (after) {
          if (matched) {
            pi = *after;
            ++ti;
            continue;
          }
        } else if (t[ti] == '[') {
          ++pi;
          ++ti;
          continue;
        }
      } else if (pc == t[ti]) {
        ++pi;
        ++ti;
        continue;
      }
    }
    // Mismatch: let the last "*" take one more character, or fail.
    if (!star_p) return false;
    pi = *star_p + 1;
    ti = ++*star_t;
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace web
