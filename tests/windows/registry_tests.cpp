// The scheme registration where it must stop: a key that cannot be made ends the writing
// at that point and keeps what came before. The values themselves, written under
// HKEY_CURRENT_USER, are read back by scripts/test-windows with Wine's own reg tool.
#include <windows.h>

#include <optional>
#include <string>

#include "check.h"
#include "child_process.h"
#include "shell/win/win_scheme_registration.h"
#include "shell/win/win_text.h"
#include "test_groups.h"

namespace checks {
namespace {

using shell::win::narrow;

// Sets up key trees in which one key refuses lasting children, runs the registration on them and
// compares what is left with a table of expectations. The writing happens below this test key, not
// in the user's own Software\Classes, because register_url_scheme_under takes the root to write
// to. registry_tests owns the key: it hands the open handle to stop_case once per table row, then
// deletes the tree. The path checks after that use files in the temp folder and no registry.
const wchar_t test_root[] = L"Software\\OrdanoDesktopTests";

// A non-volatile key cannot be made below a volatile one: the registry's own way to refuse
// a write at one chosen place. Only the last key of the path is volatile.
bool make_volatile(HKEY root, const std::wstring& key) {
  // For Software\Classes\ordano this gives Software\Classes, made in a call of its own as an
  // ordinary key so that the next call has only the last key left to create. The path needs a
  // backslash: without one, rfind returns npos and the key itself would become the ordinary one.
  const std::wstring parent = key.substr(0, key.rfind(L'\\'));
  HKEY made = nullptr;
  if (RegCreateKeyExW(root, parent.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made, nullptr) != ERROR_SUCCESS)
    return false;
  RegCloseKey(made);
  // The volatile option counts only when the key is created; an existing key is just opened, so
  // stop_case deletes old trees first.
  if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &made, nullptr) !=
      ERROR_SUCCESS)
    return false;
  RegCloseKey(made);
  return true;
}

