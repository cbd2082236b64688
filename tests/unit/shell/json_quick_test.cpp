// The quick reader and writer must be invisible: every text reads to nlohmann's value, kinds
// of number included, or to nothing (nlohmann then decides); every value writes to
// nlohmann's text.
#include <gtest/gtest.h>

#include "shell/json_depth.h"
#include "shell/json_quick_read.h"
#include "shell/json_text.h"

namespace {

// The value with the kind of each number spelled out, since nlohmann's == takes the unsigned
// 0 and the signed 0 for the same.
std::string with_kinds(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::object: {
      std::string out = "{";
      for (const auto& [k, item] : v.items()) out += k + ":" + with_kinds(item) + ",";
      return out + "}";
    }
    case nlohmann::json::value_t::array: {
      std::string out = "[";
      for (const auto& item : v) out += with_kinds(item) + ",";
      return out + "]";
    }
    case nlohmann::json::value_t::number_integer: return "i" + v.dump();
    case nlohmann::json::value_t::number_unsigned: return "u" + v.dump();
    case nlohmann::json::value_t::number_float: return "f" + v.dump();
    default: return v.dump();
  }
}

struct Text {
  std::string test_name;
  std::string text;
  bool quick;  // whether the quick reader takes it (otherwise nlohmann alone reads it)
};

void PrintTo(const Text& row, std::ostream* out) { *out << row.test_name; }

std::string row_name(const testing::TestParamInfo<Text>& row) { return row.param.test_name; }

class QuickRead : public testing::TestWithParam<Text> {};

TEST_P(QuickRead, GivesNlohmannsValueOrNothing) {
  const Text& row = GetParam();
  const auto quick = shell::read_json_quickly(row.text, shell::max_json_depth);
  EXPECT_EQ(quick.has_value(), row.quick);
  const nlohmann::json slow = nlohmann::json::parse(row.text, nullptr, false);
  if (quick) {
    ASSERT_FALSE(slow.is_discarded()) << "the quick reader took what nlohmann refuses";
    EXPECT_EQ(with_kinds(*quick), with_kinds(slow));
  }
  // Whichever reader reads it, the outcome is nlohmann's, beside the outside reader's own
  // bounds (nlohmann would stop at a NUL and take what comes before).
  const auto outside = shell::parse_outside_json_or_why(row.text);
  ASSERT_EQ(outside.ok(), !slow.is_discarded() && shell::json_nesting_depth(row.text) <= shell::max_json_depth &&
                              row.text.find('\0') == std::string::npos);
  if (outside.ok()) {
    EXPECT_EQ(with_kinds(outside.value()), with_kinds(slow));
  }
  // Read in place, from a string with room after the text: the same outcome.
  std::string roomy;
  roomy.reserve(row.text.size() + shell::quick_read_padding);
  roomy.assign(row.text);
  const auto in_place = shell::parse_outside_json_text_or_why(roomy);
  ASSERT_EQ(in_place.ok(), outside.ok());
  if (in_place.ok()) {
    EXPECT_EQ(with_kinds(in_place.value()), with_kinds(slow));
  } else {
    EXPECT_EQ(in_place.error(), outside.error());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Json, QuickRead,
    testing::Values(
        Text{"object", R"({"event":"bench://echo","payload":{"text":"a\"b\\c\u00e9\ud83d\ude00"}})", true},
        Text{"unsigned_and_signed",
             R"([0,1,-1,9223372036854775807,9223372036854775808,18446744073709551615,-9223372036854775808])", true},
        Text{"negative_zero_is_nlohmanns", R"([0,-0])", false}, Text{"negative_zero_float", R"([-0.0,0.0])", true},
        Text{"floats", R"([1.0,1.5e3,1E-400,0.1,123456789012345678901234567890.0])", true},
        Text{"integer_beyond_64_bits", R"([18446744073709551616,-9223372036854775809])", false},
        Text{"number_too_large", R"({"a":1e400})", false},
        Text{"repeated_name_keeps_the_last", R"({"a":1,"b":2,"a":3})", true},
        Text{"nul_escape", R"(["a\u0000b"])", true}, Text{"raw_control_character", "[\"a\tb\"]", false},
        Text{"whitespace_between", " [ 1 ,\n\t2 ]\r\n", true}, Text{"lone_surrogate_escape", R"({"a":"\ud800"})", false},
        Text{"encoded_surrogate", "[\"\xED\xA0\x80\"]", false}, Text{"invalid_utf8", "[\"\xC3\"]", false},
        Text{"text_after_the_value", "[1] x", false}, Text{"nul_after_the_value", std::string("{}\0garbage", 10), false},
        Text{"byte_order_mark", "\xEF\xBB\xBF[1]", false},
        Text{"as_deep_as_taken", std::string(128, '[') + std::string(128, ']'), true},
        Text{"one_level_too_deep", std::string(129, '[') + std::string(129, ']'), false},
        Text{"long_text", "{\"text\":\"" + std::string(3u << 20, 'x') + "\"}", true}, Text{"empty", "", false}),
    row_name);

std::string escapes_at_every_offset() {
  std::string text = "[";
  for (const char* escape : {"\\\"", "\\\\", "\\n", "\\u0001", "\\u001f", "\\t"})
    for (int offset = 0; offset < 17; ++offset)
      text += "\"" + std::string(offset, 'a') + escape + escape + "bcdefghij\",";
  return text + "\"\x7f ~!#\"]";
}

class Written : public testing::TestWithParam<Text> {};

TEST_P(Written, IsNlohmannsText) {
  const nlohmann::json value = nlohmann::json::parse(GetParam().text);
  EXPECT_EQ(shell::json_text(value), value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

INSTANTIATE_TEST_SUITE_P(
    Json, Written,
    testing::Values(Text{"escapes", R"(["\"\\\/\b\f\n\r\t\u0001\u001f\u007f é 😀 \u2028"])", true},
                    Text{"numbers", R"([0,-0,-1,18446744073709551615,-9223372036854775808,1.0,0.1,1e100,-2.5e-7])", true},
                    Text{"nesting_and_order", R"({"b":[true,false,null,{}],"a":{"z":[],"y":""}})", true},
                    Text{"long_text", "{\"t\":\"" + std::string(1u << 20, 'x') + "\\n\"}", true},
                    // Escapes at every offset of a word and next to each other, where words
                    // without one are skipped whole.
                    Text{"escapes_at_every_offset", escapes_at_every_offset(), true}),
    row_name);

TEST(Written, BrokenUtf8IsReplacedAsNlohmannReplacesIt) {
  for (const std::string& broken : {std::string("a\xC3"), std::string("\xED\xA0\x80z"), std::string("\xFF\xFE")}) {
    const nlohmann::json value = {{"k", broken}, {broken, 1}};
    EXPECT_EQ(shell::json_text(value), value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

}  // namespace
