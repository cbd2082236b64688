// The program's entry as the launcher: the single-instance claim first; only the first copy
// goes on to the windowing half, where start-up proper (run_application) takes place.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "build_settings.h"
#include "shell/facilities/single_instance.h"
#include "shell/instance_start.h"

namespace ordano {
namespace {

// The module that the build makes beside the executable, and the entry point that
// windowing_main.cpp exports.
const shell::WindowingHalf windowing_half{"libordano-desktop-windowing.so", "ordano_windowing_main"};

}  // namespace

void run() {
  const std::string guard = shell::SingleInstanceFacility::guard_name(build_settings::APP_IDENTIFIER);
  auto started = shell::start_instance(guard, shell::hand_over_answer_within);
  if (!started) fail_to_run(started.error());
  switch (started.value().outcome) {
    case shell::InstanceStart::Outcome::first_copy:
      fail_to_run(shell::run_windowing_half(windowing_half, started.value().claimed));
    case shell::InstanceStart::Outcome::handed_over: std::exit(0);
    case shell::InstanceStart::Outcome::unanswered: break;
  }
  const std::string message = std::string(build_settings::PROGRAM_NAME) + " is running but did not answer within " +
                              std::to_string(shell::hand_over_answer_within.count() / 1000) +
                              " seconds; this launch and its links were not handed over\n";
  std::fputs(message.c_str(), stderr);
  std::exit(1);
}

}  // namespace ordano
