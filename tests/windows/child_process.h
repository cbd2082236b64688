// Copies of the test program started in one of its child roles, so that exit statuses and
// second launches are seen as the system reports them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace checks {

// The argument quoted so that the system's command-line splitting gives it back unchanged.
std::wstring quote_argument(const std::wstring& arg);

// This program's path, as the system gives it.
std::wstring this_program();

struct Child {
  HANDLE process = nullptr;
  std::wstring error_file;  // where its standard error goes, when captured
};

// Starts this program with `args` (its path is put first) in `directory` (the current one
// when empty). With capture_stderr its standard error goes to a file of its own.
std::optional<Child> start_child(const std::vector<std::wstring>& args, const std::wstring& directory = {},
                                 bool capture_stderr = false);

struct Finished {
  DWORD exit_code = 0;
  std::string error_output;
};

// Waits for the child and closes it; none when it has not ended within the time (it is then
// killed, so that no test leaves a process behind).
std::optional<Finished> finish_child(Child child, DWORD timeout_ms);

}  // namespace checks
