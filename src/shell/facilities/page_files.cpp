/*
 * Takes a path from a page's arguments and reads the file there into memory, within a size bound.
 * The type and size checks and the reading all use one open descriptor, which Descriptor closes on
 * every return.
 */
#include "shell/facilities/page_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace shell {
namespace {

// Owns the descriptor; a copy would close the same number twice.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

ArgResult<std::string> page_path_arg(const nlohmann::json& args, std::string_view name) {
  auto path = whole_text_arg(args, name);
  if (path && path->empty()) return base::fail("\"" + std::string(name) + "\" must not be empty");
  return path;
}

ArgResult<std::vector<std::uint8_t>> read_page_file(const std::string& path, std::size_t max_bytes) {
  // Opening a FIFO without O_NONBLOCK waits for a writer; a device may never end.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return base::fail("cannot read " + path + ": " + std::strerror(errno));
  // Asks the open descriptor, not the path, so the answer holds for the file being read even if
  // the path is replaced meanwhile.
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return base::fail("cannot read " + path + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return base::fail(path + " is not a regular file");
  if (static_cast<std::uint64_t>(info.st_size) > max_bytes)
    return base::fail(path + " is " + std::to_string(info.st_size) + " bytes; at most " + std::to_string(max_bytes) +
                      " are read");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t have = 0;
  for (;;) {
    // A file that grows while it is read is cut off at the bound, never read without end.
    if (have == bytes.size()) {
      // At the bound, one extra byte tells a file of exactly max_bytes from a longer one.
      if (bytes.size() >= max_bytes) {
        std::uint8_t more = 0;
        if (::read(file.fd, &more, 1) > 0)
          return base::fail(path + " is more than " + std::to_string(max_bytes) + " bytes; at most that is read");
        break;
      }
      // The reported size is only a first guess. With a large enough bound, a 100-byte file fills
      // its buffer, grows it to 65636, reads 0 bytes and is trimmed back to 100.
      bytes.resize(std::min(max_bytes, bytes.size() + 65536));
    }
    const ssize_t got = ::read(file.fd, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return base::fail("cannot read " + path + ": " + std::strerror(errno));
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  bytes.resize(have);
  return bytes;
}

}  // namespace shell
