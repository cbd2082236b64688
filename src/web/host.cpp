#include "web/host.h"

#include <idn2.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "web/percent_encode.h"
#include "web/unicode.h"

namespace web {

namespace {

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_hex_digit(char c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int hex_value(char c) {
  if (is_ascii_digit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// https://url.spec.whatwg.org/#ipv4-number-parser. `overflow` caps the value so that numbers
// of any length compare correctly against the 2^32 limits.
struct Ipv4Number {
  uint64_t value;
};

std::optional<Ipv4Number> parse_ipv4_number(std::string_view input) {
  // 1. If input is the empty string, then return failure.
  if (input.empty()) return std::nullopt;
  // 2-4. Radix 16 for a "0x"/"0X" prefix, 8 for a leading "0", else 10.
  int radix = 10;
  if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
    input.remove_prefix(2);
    radix = 16;
  } else if (input.size() >= 2 && input[0] == '0') {
    input.remove_prefix(1);
    radix = 8;
  }
  // 5. If input is the empty string, then return (0, true).
  if (input.empty()) return Ipv4Number{0};
  // 6. If input contains a code point that is not a radix-R digit, then return failure.
  // 7. Let output be the mathematical integer value that is represented by input in radix-R.
  constexpr uint64_t kCap = uint64_t{1} << 40;
  uint64_t value = 0;
  for (char c : input) {
    int digit;
    if (radix == 16) {
      if (!is_ascii_hex_digit(c)) return std::nullopt;
      digit = hex_value(c);
    } else {
      if (!is_ascii_digit(c)) return std::nullopt;
      digit = c - '0';
      if (digit >= radix) return std::nullopt;
    }
    value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
    if (value > kCap) value = kCap;
  }
  return Ipv4Number{value};
}

// https://url.spec.whatwg.org/#ends-in-a-number-checker
bool ends_in_a_number(std::string_view input) {
  // 1-2. Split on ".", and drop a last empty item when there is more than one.
  if (!input.empty() && input.back() == '.') {
    if (input.size() == 1) return false;
    input.remove_suffix(1);
  }
  // 3. Let last be the last item in parts.
  size_t dot = input.rfind('.');
  std::string_view last = dot == std::string_view::npos ? input : input.substr(dot + 1);
  // 4. If last is non-empty and contains only ASCII digits, then return true.
  if (!last.empty()) {
    bool digits = true;
    for (char c : last) digits = digits && is_ascii_digit(c);
    if (digits) return true;
  }
  // 5. If parsing last as an IPv4 number does not return failure, then return true.
  return parse_ipv4_number(last).has_value();
}

std::optional<Host> parse_opaque_host(std::string_view input) {
  // https://url.spec.whatwg.org/#concept-opaque-host-parser
  // 1. If input contains a forbidden host code point, then return failure.
  for (char c : input) {
    if (is_forbidden_host_code_point(static_cast<unsigned char>(c))) return std::nullopt;
  }
  // 4. Return the result of running UTF-8 percent-encode on input using the C0 control
  // percent-encode set.
  Host host;
  host.kind = input.empty() ? HostKind::empty : HostKind::opaque;
  host.text = percent_encode(input, EncodeSet::c0_control);
  return host;
}

// RFC 3492 Punycode encoding of a label's code points (https://www.rfc-editor.org/rfc/rfc3492#section-6.3).
std::optional<std::string> punycode_encode(const std::u32string& input) {
  constexpr uint32_t kBase = 36, kTMin = 1, kTMax = 26, kSkew = 38, kDamp = 700, kInitialBias = 72, kInitialN = 128;
  auto adapt = [](uint32_t delta, uint32_t num_points, bool first) {
    delta = first ? delta / kDamp : delta / 2;
    delta += delta / num_points;
    uint32_t k = 0;
    while (delta > ((kBase - kTMin) * kTMax) / 2) {
      delta /= kBase - kTMin;
      k += kBase;
    }
    return k + (kBase - kTMin + 1) * delta / (delta + kSkew);
  };
  auto digit = [](uint32_t d) { return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26)); };
  std::string output;
  for (char32_t c : input) {
    if (c < 0x80) output.push_back(static_cast<char>(c));
  }
  const uint32_t basic = static_cast<uint32_t>(output.size());
  uint32_t handled = basic;
  if (basic > 0) output.push_back('-');
  uint32_t n = kInitialN, delta = 0, bias = kInitialBias;
  while (handled < input.size()) {
    uint32_t m = 0x10FFFF + 1;
    for (char32_t c : input) {
      if (c >= n && c < m) m = c;
    }
    if (m - n > (UINT32_MAX - delta) / (handled + 1)) return std::nullopt;
    delta += (m - n) * (handled + 1);
    n = m;
    for (char32_t c : input) {
      if (c < n && ++delta == 0) return std::nullopt;
      if (c == n) {
        uint32_t q = delta;
        for (uint32_t k = kBase;; k += kBase) {
          uint32_t t = k <= bias ? kTMin : (k >= bias + kTMax ? kTMax : k - bias);
          if (q < t) break;
          output.push_back(digit(t + (q - t) % (kBase - t)));
          q = (q - t) / (kBase - t);
        }
        output.push_back(digit(q));
        bias = adapt(delta, handled + 1, handled == basic);
        delta = 0;
        ++handled;
      }
    }
    ++delta;
    ++n;
  }
  return output;
}

// RFC 3492 Punycode decoding (https://www.rfc-editor.org/rfc/rfc3492#section-6.2).
std::optional<std::u32string> punycode_decode(std::string_view input) {
  constexpr uint32_t kBase = 36, kTMin = 1, kTMax = 26, kSkew = 38, kDamp = 700, kInitialBias = 72, kInitialN = 128;
  std::u32string output;
  size_t basic_end = input.rfind('-');
  if (basic_end == std::string_view::npos) basic_end = 0;
  for (size_t i = 0; i < basic_end; ++i) {
    if (static_cast<unsigned char>(input[i]) >= 0x80) return std::nullopt;
    output.push_back(static_cast<unsigned char>(input[i]));
  }
  uint32_t n = kInitialN, i = 0, bias = kInitialBias;
  bool first = true;
  for (size_t in = basic_end > 0 ? basic_end + 1 : 0; in < input.size();) {
    const uint32_t old_i = i;
    uint32_t w = 1;
    for (uint32_t k = kBase;; k += kBase) {
      if (in >= input.size()) return std::nullopt;
      char c = input[in++];
      uint32_t digit;
      if (c >= 'a' && c <= 'z') digit = static_cast<uint32_t>(c - 'a');
      else if (c >= 'A' && c <= 'Z') digit = static_cast<uint32_t>(c - 'A');
      else if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0') + 26;
      else return std::nullopt;
      if (digit > (UINT32_MAX - i) / w) return std::nullopt;
      i += digit * w;
      uint32_t t = k <= bias ? kTMin : (k >= bias + kTMax ? kTMax : k - bias);
      if (digit < t) break;
      if (w > UINT32_MAX / (kBase - t)) return std::nullopt;
      w *= kBase - t;
    }
    const uint32_t length = static_cast<uint32_t>(output.size()) + 1;
    uint32_t delta = first ? (i - old_i) / kDamp : (i - old_i) / 2;
    first = false;
    delta += delta / length;
    uint32_t k = 0;
    while (delta > ((kBase - kTMin) * kTMax) / 2) {
      delta /= kBase - kTMin;
      k += kBase;
    }
    bias = k + (kBase - kTMin + 1) * delta / (delta + kSkew);
    if (i / length > 0x10FFFF - n) return std::nullopt;
    n += i / length;
    i %= length;
    if (n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) return std::nullopt;
    output.insert(output.begin() + i, static_cast<char32_t>(n));
    ++i;
  }
  return output;
}

// UTS #46 of a label made of ASCII and Latin-1 letters only, in a domain that has nothing
// else: every such letter is "valid" or "mapped" to its lower-case form, the label is NFC,
// and neither the Bidi rule nor the joiner rule can apply. So ToASCII is: lower-case, then
// "xn--" and Punycode. This keeps libidn2 (and its cost) for the rest of Unicode.
std::optional<std::string> latin1_label_to_ascii(std::string_view label) {
  std::u32string code_points;
  size_t pos = 0;
  while (pos < label.size()) {
    char32_t c = next_code_point(label, pos);
    if (c >= 'A' && c <= 'Z') c += 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 0x20;  // À..Þ map to à..þ
    code_points.push_back(c);
  }
  auto encoded = punycode_encode(code_points);
  if (!encoded) return std::nullopt;
  return "xn--" + *encoded;
}

// An "xn--" label whose Punycode decodes to lower-case ASCII letters, digits and hyphens
// with at least one lower-case Latin-1 letter (U+00DF..U+00FF but U+00F7): every such code
// point is "valid" in UTS #46, so the label passes exactly when it is the canonical encoding
// of its decoding (the A-label round trip). nullopt: not such a label, ask libidn2.
std::optional<bool> latin1_a_label_is_valid(std::string_view label) {
  std::string lower(label.substr(4));
  for (char& c : lower) c = ascii_lower(c);
  std::optional<std::u32string> decoded = punycode_decode(lower);
  if (!decoded) return std::nullopt;
  bool non_ascii = false;
  for (char32_t c : *decoded) {
    const bool ascii_ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    const bool latin1_ok = c >= 0xDF && c <= 0xFF && c != 0xF7;
    if (!ascii_ok && !latin1_ok) return std::nullopt;
    non_ascii = non_ascii || latin1_ok;
  }
  if (!non_ascii) return std::nullopt;
  std::optional<std::string> again = punycode_encode(*decoded);
  return again && *again == lower;
}

// Whether every non-ASCII code point of the domain is a Latin-1 letter (U+00C0..U+00FF but
// U+00D7 and U+00F7).
bool is_ascii_or_latin1_letters(std::string_view domain) {
  for (size_t i = 0; i < domain.size(); ++i) {
    auto c = static_cast<unsigned char>(domain[i]);
    if (c < 0x80) continue;
    if (i + 1 >= domain.size()) return false;
    auto next = static_cast<unsigned char>(domain[i + 1]);
    // U+00C0..U+00FF are C3 80..C3 BF in UTF-8; U+00D7 is C3 97, U+00F7 is C3 B7.
    if (c != 0xC3 || next < 0x80 || next > 0xBF || next == 0x97 || next == 0xB7) return false;
    ++i;
  }
  return true;
}

// UTS #46 ToASCII of one label that is not plain ASCII (or is an "xn--" label) through
// libidn2: non-transitional processing without the STD3 rules.
std::optional<std::string> label_to_ascii(std::string_view label) {
  std::string input(label);
  char* output = nullptr;
  int rc = idn2_to_ascii_8z(input.c_str(), &output, IDN2_NONTRANSITIONAL);
  if (rc != IDN2_OK) return std::nullopt;
  std::unique_ptr<char, decltype(&std::free)> owned(output, &std::free);
  return std::string(output);
}

bool is_label_separator(std::string_view text, size_t pos, size_t& length) {
  // U+002E, and the three dots that UTS #46 maps to it: U+3002, U+FF0E, U+FF61.
  if (text[pos] == '.') {
    length = 1;
    return true;
  }
  if (pos + 3 > text.size()) return false;
  std::string_view three = text.substr(pos, 3);
  if (three == "\xE3\x80\x82" || three == "\xEF\xBC\x8E" || three == "\xEF\xBD\xA1") {
    length = 3;
    return true;
  }
  return false;
}

bool is_ascii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Whether the ASCII code points of a label are letters, digits and hyphens only.
bool ascii_part_is_ldh(std::string_view label) {
  for (char c : label) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) continue;
    if (!((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-')) return false;
  }
  return true;
}

bool is_plain_ascii_label(std::string_view label) {
  for (char c : label) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return !(label.size() >= 4 && ascii_lower(label[0]) == 'x' && ascii_lower(label[1]) == 'n' &&
           label[2] == '-' && label[3] == '-');
}

}  // namespace

namespace {

// Bit 0: forbidden host code point; bit 1: forbidden domain code point.
constexpr std::array<uint8_t, 256> make_forbidden_table() {
  std::array<uint8_t, 256> table{};
  // https://url.spec.whatwg.org/#forbidden-host-code-point
  for (char c : std::string_view("\0\t\n\r #/:<>?@[\\]^|", 17)) table[static_cast<unsigned char>(c)] = 3;
  // https://url.spec.whatwg.org/#forbidden-domain-code-point: those, the C0 controls, "%" and
  // U+007F DELETE.
  for (unsigned c = 0; c <= 0x1F; ++c) table[c] |= 2;
  table['%'] |= 2;
  table[0x7F] |= 2;
  return table;
}

constexpr std::array<uint8_t, 256> kForbidden = make_forbidden_table();

}  // namespace

bool is_forbidden_host_code_point(unsigned char c) { return (kForbidden[c] & 1) != 0; }

bool is_forbidden_domain_code_point(unsigned char c) { return (kForbidden[c] & 2) != 0; }

std::optional<std::string> domain_to_ascii(std::string_view domain) {
  // 1. Let result be the result of running Unicode ToASCII with domain_name set to domain,
  // CheckHyphens, UseSTD3ASCIIRules and VerifyDnsLength set to beStrict (false), CheckBidi and
  // CheckJoiners set to true, Transitional_Processing set to false.
  //
  // "If beStrict is false, domain is an ASCII string, and strictly splitting domain on U+002E
  // (.) does not produce any item that starts with an ASCII case-insensitive match for "xn--",
  // this step is equivalent to ASCII lowercasing domain." We apply that per label, and hand
  // only the other labels to libidn2: its IDNA2008 hyphen rules must not reach ASCII labels.
  std::string result;
  result.reserve(domain.size());
  // The common case in one pass: ASCII without an "xn--" label is lowercased, and checked
  // for forbidden domain code points on the way.
  bool plain = true;
  result.resize(domain.size());
  for (size_t i = 0; i < domain.size() && plain; ++i) {
    auto c = static_cast<unsigned char>(domain[i]);
    if (c >= 0x80) {
      plain = false;
    } else if ((c == 'x' || c == 'X') && (i == 0 || domain[i - 1] == '.') && i + 3 < domain.size() &&
               (domain[i + 1] | 0x20) == 'n' && domain[i + 2] == '-' && domain[i + 3] == '-') {
      plain = false;
    } else if (is_forbidden_domain_code_point(c)) {
      return std::nullopt;
    } else {
      result[i] = ascii_lower(static_cast<char>(c));
    }
  }
  if (plain) {
    if (result.empty()) return std::nullopt;
    return result;
  }
  result.clear();
  const bool latin1 = is_ascii_or_latin1_letters(domain);
  size_t start = 0;
  for (size_t pos = 0;; ) {
    size_t separator_length = 0;
    bool at_end = pos >= domain.size();
    if (at_end || is_label_separator(domain, pos, separator_length)) {
      std::string_view label = domain.substr(start, pos - start);
      std::optional<bool> a_label_valid;
      if (latin1 && !is_plain_ascii_label(label) && is_ascii(label)) {
        a_label_valid = latin1_a_label_is_valid(label);  // an ASCII label that is not plain is an "xn--" one
      }
      if (is_plain_ascii_label(label) || a_label_valid == true) {
        for (char c : label) result.push_back(ascii_lower(c));
      } else if (a_label_valid == false) {
        return std::nullopt;
      } else {
        // Our own path takes the labels whose decoding it can check again on the way back
        // (ASCII letters, digits and hyphens beside the Latin-1 letters): what it writes, it
        // reads, so a serialised URL parses to itself.
        std::optional<std::string> ascii = (latin1 && !is_ascii(label) && ascii_part_is_ldh(label))
                                               ? latin1_label_to_ascii(label)
                                               : label_to_ascii(label);
        // 2. If result is a failure value, domain-to-ASCII validation error, return failure.
        if (!ascii) return std::nullopt;
        result += *ascii;
      }
      if (at_end) break;
      result.push_back('.');
      pos += separator_length;
      start = pos;
    } else {
      ++pos;
    }
  }
  // 3. If result is the empty string, domain-to-ASCII validation error, return failure.
  if (result.empty()) return std::nullopt;
  // 4. If result contains a forbidden domain code point, domain-invalid-code-point validation
  // error, return failure.
  for (char c : result) {
    if (is_forbidden_domain_code_point(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return result;
}

std::optional<uint32_t> parse_ipv4(std::string_view input) {
  // 1-3. Let parts be the result of strictly splitting input on "."; a last empty item is
  // removed when there is more than one.
  if (!input.empty() && input.back() == '.' && input.size() > 1) input.remove_suffix(1);
  std::array<uint64_t, 4> numbers{};
  size_t count = 0;
  size_t start = 0;
  while (true) {
    size_t dot = input.find('.', start);
    std::string_view part = input.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // 4. If parts's size is greater than 4, IPv4-too-many-parts validation error, return failure.
    if (count == 4) return std::nullopt;
    // 6.1-6.2. Parse each part; a failure is a failure of the whole.
    std::optional<Ipv4Number> number = parse_ipv4_number(part);
    if (!number) return std::nullopt;
    numbers[count++] = number->value;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // 8. If any but the last item in numbers is greater than 255, then return failure.
  for (size_t i = 0; i + 1 < count; ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  // 9. If the last item in numbers is greater than or equal to 256^(5 − numbers's size),
  // then return failure.
  uint64_t limit = uint64_t{1} << (8 * (5 - count));
  if (numbers[count - 1] >= limit) return std::nullopt;
  // 10-13. ipv4 is the last number plus each earlier number n × 256^(3 − index).
  uint64_t ipv4 = numbers[count - 1];
  for (size_t i = 0; i + 1 < count; ++i) ipv4 += numbers[i] << (8 * (3 - i));
  return static_cast<uint32_t>(ipv4);
}

std::optional<std::array<uint16_t, 8>> parse_ipv6(std::string_view input) {
  std::array<uint16_t, 8> address{};
  size_t piece_index = 0;
  std::optional<size_t> compress;
  size_t pointer = 0;
  auto c = [&]() -> int {
    return pointer < input.size() ? static_cast<unsigned char>(input[pointer]) : -1;
  };
  // 5. If c is U+003A (:), then: if remaining does not start with ":", failure; otherwise
  // increase pointer by 2, increase pieceIndex by 1 and set compress to pieceIndex.
  if (c() == ':') {
    if (pointer + 1 >= input.size() || input[pointer + 1] != ':') return std::nullopt;
    pointer += 2;
    ++piece_index;
    compress = piece_index;
  }
  // 6. While c is not the EOF code point:
  while (c() != -1) {
    // 6.1. If pieceIndex is 8, IPv6-too-many-pieces validation error, return failure.
    if (piece_index == 8) return std::nullopt;
    // 6.2. If c is ":", then: if compress is non-null, failure; else compress after this piece.
    if (c() == ':') {
      if (compress) return std::nullopt;
      ++pointer;
      ++piece_index;
      compress = piece_index;
      continue;
    }
    // 6.3-6.4. Read up to four ASCII hex digits into value.
    unsigned value = 0;
    size_t length = 0;
    while (length < 4 && c() != -1 && is_ascii_hex_digit(static_cast<char>(c()))) {
      value = value * 0x10 + static_cast<unsigned>(hex_value(static_cast<char>(c())));
      ++pointer;
      ++length;
    }
    // 6.5. If c is ".", then parse an embedded IPv4 address.
    if (c() == '.') {
      if (length == 0) return std::nullopt;
      pointer -= length;
      if (piece_index > 6) return std::nullopt;
      int numbers_seen = 0;
      while (c() != -1) {
        int ipv4_piece = -1;
        if (numbers_seen > 0) {
          if (c() == '.' && numbers_seen < 4) {
            ++pointer;
          } else {
            return std::nullopt;
          }
        }
        if (c() == -1 || !is_ascii_digit(static_cast<char>(c()))) return std::nullopt;
        while (c() != -1 && is_ascii_digit(static_cast<char>(c()))) {
          int number = c() - '0';
          if (ipv4_piece == -1) {
            ipv4_piece = number;
          } else if (ipv4_piece == 0) {
            return std::nullopt;
          } else {
            ipv4_piece = ipv4_piece * 10 + number;
          }
          if (ipv4_piece > 255) return std::nullopt;
          ++pointer;
        }
        address[piece_index] = static_cast<uint16_t>(address[piece_index] * 0x100 + ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
      }
      if (numbers_seen != 4) return std::nullopt;
      break;
    }
    // 6.6. Otherwise, if c is ":": increase pointer by 1; if c is then EOF, failure.
    if (c() == ':') {
      ++pointer;
      if (c() == -1) return std::nullopt;
    } else if (c() != -1) {
      // 6.7. Otherwise, if c is not the EOF code point, failure.
      return std::nullopt;
    }
    // 6.8-6.9. Set address[pieceIndex] to value and increase pieceIndex by 1.
    address[piece_index] = static_cast<uint16_t>(value);
    ++piece_index;
  }
  // 7. If compress is non-null, move the pieces after it to the end of the address.
  if (compress) {
    size_t swaps = piece_index - *compress;
    piece_index = 7;
    while (piece_index != 0 && swaps > 0) {
      std::swap(address[piece_index], address[*compress + swaps - 1]);
      --piece_index;
      --swaps;
    }
  } else if (piece_index != 8) {
    // 8. Otherwise, if compress is null and pieceIndex is not 8, failure.
    return std::nullopt;
  }
  return address;
}

std::string serialize_ipv4(uint32_t address) {
  std::string out;
  for (int i = 3; i >= 0; --i) {
    out += std::to_string((address >> (8 * i)) & 0xFF);
    if (i != 0) out.push_back('.');
  }
  return out;
}

std::string serialize_ipv6(const std::array<uint16_t, 8>& address) {
  // https://url.spec.whatwg.org/#concept-ipv6-serializer
  // 2. compress is the index of the first longest run of at least two 0 pieces.
  int compress = -1;
  int best = 1;
  for (int i = 0; i < 8;) {
    if (address[static_cast<size_t>(i)] != 0) {
      ++i;
      continue;
    }
    int j = i;
    while (j < 8 && address[static_cast<size_t>(j)] == 0) ++j;
    if (j - i > best) {
      best = j - i;
      compress = i;
    }
    i = j;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  bool ignore0 = false;
  for (int i = 0; i < 8; ++i) {
    uint16_t piece = address[static_cast<size_t>(i)];
    if (ignore0 && piece == 0) continue;
    ignore0 = false;
    if (compress == i) {
      out += i == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
      unsigned digit = (piece >> shift) & 0xF;
      if (digit != 0 || started || shift == 0) {
        out.push_back(kHex[digit]);
        started = true;
      }
    }
    if (i != 7) out.push_back(':');
  }
  return out;
}

std::optional<Host> parse_host(std::string_view input, bool is_opaque) {
  // https://url.spec.whatwg.org/#concept-host-parser
  // 1. If input starts with "[": it must end with "]"; parse the inside as IPv6.
  if (!input.empty() && input[0] == '[') {
    if (input.back() != ']' || input.size() < 2) return std::nullopt;
    auto address = parse_ipv6(input.substr(1, input.size() - 2));
    if (!address) return std::nullopt;
    return Host{HostKind::ipv6, "[" + serialize_ipv6(*address) + "]"};
  }
  // 2. If isOpaque is true, then return the result of opaque-host parsing input.
  if (is_opaque) return parse_opaque_host(input);
  // 3. Assert: input is not the empty string.
  // 4. Let domain be the result of running UTF-8 decode without BOM on the percent-decoding
  // of input.
  std::string decoded;
  std::string_view domain = input;
  if (input.find('%') != std::string_view::npos || !is_valid_utf8(input)) {
    decoded = utf8_decode_without_bom(percent_decode(input));
    domain = decoded;
  }
  // 5-6. Let asciiDomain be the result of running domain to ASCII with domain and false.
  std::optional<std::string> ascii_domain = domain_to_ascii(domain);
  if (!ascii_domain) return std::nullopt;
  // 7. If asciiDomain ends in a number, then return the result of IPv4 parsing asciiDomain.
  if (ends_in_a_number(*ascii_domain)) {
    auto address = parse_ipv4(*ascii_domain);
    if (!address) return std::nullopt;
    return Host{HostKind::ipv4, serialize_ipv4(*address)};
  }
  // 8. Return asciiDomain.
  return Host{HostKind::domain, std::move(*ascii_domain)};
}

}  // namespace web
