// The launcher's half of the single-instance guard: GIO and the dynamic loader only.
#include <dlfcn.h>

#include "shell/fatal.h"
#include "shell/gtk/gtk_single_instance.h"
#include "shell/instance_start.h"

namespace shell {

Result<InstanceStart> start_instance(const std::string& guard, std::chrono::milliseconds answer_within) {
  Launch self{gtk::this_process_arguments(), gtk::this_process_directory(), {}};
  auto claimed = gtk::SingleInstanceGuard::claim(guard, self, answer_within);
  if (!claimed) return base::fail(claimed.error());
  switch (claimed.value().outcome) {
    case gtk::SingleInstanceGuard::Outcome::primary:
      return InstanceStart{InstanceStart::Outcome::first_copy, new ClaimedInstance{std::move(claimed.value().guard)}};
    case gtk::SingleInstanceGuard::Outcome::handed_over: return InstanceStart{InstanceStart::Outcome::handed_over};
    case gtk::SingleInstanceGuard::Outcome::unanswered: return InstanceStart{InstanceStart::Outcome::unanswered};
  }
  return error("unknown outcome of the single-instance claim");
}

namespace {

// The windowing half lies beside the program.
std::string windowing_module_path() {
  g_autofree gchar* program = g_file_read_link("/proc/self/exe", nullptr);
  g_autofree gchar* folder = program ? g_path_get_dirname(program) : g_strdup(".");
  g_autofree gchar* module = g_build_filename(folder, windowing_module, nullptr);
  return module;
}

}  // namespace

void run_windowing_half(ClaimedInstance* claimed) {
  const std::string path = windowing_module_path();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) fatal("error while running Ordano desktop: " + debug_description(Error{"cannot load " + path + ": " + dlerror()}));
  auto entry = reinterpret_cast<WindowingEntry>(dlsym(handle, windowing_entry));
  if (!entry) fatal("error while running Ordano desktop: " + debug_description(Error{path + " has no " + windowing_entry}));
  entry(claimed);
  fatal("error while running Ordano desktop: " + debug_description(Error{"the windowing half returned"}));
}

}  // namespace shell
