// The embedded files of the local pages: a constant table of Brotli streams, decoded on
// request. The store copies nothing; it refers to the program's static data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace shell {

struct AssetEntry {
  std::string_view path;                // begins with "/"; compared byte for byte
  std::span<const std::uint8_t> bytes;  // one complete Brotli stream
};

struct CspHash {
  enum class Kind { script, style };
  Kind kind;
  std::string_view source;  // "'sha256-" + Base64 of the digest + "'"
};

struct PageHashes {
  std::string_view page;
  std::span<const CspHash> hashes;
};

// References to the build's tables; made by the start-up routine, kept unchanged.
struct AssetTables {
  std::span<const AssetEntry> entries;
  std::span<const CspHash> global_hashes;
  std::span<const PageHashes> page_hashes;
};

class AssetStore {
 public:
  AssetStore() = default;
  explicit AssetStore(AssetTables tables) : tables_(tables) {}

  // Called once when the event loop is ready; the embedded store has nothing to prepare.
  void setup() const {}

  // The decoded file, in a new buffer; absent for an unknown path or a stream that does
  // not decode completely.
  std::optional<std::vector<std::uint8_t>> get(std::string_view path) const;

  // Every entry with its stored (still compressed) bytes, in table order.
  std::span<const AssetEntry> iterate() const { return tables_.entries; }

  // The global hashes followed by those of the page, if any.
  std::vector<CspHash> csp_hashes(std::string_view page) const;

 private:
  AssetTables tables_;
};

// Decodes one complete Brotli stream; absent on any error, on a stream cut short and on
// bytes left over after the stream's last meta-block.
std::optional<std::vector<std::uint8_t>> decode_brotli(std::span<const std::uint8_t> stream);

}  // namespace shell
