// One running copy per session: a first copy takes the guard, later copies hand over their
// arguments and working directory and end with 0, the first copy's handler gets them on
// its main thread, stray messages are refused, and the guard is free once the copy ends.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "check.h"
#include "child_process.h"
#include "shell/win/win_single_instance.h"
#include "shell/win/win_text.h"
#include "test_groups.h"

namespace checks {
namespace {

using shell::InstanceRole;
using shell::Launch;
using shell::win::narrow;
using shell::win::SingleInstanceGuard;
using shell::win::widen;

// Plays both sides of the hand-over: single_instance_tests starts copies of this program, and the
// instance_* functions are what those copies run. The two sides meet in the guard's name, this
// event and a report file that the first copy writes and the parent reads. The parent creates the
// event before it starts the first copy, which opens and sets it. Then come the stray messages, a
// later copy, another that carries the stop argument, and last the probe. The order matters,
// because the report is compared by position and the probe needs the first copy gone.
const wchar_t ready_event[] = L"Local\\ordano-desktop-tests-first-copy-ready";
const char stop_argument[] = "stop-test";

// The children claim this name and the parent looks for a window class of the same name, so both
// must build it here.
std::string guard_name() { return std::string(build_settings::APP_IDENTIFIER) + "-sim"; }

// Two digits a byte keep spaces, quotes and line breaks out of the report's lines; a UTF-8 é
// becomes c3a9. The loop needs unsigned char: a negative char would print as ffffffc3 and be cut
// to ff.
std::string hex(const std::string& text) {
  std::string out;
  char digits[3];
  for (unsigned char c : text) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    out += digits;
  }
  return out;
}

std::string unhex(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    out += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  return out;
}

struct Reported {
  bool on_main_thread = false;
  Launch launch;
};

// The first copy's report: per launch a "launch" line, "main <0|1>", "cwd <hex>", one
// "arg <hex>" per argument.
std::vector<Reported> read_report(const std::wstring& path) {
  std::vector<Reported> out;
  std::ifstream in(path.c_str());
  std::string line;
  while (std::getline(in, line)) {
    // Opens a new entry that the lines after it fill. An empty argument is written as "arg " with
    // its space, so it still matches below and decodes to an empty string.
    if (line == "launch") out.emplace_back();
    if (out.empty()) continue;
    if (line.starts_with("main ")) out.back().on_main_thread = line == "main 1";
    if (line.starts_with("cwd ")) out.back().launch.working_directory = unhex(line.substr(4));
    if (line.starts_with("arg ")) out.back().launch.args.push_back(unhex(line.substr(4)));
  }
  return out;
}

std::wstring temp_folder(const wchar_t* name) {
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  std::wstring folder = std::wstring(temp) + name;
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::string describe(const Launch& launch) {
  std::string out = "cwd \"" + launch.working_directory + "\" args";
  for (const std::string& arg : launch.args) out += " \"" + arg + "\"";
  return out;
}

struct StrayMessage {
  const char* name;
  ULONG_PTR tag;
  std::string payload;
};

}  // namespace

// Ends with 5 when the claim fails, 3 when this copy is not the primary one, and 0 after the stop
// argument.
int instance_first_child(const wchar_t* report_path) {
  const DWORD main_thread = GetCurrentThreadId();
  std::ofstream report(report_path, std::ios::trunc);
  // The handler refers to report and main_thread in this stack frame; claimed is declared after
  // them and so destroyed before them.
  auto claimed = SingleInstanceGuard::claim(guard_name(), shell::win::current_launch(), [&](Launch later) {
    report << "launch\nmain " << (GetCurrentThreadId() == main_thread ? 1 : 0) << "\ncwd "
           << hex(later.working_directory) << "\n";
    bool stop = false;
    for (const std::string& arg : later.args) {
      report << "arg " << hex(arg) << "\n";
      stop = stop || arg == stop_argument;
    }
    report.flush();
    // PostQuitMessage reaches the queue of the calling thread, so it ends the loop below only if
    // the handler runs on the main thread. Posting it after the arguments are written lets the
    // stop launch be reported too.
    if (stop) PostQuitMessage(0);
  });
  if (!claimed) {
    std::fprintf(stderr, "instance-first: %s\n", claimed.error().c_str());
    return 5;
  }
  if (claimed->first != InstanceRole::primary) return 3;
  // Set only once the guard is held, so the parent's wait cannot end too early. Without a parent
  // there is no event to open and the step is skipped.
  if (HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, ready_event)) {
    SetEvent(ready);
    CloseHandle(ready);
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}

int instance_later_child() {
  auto claimed = SingleInstanceGuard::claim(guard_name(), shell::win::current_launch(), [](Launch) {});
  if (!claimed) {
    std::fprintf(stderr, "instance-later: %s\n", claimed.error().c_str());
    return 5;
  }
  return claimed->first == InstanceRole::handed_over ? 0 : 4;
}

int instance_probe_child() {
  auto claimed = SingleInstanceGuard::claim(guard_name(), shell::win::current_launch(), [](Launch) {});
  if (!claimed) return 12;
  return claimed->first == InstanceRole::primary ? 10 : 11;
}

void single_instance_tests() {
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, ready_event);
  const std::wstring folder = temp_folder(L"ordano single instance");
  const std::wstring report = folder + L"\\report.txt";
  DeleteFileW(report.c_str());

