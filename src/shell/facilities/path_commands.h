// The "path" commands: path texts taken apart and put together as on this desktop ("/"),
// and the desktop's and this application's own directories.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/facility.h"

namespace shell {

class PathFacility : public Facility {
 public:
  PathFacility() : Facility("path") {}
  std::span<const CommandEntry> commands() const override;
};

// The path algebra behind the commands; purely textual, nothing on disk is looked at.
std::string normalize_path(std::string_view path);
std::string join_paths(const std::vector<std::string>& parts);
// Against `base`, an absolute folder, from the last absolute part on.
std::string resolve_paths(std::string_view base, const std::vector<std::string>& parts);
std::string path_dirname(std::string_view path);
std::string path_basename(std::string_view path, std::string_view ext = {});
std::string path_extname(std::string_view path);

}  // namespace shell
