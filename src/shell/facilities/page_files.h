// Files that pages name by path: only regular files are read, opening one never waits (a
// FIFO or a device cannot hold the main thread), and no more than a stated size is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/facilities/command_args.h"

namespace shell {

// The path as a page gave it, refused when it holds a NUL (the system would read only the
// part before it) or is empty.
ArgResult<std::string> page_path_arg(const nlohmann::json& args, std::string_view name);

// The whole file, or an error text that says why not: no such file, not a regular file,
// larger than max_bytes, unreadable.
ArgResult<std::vector<std::uint8_t>> read_page_file(const std::string& path, std::size_t max_bytes);

}  // namespace shell
