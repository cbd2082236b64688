/*
 * Decides byte by byte which characters a URL component must escape, and converts text to and from
 * %XX form. A 256-entry table built at compile time holds one flag bit per encode set, so the
 * membership test and the encoder both come down to a lookup and a mask. Decoding ignores the sets
 * and undoes each complete escape it meets.
 */
#include "web/percent_encode.h"

#include <array>

namespace web {

namespace {

// The eight sets fill the byte exactly; a ninth enumerator would shift to 0x100, be cut to 0 and
// match nothing.
constexpr uint8_t bit(EncodeSet set) { return static_cast<uint8_t>(1u << static_cast<unsigned>(set)); }

// One byte of flags per byte value: bit k set when the byte is in EncodeSet k.
constexpr std::array<uint8_t, 256> make_table() {
  std::array<uint8_t, 256> table{};
  auto add = [&table](std::string_view chars, EncodeSet set) {
    for (char c : chars) table[static_cast<unsigned char>(c)] |= bit(set);
  };
  const uint8_t all = 0xFF;
  for (unsigned b = 0; b < 0x20; ++b) table[b] = all;
  for (unsigned b = 0x7F; b < 0x100; ++b) table[b] = all;
  // The sets nest from path upwards; fragment and query are siblings.
  const uint8_t from_path =
      bit(EncodeSet::path) | bit(EncodeSet::userinfo) | bit(EncodeSet::component) | bit(EncodeSet::form_urlencoded);
  const uint8_t from_userinfo = bit(EncodeSet::userinfo) | bit(EncodeSet::component) | bit(EncodeSet::form_urlencoded);
  const uint8_t from_component = bit(EncodeSet::component) | bit(EncodeSet::form_urlencoded);
  // The fragment bit is absent because '#' takes this mask but is not in that set; space, the
  // double quote, < and > get the bit from a separate add.
  const uint8_t query_family = bit(EncodeSet::query) | bit(EncodeSet::special_query) | from_path;
  add(" \"<>", EncodeSet::fragment);
  add("`", EncodeSet::fragment);
  for (char c : std::string_view(" \"#<>")) table[static_cast<unsigned char>(c)] |= query_family;
  table['\''] |= bit(EncodeSet::special_query);
  for (char c : std::string_view("?^`{}")) table[static_cast<unsigned char>(c)] |= from_path;
  for (char c : std::string_view("/:;=@[\\]|")) table[static_cast<unsigned char>(c)] |= from_userinfo;
  for (char c : std::string_view("$%&+,")) table[static_cast<unsigned char>(c)] |= from_component;
  add("!'()~", EncodeSet::form_urlencoded);
  return table;
}

constexpr std::array<uint8_t, 256> kTable = make_table();

constexpr char kHex[] = "0123456789ABCDEF";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool in_encode_set(unsigned char byte, EncodeSet set) { return (kTable[byte] & bit(set)) != 0; }

// With space_as_plus a space becomes '+' even when the set does not hold it. input must not view
// out's own buffer, because an append may reallocate it.
void percent_encode_append(std::string& out, std::string_view input, EncodeSet set, bool space_as_plus) {
  const uint8_t mask = bit(set);
  // Runs of bytes that stay as they are are copied at once.
  size_t run_start = 0;
  for (size_t i = 0; i < input.size(); ++i) {
    auto byte = static_cast<unsigned char>(input[i]);
    const bool plus = space_as_plus && byte == ' ';
    if (!plus && !(kTable[byte] & mask)) continue;
    out.append(input.data() + run_start, i - run_start);
    if (plus) {
      out.push_back('+');
    } else {
      const char escape[3] = {'%', kHex[byte >> 4], kHex[byte & 0xF]};
      out.append(escape, 3);
    }
    // The byte just replaced stays out of the next run.
    run_start = i + 1;
  }
  out.append(input.data() + run_start, input.size() - run_start);
}

std::string percent_encode(std::string_view input, EncodeSet set, bool space_as_plus) {
  std::string out;
  out.reserve(input.size());
  percent_encode_append(out, input, set, space_as_plus);
  return out;
}

std::string percent_decode(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    // An escape cut short by the end is copied as it is: for "%4", 0 + 2 < 2 fails.
    if (input[i] == '%' && i + 2 < input.size()) {
      int high = hex_value(input[i + 1]);
      int low = hex_value(input[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        // Skipping both digits keeps decoding to a single pass: "%2541" gives "%41", not "A".
        i += 2;
        continue;
      }
    }
    out.push_back(input[i]);
  }
  return out;
}

}  // namespace web