  auto first = start_child({L"instance-first", report});
  // The process handle ends the wait early if the first copy dies; only index 0, the event, counts
  // as ready. If the start failed, ready merely fills the slot, as the wait is then skipped.
  const HANDLE waits[] = {ready, first ? first->process : ready};
  const bool first_ready = first && WaitForMultipleObjects(2, waits, FALSE, 30000) == WAIT_OBJECT_0;
  CloseHandle(ready);
  if (!check("single instance: the first copy takes the guard", first_ready, "it did not get ready")) {
    if (first) finish_child(*first, 0);
    return;
  }

  // Anyone in the session can send the window a message; only our own launch is taken.
  HWND window = FindWindowExW(HWND_MESSAGE, nullptr, widen(guard_name()).c_str(), nullptr);
  // The first payload is 10 bytes with a NUL inside, hence the explicit length: built from a plain
  // literal it would stop at 3 bytes.
  const StrayMessage strays[] = {
      {"another tag", 0x1234, std::string("C:\\\0a.exe\0", 10)},
      {"no closing NUL", 0x4F4C4E43, "C:\\"},
      {"no data", 0x4F4C4E43, ""},
  };
  for (const StrayMessage& stray : strays) {
    COPYDATASTRUCT data{stray.tag, static_cast<DWORD>(stray.payload.size()), const_cast<char*>(stray.payload.data())};
    // Starts as TRUE so that an answer never written counts as taken, not as refused.
    DWORD_PTR accepted = TRUE;
    const bool sent = window && SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                                    SMTO_ABORTIFHUNG, 10000, &accepted);
    check(std::string("single instance: refuses a stray message with ") + stray.name, sent && accepted == FALSE,
          sent ? "it was taken" : "cannot reach the first copy's window");
  }

  const std::wstring launch_folder = temp_folder(L"ordano launch \u00e9");
  const std::vector<std::wstring> later_args = {L"instance-later",    L"ordano://open?to=/jobs", L"two words",    L"",
                                                L"\u00e9\u2713 text", L"quote\"inside",          L"back\\slash\\"};
  auto later = start_child(later_args, launch_folder);
  auto later_finished = later ? finish_child(*later, 30000) : std::nullopt;
  check("single instance: a later copy ends with 0", later_finished && later_finished->exit_code == 0,
        later_finished ? "exit code " + std::to_string(later_finished->exit_code) : "it did not end");

  // Started after the wait for the later copy, so that its launch is reported second and
  // reported[0] is the one with the awkward arguments.
  auto stopper = start_child({L"instance-later", widen(stop_argument)});
  auto stopper_finished = stopper ? finish_child(*stopper, 30000) : std::nullopt;
  auto first_finished = finish_child(*first, 30000);
  check("single instance: the first copy runs until told", first_finished && first_finished->exit_code == 0,
        first_finished ? "exit code " + std::to_string(first_finished->exit_code) : "it did not end");

  const std::vector<Reported> reported = read_report(report);
  // The expected arguments begin with the program's own path, and the role name counts as one too.
  Launch expected{{narrow(this_program())}, narrow(launch_folder), {}};
  for (const std::wstring& arg : later_args) expected.args.push_back(narrow(arg));
  const bool two = reported.size() == 2;
  check("single instance: each later launch reaches the handler once",
        two && stopper_finished && stopper_finished->exit_code == 0,
        std::to_string(reported.size()) + " launches reported");
  check("single instance: the handler gets the arguments and working directory",
        !reported.empty() && reported[0].launch.args == expected.args &&
            reported[0].launch.working_directory == expected.working_directory,
        reported.empty() ? "nothing reported"
                         : "got " + describe(reported[0].launch) + ", wanted " + describe(expected));
  check("single instance: the handler runs on the first copy's main thread",
        !reported.empty() && reported[0].on_main_thread, "it ran on another thread");

  auto probe = start_child({L"instance-probe"});
  auto probe_finished = probe ? finish_child(*probe, 30000) : std::nullopt;
  check("single instance: the guard is free once the first copy has ended",
        probe_finished && probe_finished->exit_code == 10,
        probe_finished ? "exit code " + std::to_string(probe_finished->exit_code) : "it did not end");

  DeleteFileW(report.c_str());
  RemoveDirectoryW(launch_folder.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace checks
