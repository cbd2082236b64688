// The version record that the program carries: product Ordano, version 0.1.0.
#include <windows.h>

#include <string>
#include <vector>

#include "check.h"
#include "child_process.h"
#include "shell/win/win_text.h"
#include "test_groups.h"

namespace checks {

// Reads the version resource from the program's own file and compares its text entries and its
// fixed numeric block with the expected version. The record is loaded once into a buffer, and the
// later queries return pointers into it, so it must stay alive and unchanged until the last check.
void version_tests() {
  const std::wstring program = this_program();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  std::vector<char> record(size);
  if (!check("version: the program has a version record",
             size > 0 && GetFileVersionInfoW(program.c_str(), 0, size, record.data())))
    return;

  const struct {
    const wchar_t* name;
    const wchar_t* expected;
  } strings[] = {{L"ProductName", L"Ordano"}, {L"ProductVersion", L"0.1.0"}, {L"FileVersion", L"0.1.0"}};
  for (const auto& s : strings) {
    wchar_t* value = nullptr;
    UINT length = 0;
    // 040904B0 selects the string table for US English (0409) in Unicode (04B0, code page 1200);
    // strings stored under another table would not be found.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + s.name;
    const bool found = VerQueryValueW(record.data(), query.c_str(), reinterpret_cast<void**>(&value), &length);
    const std::wstring got = found && value ? value : L"";
    check("version: " + shell::win::narrow(s.name) + " is " + shell::win::narrow(s.expected), got == s.expected,
          "got \"" + shell::win::narrow(got) + "\"");
  }

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  const bool found = VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
  // Each 32-bit half packs two 16-bit numbers, high word first: 0x00000001 is 0 and 1, and a low
  // half of 0 is 0 and 0, together 0.1.0.0.
  check("version: the numeric product version is 0.1.0.0",
        found && fixed && fixed->dwProductVersionMS == 0x00000001 && fixed->dwProductVersionLS == 0 &&
            fixed->dwFileVersionMS == 0x00000001 && fixed->dwFileVersionLS == 0,
        "another number");
}

}  // namespace checks
