// Per-user registration of a URL scheme, so that opening one of its links starts this
// executable with the link as its one argument. Written at every start of the first copy,
// so values changed by hand are put back.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "shell/error.h"

namespace shell::win {

struct RegistryValue {
  std::wstring key;   // below the root key
  std::wstring name;  // empty: the key's default value
  std::wstring data;  // REG_SZ
};

// What registering `scheme` writes, in writing order.
std::vector<RegistryValue> scheme_registry_values(std::wstring_view scheme, std::wstring_view identifier,
                                                  std::wstring_view executable_path);

// The path with its extended-length prefix ("\\?\C:\..." or "\\?\UNC\server\...") taken
// off, but only when the shorter path opens the very same file: a name with a trailing dot
// or blank, a reserved device name or an over-long path means something else without it.
std::wstring without_extended_prefix(std::wstring path);

// The running program's full path, in the form the shell command line will use.
Result<std::wstring> executable_path();

// Writes the values under HKEY_CURRENT_USER. Stops at the first failure and keeps what it
// wrote until then.
Result<void> register_url_scheme(std::string_view scheme, std::string_view identifier);

// The same below any open key (the tests give their own).
Result<void> register_url_scheme_under(HKEY root, std::string_view scheme, std::string_view identifier);

}  // namespace shell::win
