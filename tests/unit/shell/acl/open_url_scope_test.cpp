#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "context/grants.h"
#include "context/permission_tables.h"
#include "shell/acl/acl_check.h"

namespace {

const shell::AccessControlList& acl() {
  static const shell::AccessControlList list = [] {
    auto built = ordano::build_access_control(ordano::build_permission_catalogue());
    if (!built) ADD_FAILURE() << built.error();
    return built ? std::move(built).value() : shell::AccessControlList{};
  }();
  return list;
}

struct OpenRow {
  const char* name;
  const char* url;
  std::optional<std::string> application;
  bool allowed;
};

class OpenUrlScope : public testing::TestWithParam<OpenRow> {};

TEST_P(OpenUrlScope, OpensOnlyTheFourKindsAndNoApplication) {
  const OpenRow& row = GetParam();
  std::optional<std::string_view> application;
  if (row.application) application = *row.application;
  auto result = shell::check_open_url(acl(), {}, row.url, application);
  if (row.allowed) {
    EXPECT_TRUE(result) << result.error();
    return;
  }
  ASSERT_FALSE(result);
  std::string expected = std::string("Not allowed to open url ") + row.url;
  if (row.application) expected += " with " + *row.application;
  EXPECT_EQ(result.error(), expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, OpenUrlScope,
                         testing::Values(OpenRow{"mailto_address", "mailto:office@example.test", std::nullopt, true},
                                         OpenRow{"mailto_alone", "mailto:", std::nullopt, true},
                                         OpenRow{"tel", "tel:+441234567890", std::nullopt, true},
                                         OpenRow{"http", "http://example.test/a", std::nullopt, true},
                                         OpenRow{"https_with_query", "https://example.test/a?b=c#d", std::nullopt, true},
                                         OpenRow{"https_nothing_after", "https://", std::nullopt, true},
                                         OpenRow{"scheme_in_capitals", "HTTPS://example.test/", std::nullopt, false},
                                         OpenRow{"leading_blank", " https://example.test/", std::nullopt, false},
                                         OpenRow{"file", "file:///etc/passwd", std::nullopt, false},
                                         OpenRow{"ftp", "ftp://example.test/", std::nullopt, false},
                                         OpenRow{"script", "javascript:alert(1)", std::nullopt, false},
                                         OpenRow{"single_slash", "https:/example.test", std::nullopt, false},
                                         OpenRow{"empty", "", std::nullopt, false},
                                         OpenRow{"with_application", "https://example.test/", "firefox", false},
                                         OpenRow{"mailto_with_application", "mailto:a@b.test", "mail", false}),
                         [](const auto& row_info) { return std::string(row_info.param.name); });

TEST(OpenUrlScope, ADenialWinsOverAPermission) {
  shell::AccessControlList list;
  list.global_scopes["opener"] = {{{{"url", "https://*"}}}, {{{"url", "https://ads.example.test/*"}}}};
  EXPECT_TRUE(shell::check_open_url(list, {}, "https://example.test/", std::nullopt));
  EXPECT_FALSE(shell::check_open_url(list, {}, "https://ads.example.test/x", std::nullopt));
}

TEST(OpenUrlScope, JoinsTheCommandScopeOfThePassingEntries) {
  shell::AccessControlList list;
  list.command_scopes[7] = {{{{"url", "tel:*"}}}, {}};
  const shell::GrantEntry entry{shell::LocalOrigin{}, {shell::LabelPattern("main")}, {}, 7};
  EXPECT_TRUE(shell::check_open_url(list, {&entry}, "tel:123", std::nullopt));
  EXPECT_FALSE(shell::check_open_url(list, {}, "tel:123", std::nullopt));
}

TEST(OpenUrlScope, AValueNamingAnApplicationHoldsOnlyForThatApplication) {
  shell::AccessControlList list;
  list.global_scopes["opener"] = {{{{"url", "https://*"}, {"app", "firefox"}}}, {}};
  EXPECT_TRUE(shell::check_open_url(list, {}, "https://example.test/", "firefox"));
  EXPECT_FALSE(shell::check_open_url(list, {}, "https://example.test/", "chromium"));
  EXPECT_FALSE(shell::check_open_url(list, {}, "https://example.test/", std::nullopt));
}

TEST(OpenUrlScope, MalformedScopeValuesMatchNothing) {
  shell::AccessControlList list;
  list.global_scopes["opener"] = {{"https://*", {{"url", 5}}, {{"href", "https://*"}}}, {}};
  EXPECT_FALSE(shell::check_open_url(list, {}, "https://example.test/", std::nullopt));
}

}  // namespace
