/*
 * Checks, repairs, reads and writes UTF-8. The validator, the repairing decoder and
 * next_code_point share decode_one, which reads one sequence and reports its length, at least 1
 * even on error, so the loops over it keep advancing. Those two loops step over ASCII without
 * calling it. The position passed to decode_one must be below the input's size, because its first
 * byte is read without a check.
 */
#include "web/unicode.h"

namespace web {

namespace {

// One step of https://encoding.spec.whatwg.org/#utf-8-decoder over bytes[pos...]. Returns the
// code point (or U+FFFD) and how many bytes it consumed; an ill-formed sequence consumes only
// the bytes before the one that broke it, so that byte starts the next sequence.
struct Decoded {
  char32_t code_point;
  size_t length;
  bool valid;
};

Decoded decode_one(std::string_view bytes, size_t pos) {
  auto byte = static_cast<uint8_t>(bytes[pos]);
  if (byte < 0x80) return {byte, 1, true};
  uint8_t lower = 0x80, upper = 0xBF;
  size_t needed;
  char32_t cp;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (byte >= 0xC2 && byte <= 0xDF) {
    needed = 1;
    cp = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    // The narrowed bounds apply to the second byte only: 0xE0 would be overlong below 0xA0, and
    // 0xED would give a surrogate above 0x9F.
    if (byte == 0xE0) lower = 0xA0;
    if (byte == 0xED) upper = 0x9F;
    needed = 2;
    cp = byte & 0xF;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    // Likewise, 0xF0 would be overlong below 0x90, and 0xF4 would pass U+10FFFF above 0x8F.
    if (byte == 0xF0) lower = 0x90;
    if (byte == 0xF4) upper = 0x8F;
    needed = 3;
    cp = byte & 0x7;
  } else {
    return {kReplacementCharacter, 1, false};
  }
  size_t i = 1;
  for (; i <= needed; ++i) {
    if (pos + i >= bytes.size()) return {kReplacementCharacter, i, false};
    auto next = static_cast<uint8_t>(bytes[pos + i]);
    // For E2 82 41 this returns length 2, so 0x41 is then decoded afresh as "A".
    if (next < lower || next > upper) return {kReplacementCharacter, i, false};
    lower = 0x80;
    upper = 0xBF;
    cp = (cp << 6) | (next & 0x3F);
  }
  return {cp, i, true};
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    if (static_cast<uint8_t>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    Decoded d = decode_one(bytes, pos);
    if (!d.valid) return false;
    pos += d.length;
  }
  return true;
}

std::string utf8_decode_without_bom(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t pos = 0;
  while (pos < bytes.size()) {
    if (static_cast<uint8_t>(bytes[pos]) < 0x80) {
      out.push_back(bytes[pos++]);
      continue;
    }
    Decoded d = decode_one(bytes, pos);
    if (d.valid) {
      out.append(bytes.substr(pos, d.length));
    } else {
      // One bad byte can grow to the three bytes EF BF BD, so the result may outgrow the reserved
      // size.
      append_utf8(out, kReplacementCharacter);
    }
    pos += d.length;
  }
  return out;
}

char32_t next_code_point(std::string_view utf8, size_t& pos) {
  Decoded d = decode_one(utf8, pos);
  pos += d.length;
  return d.code_point;
}

// The length follows from magnitude alone, so callers must pass a scalar value; surrogates are not
// filtered here.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace web
