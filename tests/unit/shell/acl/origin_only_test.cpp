// A remote grant that names one origin is decided from the page's scheme, host and port
// without running its pattern: that shortcut must give the pattern's own answer for every
// page, and must not be taken for a pattern that looks at more than the origin.
#include <gtest/gtest.h>

#include <string>

#include "context/application_context.h"
#include "context/grants.h"
#include "shell/acl/acl_check.h"
#include "web/url.h"

namespace {

const std::string kLocalScheme = ordano::make_shell_names().local_scheme;

struct PatternRow {
  const char* name;
  const char* source;
  bool origin_only;
};

const char* const pages[] = {
    "https://app.example.test/",
    "https://app.example.test/schedule/week?od_desktop=1#today",
    "https://APP.Example.Test/",
    "https://app.example.test:443/",
    "https://app.example.test:8443/",
    "https://app.example.test./",
    "https://user:secret@app.example.test/",
    "https://app.example.test/%0A%E2%80%A8?%0D#%0A",
    "https://app.example.test/\xE2\x80\xA8?\xE2\x80\xA9#\n",
    "https://api.example.test/",
    "https://other.example.test/",
    "https://example.test/",
    "http://app.example.test/",
    "wss://app.example.test/",
    "http://127.0.0.1/",
    "http://127.0.0.1:3000/fixture?x",
    "http://127.0.0.1:80/",
    "http://127.1/",
    "http://localhost:8080/",
    "http://LOCALHOST/",
    "http://[::1]:3000/",
    "ordano-app://localhost/",
    "file:///home/user/page.html",
    "data:text/html,hi",
    "about:blank",
};

class OriginOnly : public testing::TestWithParam<PatternRow> {};

TEST_P(OriginOnly, AnswersAsThePatternDoesForEveryPage) {
  const PatternRow& row = GetParam();
  auto pattern = ordano::compile_remote_pattern(row.source);
  ASSERT_TRUE(pattern) << pattern.error();
  shell::AccessControlList list;
  list.allowed["plugin:app|version"].push_back(
      {shell::RemoteOrigin{*pattern, row.source}, {shell::LabelPattern("main")}, {}, {}});
  const shell::RemoteOrigin& origin = std::get<shell::RemoteOrigin>(list.allowed.begin()->second[0].origin);
  EXPECT_EQ(origin.origin_only.has_value(), row.origin_only);

  for (const char* text : pages) {
    auto page = web::parse_url(text);
    ASSERT_TRUE(page) << text;
    const bool expected = pattern->test(*page);
    EXPECT_EQ(shell::check_command(list, "plugin:app|version", "main", "main", *page, kLocalScheme).ok(), expected)
        << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, OriginOnly,
                         testing::Values(PatternRow{"web_host", "https://app.example.test/*", true},
                                         PatternRow{"host_alone", "https://app.example.test", true},
                                         PatternRow{"loopback_any_port", "http://127.0.0.1:*", true},
                                         PatternRow{"localhost_any_port", "http://localhost:*", true},
                                         PatternRow{"one_port", "http://127.0.0.1:3000/*", true},
                                         PatternRow{"other_port", "https://app.example.test:8443/*", true},
                                         PatternRow{"default_port_written", "https://app.example.test:443/*", true},
                                         PatternRow{"subdomains", "https://*.example.test/*", false},
                                         PatternRow{"one_path", "https://app.example.test/schedule/*", false},
                                         PatternRow{"named_host", "https://:sub.example.test/*", false},
                                         PatternRow{"one_query", "https://app.example.test/*?od_desktop=1", false},
                                         PatternRow{"any_scheme", "*://app.example.test/*", false},
                                         PatternRow{"ipv6", "http://[\\:\\:1]:*", false}),
                         [](const testing::TestParamInfo<PatternRow>& row_info) {
                           return std::string(row_info.param.name);
                         });

}  // namespace
