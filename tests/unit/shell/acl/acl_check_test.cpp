#include "shell/acl/acl_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "build_settings.h"
#include "context/application_context.h"
#include "context/grants.h"
#include "context/permission_tables.h"

namespace {

const std::string kLocalScheme = ordano::make_shell_names().local_scheme;

const shell::AccessControlList& acl() {
  static const shell::AccessControlList list = [] {
    auto built = ordano::build_access_control(ordano::build_permission_catalogue());
    if (!built) ADD_FAILURE() << built.error();
    return built ? std::move(built).value() : shell::AccessControlList{};
  }();
  return list;
}

std::string replace(std::string text, const std::string& placeholder, const std::string& value) {
  if (auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// "{web}" and "{api}" stand for this build's hosts; "{WEB}" for the web host in capitals.
web::Url page(const std::string& written) {
  std::string text = replace(written, "{web}", build_settings::WEB_HOST);
  text = replace(text, "{WEB}", upper(build_settings::WEB_HOST));
  text = replace(text, "{api}", build_settings::API_HOST);
  text = replace(text, "{domain}", build_settings::HOSTED_DOMAIN);
  auto url = web::parse_url(text);
  if (!url) ADD_FAILURE() << "not a URL: " << text;
  return url.value_or(web::Url{});
}

std::vector<size_t> passing_indexes(const std::string& key, const shell::PassingEntries& passed) {
  std::vector<size_t> indexes;
  const std::vector<shell::GrantEntry>& entries = acl().allowed.find(key)->second;
  for (const shell::GrantEntry* entry : passed) indexes.push_back(static_cast<size_t>(entry - entries.data()));
  return indexes;
}

struct CallRow {
  const char* name;
  const char* url;
  const char* window;
  const char* webview;
  const char* key;
  std::vector<size_t> passing;  // indexes into the key's entries; empty: refused
};

class Check : public testing::TestWithParam<CallRow> {};

TEST_P(Check, LetsThroughOnlyTheMatchingEntries) {
  const CallRow& row = GetParam();
  auto result = shell::check_command(acl(), row.key, row.webview, row.window, page(row.url), kLocalScheme);
  if (row.passing.empty()) {
    ASSERT_FALSE(result) << "let through by " << testing::PrintToString(passing_indexes(row.key, result.value()));
    EXPECT_EQ(result.error(), std::string("Command ") + row.key + " not allowed by ACL");
  } else {
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(passing_indexes(row.key, result.value()), row.passing);
  }
}

constexpr const char* notify = "plugin:notification|notify";
constexpr const char* set_title = "plugin:window|set_title";

INSTANTIATE_TEST_SUITE_P(
    Calls, Check,
    testing::Values(
        // The splash page is local and passes by the first entry.
        CallRow{"splash_page", "ordano-app://localhost/index.html", "main", "main", set_title, {0}},
        CallRow{"splash_page_other_host_is_remote", "ordano-app://elsewhere/index.html", "main", "main", set_title, {}},
        // The hosted application over https on its web and API hosts, default port only.
        CallRow{"web_host", "https://{web}/", "main", "main", set_title, {1}},
        CallRow{"web_host_any_path_query_fragment", "https://{web}/jobs/12?tab=a#top", "main", "main", set_title, {1}},
        CallRow{"web_host_port_443_written", "https://{web}:443/rota", "main", "main", set_title, {1}},
        CallRow{"web_host_in_capitals", "HTTPS://{WEB}/Rota", "main", "main", set_title, {1}},
        CallRow{"api_host", "https://{api}/v1/me", "main", "main", set_title, {2}},
        CallRow{"web_host_other_port", "https://{web}:8443/", "main", "main", set_title, {}},
        CallRow{"web_host_plain_http", "http://{web}/", "main", "main", set_title, {}},
        CallRow{"api_host_plain_http", "http://{api}/", "main", "main", set_title, {}},
        CallRow{"bare_domain", "https://{domain}/", "main", "main", set_title, {}},
        CallRow{"other_host_of_the_domain", "https://www.{domain}/", "main", "main", set_title, {}},
        CallRow{"web_host_as_suffix", "https://evil{web}/", "main", "main", set_title, {}},
        // Plain-HTTP loopback by name and by address, any port or none.
        CallRow{"localhost_no_port", "http://localhost/", "main", "main", set_title, {3}},
        CallRow{"localhost_dev_port", "http://localhost:5173/app?x=1", "main", "main", set_title, {3}},
        CallRow{"loopback_address_port", "http://127.0.0.1:8080/", "main", "main", set_title, {4}},
        CallRow{"loopback_address_no_port", "http://127.0.0.1/x", "main", "main", set_title, {4}},
        CallRow{"localhost_over_https", "https://localhost:8443/", "main", "main", set_title, {}},
        CallRow{"loopback_address_over_https", "https://127.0.0.1/", "main", "main", set_title, {}},
        CallRow{"ipv6_loopback", "http://[::1]:8080/", "main", "main", set_title, {}},
        CallRow{"other_address_of_the_127_block", "http://127.0.0.2/", "main", "main", set_title, {}},
        CallRow{"name_ending_in_localhost", "http://app.localhost/", "main", "main", set_title, {}},
        CallRow{"file_page", "file:///home/user/index.html", "main", "main", set_title, {}},
        CallRow{"blank_page", "about:blank", "main", "main", set_title, {}},
        // Only the window labelled exactly "main".
        CallRow{"window_in_capitals", "https://{web}/", "Main", "Main", set_title, {}},
        CallRow{"window_with_suffix", "https://{web}/", "main-2", "main-2", set_title, {}},
        CallRow{"web_view_main_in_another_window", "https://{web}/", "popup", "main", set_title, {}},
        CallRow{"local_page_in_another_window", "ordano-app://localhost/", "popup", "popup", set_title, {}},
        // Keys that no grant covers.
        CallRow{"command_without_grant", "https://{web}/", "main", "main", "plugin:window|set_size", {}},
        CallRow{"close_without_grant", "ordano-app://localhost/", "main", "main", "plugin:window|close", {}},
        CallRow{"facility_without_grant", "https://{web}/", "main", "main", "plugin:single-instance|x", {}},
        CallRow{"key_in_capitals", "https://{web}/", "main", "main", "plugin:window|SET_TITLE", {}},
        CallRow{"key_without_prefix", "https://{web}/", "main", "main", "window|set_title", {}},
        CallRow{"empty_key", "https://{web}/", "main", "main", "", {}},
        // Doubled keys pass by both copies of the matching entry and refuse alike.
        CallRow{"doubled_key_local", "ordano-app://localhost/", "main", "main", notify, {0, 5}},
        CallRow{"doubled_key_web_host", "https://{web}/jobs", "main", "main", notify, {1, 6}},
        CallRow{"doubled_key_api_host", "https://{api}/", "main", "main", "plugin:event|listen", {2, 7}},
        CallRow{"doubled_key_loopback", "http://127.0.0.1:3000/", "main", "main", "plugin:event|emit", {4, 9}},
        CallRow{"doubled_key_other_port", "https://{web}:8443/", "main", "main", notify, {}},
        CallRow{"doubled_key_other_window", "https://{web}/", "Main", "Main", "plugin:event|unlisten", {}}),
    [](const auto& row_info) { return std::string(row_info.param.name); });

TEST(Check, TheHostedApplicationMayCallEveryGrantedKeyAndAnotherWindowNone) {
  const web::Url hosted = page("https://{web}/schedule?od_desktop=1");
  for (const auto& [key, entries] : acl().allowed) {
    EXPECT_TRUE(shell::check_command(acl(), key, "main", "main", hosted, kLocalScheme)) << key;
    EXPECT_FALSE(shell::check_command(acl(), key, "other", "other", hosted, kLocalScheme)) << key;
  }
}

// A list made by hand, to reach what the shipped grants never hold: denials, web-view labels
// and wildcards.
shell::AccessControlList hand_made_list() {
  shell::AccessControlList list;
  using shell::LabelPattern;
  list.allowed["plugin:window|show"].push_back({shell::LocalOrigin{}, {LabelPattern("*")}, {}, {}});
  list.allowed["plugin:window|title"].push_back({shell::LocalOrigin{}, {}, {LabelPattern("side-?")}, {}});
  list.denied["plugin:window|show"].push_back({shell::LocalOrigin{}, {LabelPattern("main")}, {}, {}});
  return list;
}

TEST(Check, ADenialRefusesWhateverTheLabelsSay) {
  const shell::AccessControlList list = hand_made_list();
  const web::Url local = page("ordano-app://localhost/");
  auto result = shell::check_command(list, "plugin:window|show", "popup", "popup", local, kLocalScheme);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Command plugin:window|show not allowed by ACL");
  // The denial is local only: a remote page is not refused by it (nor let through, as no
  // remote entry allows it).
  EXPECT_FALSE(shell::check_command(list, "plugin:window|show", "popup", "popup", page("https://{web}/"), kLocalScheme));
}

TEST(Check, AWebViewLabelAloneLetsTheCallThrough) {
  const shell::AccessControlList list = hand_made_list();
  const web::Url local = page("ordano-app://localhost/");
  EXPECT_TRUE(shell::check_command(list, "plugin:window|title", "side-1", "any window", local, kLocalScheme));
  EXPECT_FALSE(shell::check_command(list, "plugin:window|title", "side-10", "any window", local, kLocalScheme));
}

TEST(LocalPage, IsTheLocalSchemeOnTheLocalHost) {
  EXPECT_TRUE(shell::is_local_page(page("ordano-app://localhost/assets/index.js"), kLocalScheme));
  EXPECT_FALSE(shell::is_local_page(page("ordano-app://other/"), kLocalScheme));
  EXPECT_FALSE(shell::is_local_page(page("http://localhost/"), kLocalScheme));
  // The scheme is the one the application names, not one the shell knows of itself.
  EXPECT_TRUE(shell::is_local_page(page("other-app://localhost/"), "other-app"));
  EXPECT_FALSE(shell::is_local_page(page("ordano-app://localhost/"), "other-app"));
}

}  // namespace
