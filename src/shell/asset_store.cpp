/*
 * Finds embedded files and page hashes by scanning constant tables, and decompresses a file each
 * time it is asked for. Nothing is cached, so every successful get pays for a full decode.
 */
#include "shell/asset_store.h"

#include <brotli/decode.h>

#include <memory>

namespace shell {

std::optional<std::vector<std::uint8_t>> decode_brotli(std::span<const std::uint8_t> stream) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) return std::nullopt;

  std::vector<std::uint8_t> out;
  out.reserve(stream.size());
  const std::uint8_t* next_in = stream.data();
  size_t available_in = stream.size();
  while (true) {
    // With no output space offered, the decoder keeps its output in its own buffer, and
    // BrotliDecoderTakeOutput hands it over below.
    size_t available_out = 0;
    BrotliDecoderResult result =
        BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, nullptr, nullptr);
    size_t produced = 0;
    const std::uint8_t* chunk = BrotliDecoderTakeOutput(decoder.get(), &produced);
    // Copied at once, because the chunk belongs to the decoder and lasts only until its next call.
    out.insert(out.end(), chunk, chunk + produced);
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        if (available_in != 0) return std::nullopt;
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT: continue;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:  // the stored bytes end before the stream
      case BROTLI_DECODER_RESULT_ERROR: return std::nullopt;
    }
  }
}

std::optional<std::vector<std::uint8_t>> AssetStore::get(std::string_view path) const {
  // The first entry with the path decides, even if its stream fails to decode.
  for (const AssetEntry& entry : tables_.entries)
    if (entry.path == path) return decode_brotli(entry.bytes);
  return std::nullopt;
}

std::vector<CspHash> AssetStore::csp_hashes(std::string_view page) const {
  // A page without an entry gets just the global hashes.
  std::vector<CspHash> out(tables_.global_hashes.begin(), tables_.global_hashes.end());
  for (const PageHashes& p : tables_.page_hashes)
    if (p.page == page) out.insert(out.end(), p.hashes.begin(), p.hashes.end());
  return out;
}

}  // namespace shell
