/*
 * Checks the writing of a UTF-8 string as a quoted JSON string. Only what JSON requires is
 * escaped, and invalid UTF-8 gives no result at all rather than replacement characters.
 */
#include "web/json_string.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonString, EscapesQuoteBackslashAndShortForms) {
  EXPECT_EQ(web::json_string("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(web::json_string("\b\t\n\f\r"), "\"\\b\\t\\n\\f\\r\"");
}

TEST(JsonString, OtherControlsAsLowerCaseUnicodeEscapes) {
  EXPECT_EQ(web::json_string(std::string_view("\x00\x01\x1f\x0b", 4)), "\"\\u0000\\u0001\\u001f\\u000b\"");
}

TEST(JsonString, LeavesSlashDeleteAndNonAsciiUnchanged) {
  EXPECT_EQ(web::json_string("/jobs\x7f"), "\"/jobs\x7f\"");
  EXPECT_EQ(web::json_string("Zo\xC3\xAB \xE2\x80\xA8 \xF0\x9F\x98\x80"),
            "\"Zo\xC3\xAB \xE2\x80\xA8 \xF0\x9F\x98\x80\"");
  EXPECT_EQ(web::json_string(""), "\"\"");
}

TEST(JsonString, RefusesInvalidUtf8) {
  EXPECT_EQ(web::json_string("\xFF"), std::nullopt);
  EXPECT_EQ(web::json_string("\xC3"), std::nullopt);              // truncated
  EXPECT_EQ(web::json_string("\xC0\xAF"), std::nullopt);          // overlong
  EXPECT_EQ(web::json_string("\xED\xA0\x80"), std::nullopt);      // surrogate
  EXPECT_EQ(web::json_string("\xF4\x90\x80\x80"), std::nullopt);  // past U+10FFFF
}

}  // namespace
