#include <gtest/gtest.h>

#include <string>

#include "context/grants.h"

namespace {

struct PatternRow {
  const char* name;
  const char* source;
  const char* protocol;
  const char* hostname;
  const char* port;
  const char* pathname;
  const char* search;
  const char* hash;
};

class RemotePattern : public testing::TestWithParam<PatternRow> {};

TEST_P(RemotePattern, CompilesToTheGrantsComponents) {
  const PatternRow& row = GetParam();
  auto pattern = ordano::compile_remote_pattern(row.source);
  ASSERT_TRUE(pattern) << pattern.error();
  EXPECT_EQ(pattern->protocol(), row.protocol);
  EXPECT_EQ(pattern->hostname(), row.hostname);
  EXPECT_EQ(pattern->port(), row.port);
  EXPECT_EQ(pattern->pathname(), row.pathname);
  EXPECT_EQ(pattern->search(), row.search);
  EXPECT_EQ(pattern->hash(), row.hash);
  EXPECT_EQ(pattern->username(), "*");
  EXPECT_EQ(pattern->password(), "*");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, RemotePattern,
    testing::Values(PatternRow{"host_with_path_wildcard", "https://app.example.test/*", "https", "app.example.test", "",
                               "/*", "*", "*"},
                    PatternRow{"loopback_name_any_port", "http://localhost:*", "http", "localhost", "*", "*", "*", "*"},
                    PatternRow{"loopback_address_any_port", "http://127.0.0.1:*", "http", "127.0.0.1", "*", "*", "*",
                               "*"},
                    PatternRow{"bare_host", "https://app.example.test", "https", "app.example.test", "", "*", "*", "*"},
                    PatternRow{"root_path", "https://app.example.test/", "https", "app.example.test", "", "*", "*", "*"},
                    PatternRow{"written_port_kept", "https://app.example.test:8443/jobs", "https", "app.example.test",
                               "8443", "/jobs", "*", "*"},
                    PatternRow{"empty_search_and_hash", "https://app.example.test/x?#", "https", "app.example.test", "",
                               "/x", "*", "*"},
                    PatternRow{"given_search_kept", "https://app.example.test/x?a=1", "https", "app.example.test", "",
                               "/x", "a=1", "*"}),
    [](const auto& row_info) { return std::string(row_info.param.name); });

struct AcceptRow {
  const char* name;
  const char* source;
  const char* url;
  bool accepted;
};

class RemotePatternAccepts : public testing::TestWithParam<AcceptRow> {};

TEST_P(RemotePatternAccepts, AcceptsOnlyWhatTheGrantsMean) {
  auto pattern = ordano::compile_remote_pattern(GetParam().source);
  ASSERT_TRUE(pattern) << pattern.error();
  auto url = web::parse_url(GetParam().url);
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(pattern->test(*url), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, RemotePatternAccepts,
    testing::Values(AcceptRow{"default_port_only", "https://h.test/*", "https://h.test:8443/", false},
                    AcceptRow{"written_default_port", "https://h.test/*", "https://h.test:443/a", true},
                    AcceptRow{"credentials_any", "https://h.test/*", "https://u:p@h.test/a", true},
                    AcceptRow{"bare_host_any_path", "https://h.test", "https://h.test/a/b?c#d", true},
                    AcceptRow{"any_port_or_none", "http://localhost:*", "http://localhost/", true},
                    AcceptRow{"any_port", "http://localhost:*", "http://localhost:65535/x?y", true}),
    [](const auto& row_info) { return std::string(row_info.param.name); });

TEST(RemotePattern, AnInvalidSourceIsAnErrorNamingIt) {
  auto pattern = ordano::compile_remote_pattern("https://app.test:(/*");
  ASSERT_FALSE(pattern);
  EXPECT_NE(pattern.error().find("https://app.test:(/*"), std::string::npos) << pattern.error();
}

}  // namespace
