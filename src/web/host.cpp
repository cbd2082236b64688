#include "web/host.h"

#include <unicode/uidna.h>

#include <cstdint>
#include <string>

#include "web/percent_encode.h"
#include "web/unicode.h"

namespace web {

namespace {

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_hex_digit(char c) { return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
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

// UTS #46 with the URL standard's parameters, through ICU. CheckHyphens and VerifyDnsLength
// are false there, so ICU's errors for hyphens, empty labels and lengths do not count.
// (CheckBidi, CheckJoiners, non-transitional processing and the Punycode checks do.)
constexpr uint32_t kIgnoredIdnaErrors = UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                        UIDNA_ERROR_DOMAIN_NAME_TOO_LONG | UIDNA_ERROR_LEADING_HYPHEN |
                                        UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

const UIDNA* uts46() {
  // Made once; ICU's UIDNA objects are immutable, so every thread may share it.
  static const UIDNA* const idna = [] {
    UErrorCode status = U_ZERO_ERROR;
    UIDNA* made = uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ, &status);
    return U_SUCCESS(status) ? made : nullptr;
  }();
  return idna;
}

std::optional<std::string> uts46_to_ascii(std::string_view domain) {
  const UIDNA* idna = uts46();
  if (!idna || domain.size() > static_cast<size_t>(INT32_MAX / 4)) return std::nullopt;
  std::string output(domain.size() * 2 + 16, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    int32_t length = uidna_nameToASCII_UTF8(idna, domain.data(), static_cast<int32_t>(domain.size()), output.data(),
                                            static_cast<int32_t>(output.size()), &info, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      output.resize(static_cast<size_t>(length));
      continue;
    }
    if (U_FAILURE(status) || (info.errors & ~kIgnoredIdnaErrors) != 0) return std::nullopt;
    output.resize(static_cast<size_t>(length));
    return output;
  }
  return std::nullopt;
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
  // this step is equivalent to ASCII lowercasing domain." That case is done here, in one pass
  // that also looks for forbidden domain code points; everything else goes to ICU.
  std::string result;
  result.resize(domain.size());
  bool plain = true;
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
  // 2. If result is a failure value, domain-to-ASCII validation error, return failure.
  std::optional<std::string> ascii = uts46_to_ascii(domain);
  if (!ascii) return std::nullopt;
  result = std::move(*ascii);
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
  auto c = [&]() -> int { return pointer < input.size() ? static_cast<unsigned char>(input[pointer]) : -1; };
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
