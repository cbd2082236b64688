#include "web/host.h"

#include <gtest/gtest.h>

#include <string>

#include "web/unicode.h"

namespace {

struct IdnaCase {
  const char* domain;
  const char* ascii;  // nullptr: failure
};

// UTS #46 with the URL standard's parameters: non-transitional (ß stays), CheckBidi and
// CheckJoiners on, CheckHyphens, STD3 rules and the DNS length check off.
TEST(Host, DomainToAsciiIsUts46WithTheUrlStandardsParameters) {
  const IdnaCase cases[] = {
      {"M\xC3\xBCnchen.DE", "xn--mnchen-3ya.de"},
      {"fa\xC3\x9F.ExAmPlE", "xn--fa-hia.example"},  // ß is valid, not mapped to "ss"
      {"XN--FA-HIA.DE", "xn--fa-hia.de"},            // an A-label, checked and lowercased
      {"\xE2\x98\x83", "xn--n3h"},                   // a symbol: valid in UTS #46
      {"\xF0\x9F\x9A\xB2.com", "xn--h78h.com"},      // an emoji
      {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD", "xn--6qqa088eba"},
      {"a\xC2\xAD"
       "b",
       "ab"},  // U+00AD is ignored
      {"www.foo\xE3\x80\x82"
       "bar.com",
       "www.foo.bar.com"},               // U+3002 is a label separator
      {"\xEF\xB7\x90zyx.com", nullptr},  // U+FDD0 is disallowed
      {"1\xD7\x90", nullptr},            // CheckBidi: an RTL label starts with a digit
      {"a\xE2\x80\x8D"
       "b",
       nullptr},                         // CheckJoiners: ZWJ without a virama
      {"a.b.c.xn--pokxncvks", nullptr},  // an A-label that does not decode to a valid label
  };
  for (const IdnaCase& c : cases) {
    std::optional<std::string> ours = web::domain_to_ascii(c.domain);
    if (c.ascii) {
      EXPECT_EQ(ours, std::optional<std::string>(c.ascii)) << c.domain;
    } else {
      EXPECT_EQ(ours, std::nullopt) << c.domain;
    }
  }
  // CheckHyphens and VerifyDnsLength are false: hyphens at either end, an overlong label.
  EXPECT_TRUE(web::domain_to_ascii("-\xC3\xB1-.com").has_value());
  EXPECT_TRUE(web::domain_to_ascii(std::string(70, 'a') + ".\xC3\xB1").has_value());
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
