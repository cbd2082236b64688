// Glob patterns, as the access-control grants use them for window labels.
#pragma once

#include <string_view>

namespace web {

// True when `pattern` matches the whole of `text`, case-sensitively, character by character
// (UTF-8 code points; a byte that is not part of well-formed UTF-8 is a character of its own).
//   *      any run of characters, "/" included, the empty run too
//   ?      exactly one character
//   [...]  one character of the set: single characters and ranges "a-z"; "!" or "^" first
//          negates the set; "]" first in the set, and "-" first or last, are literal
// Every other character, the backslash included, matches itself. A "[" without a closing "]"
// is not a set: it matches a literal "[" (as fnmatch does), so "[abc" matches only "[abc".
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace web
