// A Brotli stream (RFC 7932) that stores its data uncompressed: a window-size header, one
// uncompressed meta-block per 16 MiB, and an empty last meta-block. For data that is
// compressed already, such as PNG images.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class BrotliBitWriter {
 public:
  explicit BrotliBitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // Appends `count` bits of `value`, least significant first.
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      if (used_ == 0) out_.push_back(0);
      out_.back() |= static_cast<std::uint8_t>(((value >> i) & 1u) << used_);
      used_ = (used_ + 1) % 8;
    }
  }
  void pad_to_byte() { used_ = 0; }

 private:
  std::vector<std::uint8_t>& out_;
  int used_ = 0;  // bits used in the last byte; 0: the next bit starts a new byte
};

inline std::vector<std::uint8_t> brotli_stored(const std::vector<std::uint8_t>& data) {
  constexpr size_t max_block = size_t{1} << 24;
  std::vector<std::uint8_t> out;
  out.reserve(data.size() + 8 + data.size() / max_block * 5);
  BrotliBitWriter w(out);
  w.bits(0, 1);  // WBITS = 16
  for (size_t offset = 0; offset < data.size(); offset += max_block) {
    size_t length = std::min(max_block, data.size() - offset);
    std::uint32_t mlen_minus_one = static_cast<std::uint32_t>(length - 1);
    int nibbles = 4;
    while (nibbles < 6 && (mlen_minus_one >> (nibbles * 4)) != 0) ++nibbles;
    w.bits(0, 1);                                        // ISLAST
    w.bits(static_cast<std::uint32_t>(nibbles - 4), 2);  // MNIBBLES
    w.bits(mlen_minus_one, nibbles * 4);                 // MLEN - 1
    w.bits(1, 1);                                        // ISUNCOMPRESSED
    w.pad_to_byte();
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
               data.begin() + static_cast<std::ptrdiff_t>(offset + length));
  }
  w.bits(1, 1);  // ISLAST
  w.bits(1, 1);  // ISLASTEMPTY
  w.pad_to_byte();
  return out;
}
