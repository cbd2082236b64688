#include "shell/win/win_scheme_registration.h"

#include <optional>

#include "shell/win/win_text.h"

namespace shell::win {
namespace {

// KEY_READ | KEY_WRITE: what the registration has always asked for; creating a key that
// exists opens it with the same rights.
constexpr REGSAM key_access = 0x2001F;

// Volume serial number and file index together identify a file, so two spellings of a path can be
// compared by what they open.
struct FileIdentity {
  DWORD volume;
  DWORD index_high;
  DWORD index_low;
  bool operator==(const FileIdentity&) const = default;
};

// Gives none when the path cannot be opened or queried.
std::optional<FileIdentity> identity_of(const std::wstring& path) {
  // Backup semantics, so that a folder can be compared as well as a file.
  HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// The backslash is required: "C:\" passes, while "C:name" depends on the drive's current folder
// and does not.
bool is_drive_path(std::wstring_view path) {
  return path.size() >= 3 && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
         path[1] == L':' && path[2] == L'\\';
}

std::wstring error_text(const wchar_t* what, std::wstring_view key, LSTATUS status) {
  return std::wstring(what) + L" " + std::wstring(key) + L" (error " + std::to_wstring(status) + L")";
}

Result<void> write_value(HKEY root, const RegistryValue& value) {
  HKEY key = nullptr;
  LSTATUS status =
      RegCreateKeyExW(root, value.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, key_access, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return error(narrow(error_text(L"cannot create key", value.key, status)));
  const DWORD bytes = static_cast<DWORD>((value.data.size() + 1) * sizeof(wchar_t));
  status = RegSetValueExW(key, value.name.empty() ? nullptr : value.name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.data.c_str()), bytes);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) {
    const std::wstring name = value.name.empty() ? L"(default)" : value.name;
    return error(narrow(error_text(L"cannot write value", value.key + L" " + name, status)));
  }
  return {};
}

}  // namespace

// For the program C:\a b\p.exe the command becomes "C:\a b\p.exe" "%1"; the first pair of quotes
// keeps the blank from splitting the path. Windows takes the key for a URL scheme because a value
// named URL Protocol is present.
std::vector<RegistryValue> scheme_registry_values(std::wstring_view scheme, std::wstring_view identifier,
                                                  std::wstring_view executable_path) {
  const std::wstring key = L"Software\\Classes\\" + std::wstring(scheme);
  const std::wstring path(executable_path);
  return {
      {key, L"", L"URL:" + std::wstring(identifier) + L" protocol"},
      {key, L"URL Protocol", L""},
      {key + L"\\DefaultIcon", L"", path + L",0"},
      // The link arrives quoted, as one argument, whatever blanks it holds.
      {key + L"\\shell\\open\\command", L"", L"\"" + path + L"\" \"%1\""},
  };
}

// \\?\C:\x loses 4 characters and becomes C:\x; \\?\UNC\server\share loses 8 and gets two
// backslashes back, giving \\server\share. Other forms, such as a volume name after the prefix,
// are returned unchanged.
std::wstring without_extended_prefix(std::wstring path) {
  std::wstring shorter;
  if (path.starts_with(L"\\\\?\\UNC\\"))
    shorter = L"\\\\" + path.substr(8);
  else if (path.starts_with(L"\\\\?\\") && is_drive_path(std::wstring_view(path).substr(4)))
    shorter = path.substr(4);
  else
    return path;
  const auto original = identity_of(path);
  // A shorter path that does not open gives none, which never equals the identity found above, so
  // the prefix stays.
  if (!original || identity_of(shorter) != original) return path;
  return shorter;
}

Result<std::wstring> executable_path() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return error("no executable path (error " + std::to_string(GetLastError()) + ")");
    // A full buffer means the path was cut short.
    if (length < buffer.size()) {
      buffer.resize(length);
      return without_extended_prefix(std::move(buffer));
    }
    // The buffer doubles from 260 up to 33280 characters; a path that fills even that ends the
    // loop with an error.
    if (buffer.size() >= 32768) return error("no executable path (longer than the system allows)");
    buffer.resize(buffer.size() * 2);
  }
}

Result<void> register_url_scheme_under(HKEY root, std::string_view scheme, std::string_view identifier) {
  auto path = executable_path();
  if (!path) return base::fail(path.error());
  // The widened texts are temporaries, which is enough because the returned values own copies of
  // them.
  for (const RegistryValue& value : scheme_registry_values(widen(scheme), widen(identifier), *path)) {
    auto written = write_value(root, value);
    if (!written) return written;
  }
  return {};
}

// The current user's hive can be written without administrator rights, and its classes take
// precedence over machine-wide ones.
Result<void> register_url_scheme(std::string_view scheme, std::string_view identifier) {
  return register_url_scheme_under(HKEY_CURRENT_USER, scheme, identifier);
}

}  // namespace shell::win
