// UTF-8 as the WHATWG Encoding Standard decodes it: https://encoding.spec.whatwg.org/#utf-8-decoder
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace web {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// True when the bytes are well-formed UTF-8 (no surrogates, no overlongs, nothing past U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// "UTF-8 decode without BOM": every ill-formed subsequence becomes one U+FFFD, exactly as the
// Encoding Standard's decoder emits them. The result is well-formed UTF-8.
std::string utf8_decode_without_bom(std::string_view bytes);

// Reads one scalar value from well-formed UTF-8 at `pos` and moves `pos` past it.
char32_t next_code_point(std::string_view utf8, size_t& pos);

void append_utf8(std::string& out, char32_t code_point);

}  // namespace web
