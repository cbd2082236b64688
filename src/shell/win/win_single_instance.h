// One running copy per logon session. The first launch owns a named mutex in the session's
// own namespace and a message-only window of the same name; a later launch finds the window
// and sends it its arguments and working directory, which reach the handler on the thread
// that claimed the guard (the main thread, whose message loop delivers them).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "shell/backend.h"

namespace shell::win {

// This process's launch: its arguments as the system splits its command line, the
// program's path first, and its working directory.
Launch current_launch();

class SingleInstanceGuard {
 public:
  ~SingleInstanceGuard();
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

  // Claims the guard `name`. As the first copy: primary, with the guard that must live as
  // long as the copy runs. Otherwise `self` has been handed to the running copy, which was
  // allowed to take the foreground first; the caller then ends with exit code 0.
  static Result<std::pair<InstanceRole, std::unique_ptr<SingleInstanceGuard>>> claim(
      const std::string& name, const Launch& self, std::function<void(Launch)> on_later_launch);

 private:
  SingleInstanceGuard() = default;
  Result<void> open_window();
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HANDLE mutex_ = nullptr;
  HWND window_ = nullptr;
  std::wstring class_name_;
  std::function<void(Launch)> on_later_launch_;
};

}  // namespace shell::win
