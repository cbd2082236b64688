/*
 * Checks that the start-up script is the template with one placeholder replaced by the start URL
 * as a JSON string. The URL comes from ORDANO_DESKTOP_URL, or from the built-in default when that
 * is unset or not UTF-8.
 */
#include "app/init_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "build_settings.h"

namespace {

struct EnvCase {
  const char* name;
  std::optional<std::string> value;  // none: unset
  std::string app_url_literal;       // what the script says after "appUrl: "
};

class InitScript : public testing::TestWithParam<EnvCase> {
 protected:
  // The variable belongs to the whole process, so a value left behind would reach later tests.
  void TearDown() override { unsetenv("ORDANO_DESKTOP_URL"); }
};

TEST_P(InitScript, InsertsTheStartUrlAsAJsonStringAndNothingElse) {
  const EnvCase& c = GetParam();
  if (c.value)
    setenv("ORDANO_DESKTOP_URL", c.value->c_str(), 1);
  else
    unsetenv("ORDANO_DESKTOP_URL");
  const std::string script = ordano::build_init_script();
  std::string expected(ordano::INIT_SCRIPT_TEMPLATE);
  // Builds the expected script from the template itself, so edits elsewhere in the template need
  // no change here. If the placeholder were missing, find would give npos and replace would throw.
  expected.replace(expected.find(ordano::init_script_insertion_point), ordano::init_script_insertion_point.size(),
                   c.app_url_literal);
  EXPECT_EQ(script, expected);
}

// Set but empty is not the same as unset: it gives "" and not the default. The bytes ed a0 80
// would encode the surrogate U+D800, which UTF-8 forbids, so that row falls back to the default.
INSTANTIATE_TEST_SUITE_P(
    StartUrl, InitScript,
    testing::Values(EnvCase{"unset", std::nullopt, std::string("\"") + build_settings::DEFAULT_APP_URL + "\""},
                    EnvCase{"empty", "", "\"\""},
                    EnvCase{"plain", "http://127.0.0.1:5173/", "\"http://127.0.0.1:5173/\""},
                    EnvCase{"blanks_kept", " https://x.test/ ", "\" https://x.test/ \""},
                    EnvCase{"quote_and_backslash", "https://x.test/\"a\\b", "\"https://x.test/\\\"a\\\\b\""},
                    EnvCase{"line_break_and_tab", "a\nb\tc\x01", "\"a\\nb\\tc\\u0001\""},
                    EnvCase{"script_end_stays_text", "</script>'", "\"</script>'\""},
                    EnvCase{"non_ascii", "https://bücher.test/é", "\"https://bücher.test/é\""},
                    EnvCase{"not_utf8_is_unset", std::string("https://x.test/\xed\xa0\x80"),
                            std::string("\"") + build_settings::DEFAULT_APP_URL + "\""}),
    [](const testing::TestParamInfo<EnvCase>& p) { return std::string(p.param.name); });

TEST(InitScriptTemplate, HasOneInsertionPoint) {
  const std::string_view t = ordano::INIT_SCRIPT_TEMPLATE;
  const size_t first = t.find(ordano::init_script_insertion_point);
  ASSERT_NE(first, std::string_view::npos);
  // Searching from first + 1 would also find a second copy that overlaps the first.
  EXPECT_EQ(t.find(ordano::init_script_insertion_point, first + 1), std::string_view::npos);
}

// The inserted text equals the placeholder, so replacing again after the insertion would damage
// it.
TEST(InitScriptTemplate, AUrlThatLooksLikeTheInsertionPointIsOnlyText) {
  const std::string script = ordano::init_script_for("__ORDANO_APP_URL__");
  EXPECT_NE(script.find("appUrl: \"__ORDANO_APP_URL__\","), std::string::npos);
}

}  // namespace
