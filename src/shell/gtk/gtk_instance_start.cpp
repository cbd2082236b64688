// The launcher's half of the single-instance guard: GIO and the dynamic loader only.
#include <dlfcn.h>

#include "shell/gtk/gtk_single_instance.h"
#include "shell/instance_start.h"

namespace shell {

Result<InstanceStart> start_instance(const std::string& guard, std::chrono::milliseconds answer_within) {
  Launch self{gtk::this_process_arguments(), gtk::this_process_directory(), {}};
  auto claimed = gtk::SingleInstanceGuard::claim(guard, self, answer_within);
  if (!claimed) return base::fail(claimed.error());
  // These names refer into claimed, so it has to stay alive until the return below has moved the
  // guard out.
  auto& [outcome, owned] = claimed.value();
  // A null second member tells the caller that this process does not hold the guard; otherwise it
  // receives a heap object that now owns it.
  return InstanceStart{outcome, owned ? new ClaimedInstance{std::move(owned)} : nullptr};
}

namespace {

// The windowing half lies beside the program.
std::string windowing_module_path(const std::string& module_name) {
  // With no known folder, "." still puts a slash in the path, so dlopen opens that file instead of
  // searching the library directories.
  const std::string folder = gtk::this_program_folder().value_or(".");
  g_autofree gchar* module = g_build_filename(folder.c_str(), module_name.c_str(), nullptr);
  return module;
}

}  // namespace

std::string run_windowing_half(const WindowingHalf& half, ClaimedInstance* claimed) {
  const std::string path = windowing_module_path(half.module);
  // RTLD_NOW resolves undefined functions during loading, so a missing one is reported here
  // through dlerror instead of failing later.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return "cannot load " + path + ": " + dlerror();
  auto entry = reinterpret_cast<WindowingEntry>(dlsym(handle, half.entry.c_str()));
  if (!entry) return path + " has no " + half.entry;
  entry(claimed);
  return "the windowing half returned";
}

}  // namespace shell
