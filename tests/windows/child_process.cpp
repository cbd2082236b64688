#include "child_process.h"

#include <fstream>
#include <iterator>

namespace checks {

std::wstring quote_argument(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quotation mark; there they are doubled.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  out += L'"';
  return out;
}

std::wstring this_program() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

std::optional<Child> start_child(const std::vector<std::wstring>& args, const std::wstring& directory,
                                 bool capture_stderr) {
  const std::wstring program = this_program();
  std::wstring command_line = quote_argument(program);
  for (const std::wstring& arg : args) command_line += L" " + quote_argument(arg);

  Child child;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  HANDLE error_file = INVALID_HANDLE_VALUE;
  if (capture_stderr) {
    wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"err", 0, name)) return std::nullopt;
    child.error_file = name;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    error_file = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    if (error_file == INVALID_HANDLE_VALUE) return std::nullopt;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = error_file;
  }
  PROCESS_INFORMATION info{};
  const bool started = CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, capture_stderr, 0,
                                      nullptr, directory.empty() ? nullptr : directory.c_str(), &startup, &info);
  if (error_file != INVALID_HANDLE_VALUE) CloseHandle(error_file);
  if (!started) return std::nullopt;
  CloseHandle(info.hThread);
  child.process = info.hProcess;
  return child;
}

std::optional<Finished> finish_child(Child child, DWORD timeout_ms) {
  std::optional<Finished> finished;
  if (WaitForSingleObject(child.process, timeout_ms) == WAIT_OBJECT_0) {
    finished.emplace();
    GetExitCodeProcess(child.process, &finished->exit_code);
  } else {
    TerminateProcess(child.process, 1);
    WaitForSingleObject(child.process, INFINITE);
  }
  CloseHandle(child.process);
  if (!child.error_file.empty()) {
    if (finished) {
      std::ifstream in(child.error_file.c_str(), std::ios::binary);
      finished->error_output.assign(std::istreambuf_iterator<char>(in), {});
    }
    DeleteFileW(child.error_file.c_str());
  }
  return finished;
}

}  // namespace checks
