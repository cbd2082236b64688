#include "shell/win/win_single_instance.h"

#include <shellapi.h>

#include <optional>
#include <string_view>
#include <vector>

#include "shell/win/win_text.h"

namespace shell::win {
namespace {

// Marks our launch messages, so that a stray WM_COPYDATA from another program is refused.
constexpr ULONG_PTR launch_message_tag = 0x4F4C4E43;  // "OLNC"
// How long a later launch looks for the running copy's window: the first copy makes it
// right after its mutex, but may still be on its way there.
constexpr DWORD find_window_ms = 5000;
constexpr DWORD find_window_step_ms = 20;
// The running copy answers once its handler has run.
constexpr UINT hand_over_timeout_ms = 30000;

// Working directory, then each argument, every one ended by a NUL byte: none of them can
// hold one.
std::string encode(const Launch& launch) {
  std::string out = launch.working_directory;
  out += '\0';
  for (const std::string& arg : launch.args) {
    out += arg;
    out += '\0';
  }
  return out;
}

std::optional<Launch> decode(std::string_view data) {
  if (data.empty() || data.back() != '\0') return std::nullopt;
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end = data.find('\0'); end != std::string_view::npos; end = data.find('\0', start)) {
    parts.emplace_back(data.substr(start, end - start));
    start = end + 1;
  }
  Launch launch;
  launch.working_directory = std::move(parts.front());
  launch.args.assign(std::make_move_iterator(parts.begin() + 1), std::make_move_iterator(parts.end()));
  return launch;
}

std::wstring mutex_name(const std::wstring& name) { return L"Local\\" + name; }

Result<void> hand_over(HWND window, const Launch& self) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Only a process that has the foreground may pass it on; do it before the running copy's
  // handler asks for the focus.
  if (process != 0) AllowSetForegroundWindow(process);

  const std::string payload = encode(self);
  COPYDATASTRUCT data{};
  data.dwData = launch_message_tag;
  data.cbData = static_cast<DWORD>(payload.size());
  data.lpData = const_cast<char*>(payload.data());
  DWORD_PTR accepted = FALSE;
  if (!SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                           hand_over_timeout_ms, &accepted))
    return error("the running copy did not take the launch (error " + std::to_string(GetLastError()) + ")");
  if (accepted != TRUE) return error("the running copy refused the launch");
  return {};
}

}  // namespace

Launch current_launch() {
  Launch launch;
  int count = 0;
  if (LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i) launch.args.push_back(narrow(args[i]));
    LocalFree(args);
  }
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed > 0) {
    std::wstring directory(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, directory.data());
    if (length > 0 && length < needed) {
      directory.resize(length);
      launch.working_directory = narrow(directory);
    }
  }
  return launch;
}

SingleInstanceGuard::~SingleInstanceGuard() {
  if (window_) DestroyWindow(window_);
  UnregisterClassW(class_name_.c_str(), GetModuleHandleW(nullptr));
  if (mutex_) CloseHandle(mutex_);
}

LRESULT CALLBACK SingleInstanceGuard::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_COPYDATA) return DefWindowProcW(window, message, wparam, lparam);
  auto* guard = reinterpret_cast<SingleInstanceGuard*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
  if (!guard || !data || data->dwData != launch_message_tag || (data->cbData > 0 && !data->lpData)) return FALSE;
  auto launch = decode(std::string_view(static_cast<const char*>(data->lpData), data->cbData));
  if (!launch) return FALSE;
  if (guard->on_later_launch_) guard->on_later_launch_(std::move(*launch));
  return TRUE;
}

Result<void> SingleInstanceGuard::open_window() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = instance;
  window_class.lpszClassName = class_name_.c_str();
  if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    return error("cannot register the single-instance window class (error " + std::to_string(GetLastError()) + ")");
  window_ = CreateWindowExW(0, class_name_.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (!window_) return error("cannot create the single-instance window (error " + std::to_string(GetLastError()) + ")");
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return {};
}

Result<std::pair<InstanceRole, std::unique_ptr<SingleInstanceGuard>>> SingleInstanceGuard::claim(
    const std::string& name, const Launch& self, std::function<void(Launch)> on_later_launch) {
  const std::wstring wide_name = widen(name);
  const DWORD started = GetTickCount();
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, mutex_name(wide_name).c_str());
    if (!mutex) return error("cannot create the single-instance mutex (error " + std::to_string(GetLastError()) + ")");
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      std::unique_ptr<SingleInstanceGuard> guard(new SingleInstanceGuard());
      guard->mutex_ = mutex;
      guard->class_name_ = wide_name;
      guard->on_later_launch_ = std::move(on_later_launch);
      auto opened = guard->open_window();
      if (!opened) return base::fail(opened.error());
      return std::pair{InstanceRole::primary, std::move(guard)};
    }

    // Another copy holds the name. Until its window shows up it is still starting, or it
    // has just ended and the name is free again once no one holds it open.
    HWND window = FindWindowExW(HWND_MESSAGE, nullptr, wide_name.c_str(), nullptr);
    CloseHandle(mutex);
    if (window) {
      auto handed = hand_over(window, self);
      if (!handed) return base::fail(handed.error());
      return std::pair{InstanceRole::handed_over, std::unique_ptr<SingleInstanceGuard>()};
    }
    if (GetTickCount() - started >= find_window_ms) return error("the running copy does not answer");
    Sleep(find_window_step_ms);
  }
}

}  // namespace shell::win
