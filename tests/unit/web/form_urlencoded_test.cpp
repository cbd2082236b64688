/*
 * Checks the reading and writing of application/x-www-form-urlencoded text as ordered name and
 * value pairs, including odd input, which is read leniently and not refused.
 */
#include "web/form_urlencoded.h"

#include <gtest/gtest.h>

namespace {

using web::NameValue;
using Pairs = std::vector<NameValue>;

// Empty pieces between "&" are dropped, but "c" gives an empty value and "=d" an empty name.
// "b=2=3" splits at the first "=" only.
TEST(FormUrlencoded, SplitsSkipsEmptyAndSplitsAtFirstEquals) {
  EXPECT_EQ(web::parse_form_urlencoded("a=1&&b=2=3&c&=d&"), (Pairs{{"a", "1"}, {"b", "2=3"}, {"c", ""}, {"", "d"}}));
  EXPECT_EQ(web::parse_form_urlencoded(""), Pairs{});
  EXPECT_EQ(web::parse_form_urlencoded("&&&"), Pairs{});
}

TEST(FormUrlencoded, PlusIsSpaceAndPercentDecodesToUtf8) {
  // "+" becomes a space before the percent escapes are decoded, so "%2B" stays a plus sign.
  EXPECT_EQ(web::parse_form_urlencoded("to=%2Fjobs+x%20y&%C3%A4=%2B"), (Pairs{{"to", "/jobs x y"}, {"\xC3\xA4", "+"}}));
}

TEST(FormUrlencoded, InvalidPercentEscapesStayAndInvalidUtf8BecomesReplacement) {
  // 0xFF and the cut-off 0xC3 each become one U+FFFD, whose bytes are EF BF BD.
  EXPECT_EQ(web::parse_form_urlencoded("a=%zz%4&b=%FF%C3"), (Pairs{{"a", "%zz%4"}, {"b", "\xEF\xBF\xBD\xEF\xBF\xBD"}}));
}

TEST(FormUrlencoded, Serializes) {
  EXPECT_EQ(web::serialize_form_urlencoded({{"a b", "c&d=e"}, {"ä", "*-._~!'()"}}),
            "a+b=c%26d%3De&%C3%A4=*-._%7E%21%27%28%29");
  EXPECT_EQ(web::serialize_form_urlencoded({}), "");
  EXPECT_EQ(web::serialize_form_urlencoded({{"", ""}}), "=");
}

TEST(FormUrlencoded, RoundTrips) {
  Pairs pairs{{"to", "/jobs?x=1&y=2"}, {"name", "Zoë + friends"}};
  EXPECT_EQ(web::parse_form_urlencoded(web::serialize_form_urlencoded(pairs)), pairs);
}

}  // namespace
