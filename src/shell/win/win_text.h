// Text at the Windows boundary: the system speaks UTF-16, the rest of the program UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace shell::win {

// Invalid UTF-8 becomes U+FFFD.
std::wstring widen(std::string_view utf8);
// Unpaired surrogates become U+FFFD, so a later launch's odd argument still arrives.
std::string narrow(std::wstring_view utf16);

}  // namespace shell::win
