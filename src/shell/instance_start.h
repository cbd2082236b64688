// How a launch of the program begins: the single-instance claim comes before anything of
// the windowing system, so a later launch hands its arguments over and ends without ever
// loading the toolkit or the web engine, and without needing a display. Only the first copy
// loads the windowing half (a module of its own beside the executable) and runs in it.
#pragma once

#include <chrono>
#include <string>

#include "shell/error.h"

namespace shell {

// The first copy's claimed guard, passed from the launcher to the windowing half; opaque
// to everything but the platform layer.
struct ClaimedInstance;

struct InstanceStart {
  enum class Outcome { first_copy, handed_over, unanswered } outcome;
  ClaimedInstance* claimed = nullptr;  // owned; the first copy's only
};

// How long a later launch waits for the running copy to take it: long enough for a copy
// that is still starting, short enough that a frozen one does not hold the desktop's launch.
inline constexpr std::chrono::milliseconds hand_over_answer_within{5000};

// Claims `guard` for this process or hands this launch (its arguments, working directory
// and activation token) to the running copy, waiting at most `answer_within` for it.
Result<InstanceStart> start_instance(const std::string& guard, std::chrono::milliseconds answer_within);

// The windowing half, named by the application: the module's file name, looked for beside
// the executable, and the entry point that it exports. The entry point takes over `claimed`
// and never returns.
struct WindowingHalf {
  std::string module;
  std::string entry;
};
using WindowingEntry = void (*)(ClaimedInstance* claimed);

// Loads the windowing half and runs the first copy in it. Returns only when it cannot, with
// why; the caller ends the process, as a fatal start-up failure.
std::string run_windowing_half(const WindowingHalf& half, ClaimedInstance* claimed);

}  // namespace shell
