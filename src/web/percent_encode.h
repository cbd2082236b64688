// Percent-encoding, https://url.spec.whatwg.org/#percent-encoded-bytes
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace web {

// The standard's percent-encode sets. Every set holds the C0 controls and every byte above
// 0x7E (so the UTF-8 bytes of every non-ASCII code point), plus the characters named here.
enum class EncodeSet : uint8_t {
  c0_control,       // https://url.spec.whatwg.org/#c0-control-percent-encode-set
  fragment,         // + space " < > `
  query,            // + space " # < >
  special_query,    // query + '
  path,             // query + ? ^ ` { }
  userinfo,         // path + / : ; = @ [ \ ] |
  component,        // userinfo + $ % & + ,
  form_urlencoded,  // component + ! ' ( ) ~
};

bool in_encode_set(unsigned char byte, EncodeSet set);

// "UTF-8 percent-encode" for input that is already UTF-8: each byte in the set becomes %XX
// (upper-case hex), the others are copied.
void percent_encode_append(std::string& out, std::string_view input, EncodeSet set, bool space_as_plus = false);
std::string percent_encode(std::string_view input, EncodeSet set, bool space_as_plus = false);

// https://url.spec.whatwg.org/#percent-decode: "%" and two hex digits become that byte; a "%"
// not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view input);

}  // namespace web