bool key_exists(HKEY root, const std::wstring& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

// A null name reads the key's default value. A missing value and one of another type both give
// nullopt, which differs from an empty string, so callers can tell an empty value from none.
std::optional<std::wstring> read_string(HKEY root, const std::wstring& key, const wchar_t* name) {
  DWORD type = 0, bytes = 0;
  if (RegGetValueW(root, key.c_str(), name, RRF_RT_ANY, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ)
    return std::nullopt;
  std::wstring value(bytes / sizeof(wchar_t), L'\0');
  if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  // The byte count includes the closing NUL: "ab" takes 6 bytes, so the buffer has 3 characters
  // and is cut to 2 here.
  value.resize(wcsnlen(value.c_str(), value.size()));
  return value;
}

const wchar_t scheme_key[] = L"Software\\Classes\\ordano";
const wchar_t icon_key[] = L"Software\\Classes\\ordano\\DefaultIcon";

struct StopCase {
  const char* name;
  const wchar_t* volatile_key;  // below the case's root: no lasting key can be made under it
  // The key whose creation must fail; the error has to contain its path, and it must not exist
  // afterwards.
  const wchar_t* refused_key;
  bool scheme_values_kept;  // written before the refusal, so still there
  bool icon_value_kept;
};

void stop_case(HKEY tests, const StopCase& c, const std::wstring& program) {
  const std::wstring case_key = shell::win::widen(c.name);
  RegDeleteTreeW(tests, case_key.c_str());
  HKEY root = nullptr;
  if (RegCreateKeyExW(tests, case_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root, nullptr) != ERROR_SUCCESS ||
      !make_volatile(root, c.volatile_key)) {
    check(std::string("registry: ") + c.name, false, "cannot prepare the case's keys");
    if (root) RegCloseKey(root);
    return;
  }
  auto result = shell::win::register_url_scheme_under(root, "ordano", "app.ordano.desktop");
  // Collects the mismatches found below; an empty text at the end is a pass.
  std::string why;
  if (result.ok())
    why = "the registration reported success";
  else if (result.error().find(narrow(c.refused_key)) == std::string::npos)
    why = "the error does not name the refused key: " + result.error() + ";";
  if (key_exists(root, c.refused_key)) why += " the refused key exists;";
  const bool scheme_values = read_string(root, scheme_key, nullptr) == L"URL:app.ordano.desktop protocol" &&
                             read_string(root, scheme_key, L"URL Protocol") == L"";
  if (scheme_values != c.scheme_values_kept)
    why += c.scheme_values_kept ? " the scheme's values are gone;" : " the scheme's values were written;";
  const bool icon_value = read_string(root, icon_key, nullptr) == program + L",0";
  if (icon_value != c.icon_value_kept) why += c.icon_value_kept ? " DefaultIcon is gone;" : " DefaultIcon was written;";
  check(std::string("registry: ") + c.name, why.empty(), why);
  RegCloseKey(root);
  RegDeleteTreeW(tests, case_key.c_str());
}

struct PrefixCase {
  const char* name;
  std::wstring path;
  std::wstring expected;
};

}  // namespace

void registry_tests() {
  const std::wstring program = this_program();

  HKEY tests = nullptr;
  if (!check("registry: a test key can be made",
             RegCreateKeyExW(HKEY_CURRENT_USER, test_root, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &tests, nullptr) ==
                 ERROR_SUCCESS))
    return;
  // The refusal moves deeper with each row, so the flags go from nothing kept, to the scheme's
  // values, to DefaultIcon as well.
  const StopCase stops[] = {
      {"stops when the scheme key is refused", L"Software\\Classes", scheme_key, false, false},
      {"stops at DefaultIcon and keeps the scheme's values", scheme_key, icon_key, true, false},
      {"stops at the command and keeps DefaultIcon", L"Software\\Classes\\ordano\\shell",
       L"Software\\Classes\\ordano\\shell\\open\\command", true, true},
  };
  for (const StopCase& c : stops) stop_case(tests, c, program);
  RegCloseKey(tests);
  RegDeleteTreeW(HKEY_CURRENT_USER, test_root);

  // The prefix comes off only where the shorter path opens the same file.
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  std::wstring folder = std::wstring(temp) + L"ordano prefix tests";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring plain = folder + L"\\plain.exe";
  const std::wstring dotted = L"\\\\?\\" + folder + L"\\dotted.";  // Win32 drops a trailing dot
  // A second file without the dot: shortening dotted would open this one, so a path that merely
  // opens something after losing its prefix is not enough to pass.
  const std::wstring undotted = folder + L"\\dotted";
  for (const std::wstring& file : {L"\\\\?\\" + plain, dotted, undotted}) {
    HANDLE made = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (made != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(made, file.c_str(), static_cast<DWORD>(file.size() * sizeof(wchar_t)), &written, nullptr);
      CloseHandle(made);
    }
  }
  const PrefixCase prefixes[] = {
      {"a drive path loses its prefix", L"\\\\?\\" + plain, plain},
      {"a path without a prefix stays", plain, plain},
      {"a trailing dot keeps the prefix", dotted, dotted},
      {"a file that does not exist keeps the prefix", L"\\\\?\\" + folder + L"\\absent.exe",
       L"\\\\?\\" + folder + L"\\absent.exe"},
      {"a volume path keeps its prefix", L"\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\x.exe",
       L"\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\x.exe"},
  };
  for (const PrefixCase& c : prefixes) {
    const std::wstring got = shell::win::without_extended_prefix(c.path);
    check(std::string("registry: ") + c.name, got == c.expected, "got " + narrow(got));
  }
  // dotted is deleted by its prefixed path, since the short form would hit undotted instead; the
  // folder must be empty before it can go.
  for (const std::wstring& file : {L"\\\\?\\" + plain, dotted, undotted}) DeleteFileW(file.c_str());
  RemoveDirectoryW(folder.c_str());

  auto path = shell::win::executable_path();
  check("registry: the executable path is this program's", path && *path == program,
        path ? narrow(*path) : path.error());
}

}  // namespace checks
