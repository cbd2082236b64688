/*
 * Tests the parsing of hosts: domain names to ASCII, IPv4 and IPv6 addresses, and opaque hosts.
 * For domains the expected value comes from libidn2 at run time, so the project's own shortcut for
 * Latin-1 letters is held to the library's verdict. Address tests use fixed numbers.
 */
#include "web/host.h"

#include <idn2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "web/unicode.h"

namespace {

// An error becomes the word "failure", the same word used for an empty result on our side, so two
// refusals count as agreement.
std::string libidn2(const std::string& domain) {
  char* out = nullptr;
  if (idn2_to_ascii_8z(domain.c_str(), &out, IDN2_NONTRANSITIONAL) != IDN2_OK) return "failure";
  std::string result(out);
  std::free(out);
  return result;
}

// domain_to_ascii handles ASCII and Latin-1 letters itself (lower-casing and Punycode); it
// must give what libidn2's UTS #46 processing gives for every such letter.
TEST(Host, Latin1LettersAgreeWithLibidn2) {
  for (char32_t c = 0xC0; c <= 0xFF; ++c) {
    // These two are the multiplication and division signs, which are not letters.
    if (c == 0xD7 || c == 0xF7) continue;
    std::string letter;
    web::append_utf8(letter, c);
    // The letter is tried alone, between ASCII letters, doubled among capitals, and on both sides
    // of a hyphen.
    for (const std::string& domain : {letter, "a" + letter + "b.com", "Ab" + letter + letter + "Z.de",
                                      "x" + letter + "-" + letter + "y"}) {
      std::optional<std::string> ours = web::domain_to_ascii(domain);
      EXPECT_EQ(ours.value_or("failure"), libidn2(domain)) << domain;
    }
  }
  EXPECT_EQ(web::domain_to_ascii("M\xC3\xBCnchen.DE"), "xn--mnchen-3ya.de");
  // The literal is split because the "e" would otherwise be read as part of the hex escape.
  EXPECT_EQ(web::domain_to_ascii("stra\xC3\x9F" "e.de"), "xn--strae-oqa.de");
}

TEST(Host, Ipv4NumberForms) {
  // The last part fills all remaining bytes: 7f is the first byte and 1 spreads over the other
  // three. By the same rule 16777216, or 2^24, is one too large after a single leading part.
  EXPECT_EQ(web::parse_ipv4("0x7f.1"), 0x7f000001u);
  EXPECT_EQ(web::parse_ipv4("017700000001"), 0x7f000001u);
  EXPECT_EQ(web::parse_ipv4("1.2.3.4."), 0x01020304u);
  EXPECT_EQ(web::parse_ipv4("0x"), 0u);
  EXPECT_EQ(web::parse_ipv4("1.2.3.4.5"), std::nullopt);
  EXPECT_EQ(web::parse_ipv4("256.1"), std::nullopt);
  EXPECT_EQ(web::parse_ipv4("1.16777216"), std::nullopt);
  EXPECT_EQ(web::parse_ipv4("999999999999999999999"), std::nullopt);
}

TEST(Host, Ipv6CompressionAndSerialisation) {
  auto address = web::parse_ipv6("1:0:0:2:0:0:0:3");
  ASSERT_TRUE(address);
  // Only the longest run of zeros is shortened: three zeros beat the earlier two.
  EXPECT_EQ(web::serialize_ipv6(*address), "1:0:0:2::3");
  EXPECT_EQ(web::serialize_ipv6(*web::parse_ipv6("::")), "::");
  EXPECT_EQ(web::serialize_ipv6(*web::parse_ipv6("::ffff:1.2.3.4")), "::ffff:102:304");
  EXPECT_EQ(web::parse_ipv6("::1::"), std::nullopt);
  EXPECT_EQ(web::parse_ipv6("1:2:3:4:5:6:7:8:9"), std::nullopt);
  EXPECT_EQ(web::parse_ipv6("::01.2.3.4"), std::nullopt);
}

TEST(Host, OpaqueAndEmptyHosts) {
  auto opaque = web::parse_host("Host%41", true);
  ASSERT_TRUE(opaque);
  EXPECT_EQ(opaque->kind, web::HostKind::opaque);
  // An opaque host keeps its percent escapes undecoded. With false, "%25" is decoded to a percent
  // sign, which a domain may not contain.
  EXPECT_EQ(opaque->text, "Host%41");
  EXPECT_EQ(web::parse_host("", true)->kind, web::HostKind::empty);
  EXPECT_FALSE(web::parse_host("a b", true));
  EXPECT_FALSE(web::parse_host("a%25b", false));
}

}  // namespace

namespace {

// "xn--" labels that decode to Latin-1 letters are checked without libidn2; the verdict must
// be libidn2's.
TEST(Host, Latin1ALabelsAgreeWithLibidn2) {
  // Mixes well-formed and malformed labels, with capitals in the prefix or the body, since both
  // sides must agree on refusals too.
  for (const std::string domain :
       {"xn--fa-hia.de", "XN--FA-HIA.DE", "xn--mnchen-3ya.de", "xn--strae-oqa.de", "xn--a", "xn--", "xn--zca",
        "xn--Fa-hia.de", "xn--fa-hia-.de", "xn--fa-hib.de", "xn--ls8h.la", "xn--nxasmq6b", "a.xn--zca.b",
        "xn--fa-hiaa.de", "xn--ida", "xn--zz-9ia", "xn--0ca", "xn--1ca"}) {
    std::optional<std::string> ours = web::domain_to_ascii(domain);
    EXPECT_EQ(ours.value_or("failure"), libidn2(domain)) << domain;
  }
}

}  // namespace
