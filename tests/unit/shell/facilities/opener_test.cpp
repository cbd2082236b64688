// The opener's page commands and the links that a web view cannot show: what is opened is
// exactly what was checked, and a followed link reaches the desktop or the program's own link
// handling while the page stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "shell/builder.h"
#include "shell/facilities/opener.h"
#include "shell/facilities/single_instance.h"
#include "support/page_app.h"

namespace {

// Bundles one built app with the fake platform that records its calls and with the arguments its
// later-launch handler received. make_opener_app fills it, opener_call sends page commands through
// it, and the link tests raise platform events on it. A test then compares the recorded calls with
// handed_over to see which way a link went.
struct OpenerApp {
  std::unique_ptr<shell::App> app;
  std::shared_ptr<shell::fake::FakePlatform> platform;
  std::vector<std::vector<std::string>> handed_over;  // what the later-launch handler got
  shell::WindowId main = 0;
};

std::unique_ptr<OpenerApp> make_opener_app() {
  // Made on the heap before the builder runs, because the handler below keeps a plain pointer to
  // it. The object must stay at this address for as long as the app can call that handler.
  auto test = std::make_unique<OpenerApp>();
  FakeAppOptions options;
  options.opener = true;
  options.deep_link = true;
  // The entries allow URLs but no program to open them with. That is why the "with_named" row is
  // refused even though its https address matches.
  options.access_control.global_scopes["opener"].allow = {{{"url", "mailto:*"}}, {{"url", "https://*"}}};
  options.builder = [t = test.get()] {
    shell::Builder builder;
    builder.facility(std::make_unique<shell::SingleInstanceFacility>(
        [t](shell::App&, std::vector<std::string> args, std::string) { t->handed_over.push_back(args); }));
    return builder;
  };
  auto built = build_fake_app(std::move(options));
  EXPECT_TRUE(built.ok());
  test->app = std::move(built.value().app);
  test->platform = built.value().platform;
  test->main = test->app->create_window(window_labelled("main")).value().id();
  return test;
}

// Calls the facility directly with an empty list of grant entries, so whether a URL passes here
// rests on the global scope set in make_opener_app. The list is static and so outlives the call it
// is passed to.
shell::CommandResult opener_call(OpenerApp& test, std::string_view command, const nlohmann::json& args) {
  static const std::vector<const shell::GrantEntry*> none;
  return test.app->facility("opener")->handle_command(
      shell::CommandCall{*test.app, command, args, test.main, "main", none});
}

struct OpenRefusal {
  std::string test_name;
  nlohmann::json args;
  std::string error;
};

void PrintTo(const OpenRefusal& row, std::ostream* out) { *out << row.test_name; }

class OpenUrlRefuses : public testing::TestWithParam<OpenRefusal> {};

// Checks the platform's record as well as the error, since a command that opened first and refused
// afterwards would still give the right message.
TEST_P(OpenUrlRefuses, AndOpensNothing) {
  auto test = make_opener_app();
  auto result = opener_call(*test, "open_url", GetParam().args);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), GetParam().error);
  EXPECT_TRUE(test->platform->calls_starting("open_url").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Opener, OpenUrlRefuses,
    testing::Values(
        // "mailto:*" matches the whole text; the desktop would open only "https://a.test".
        OpenRefusal{
            "nul_inside", {{"url", std::string("https://a.test\0.evil", 20)}}, "\"url\" must not hold a NUL character"},
        OpenRefusal{"with_not_text", {{"url", "https://a.test/"}, {"with", 7}}, "\"with\" must be a text when given"},
        OpenRefusal{
            "with_a_list", {{"url", "https://a.test/"}, {"with", {"firefox"}}}, "\"with\" must be a text when given"},
        OpenRefusal{"with_named",
                    {{"url", "https://a.test/"}, {"with", "firefox"}},
                    "Not allowed to open url https://a.test/ with firefox"}),
    page_test::kRowName);

// A null "with" counts as not given, unlike the number and the list refused above.
TEST(Opener, AnAllowedUrlIsOpenedWhole) {
  auto test = make_opener_app();
  EXPECT_TRUE(opener_call(*test, "open_url", {{"url", "mailto:rota@ordano.test"}, {"with", nullptr}}).ok());
  EXPECT_EQ(test->platform->calls_starting("open_url"), (std::vector<std::string>{"open_url mailto:rota@ordano.test"}));
}

// The refusals come first and the single recorded call at the end shows that none of them reached
// the platform. /dev/zero exists but never runs out of bytes, so code that read the item to its
// end would hang here.
TEST(Opener, RevealLooksAtThePathWithoutOpeningIt) {
  auto test = make_opener_app();
  EXPECT_EQ(opener_call(*test, "reveal_item_in_dir", {{"path", "relative/file"}}).error(),
            "\"path\" must be an absolute path");
  // Length 7 is "/tmp" (4), the NUL (1) and "/x" (2). Cut at the NUL it would name /tmp, which is
  // a different path.
  EXPECT_EQ(opener_call(*test, "reveal_item_in_dir", {{"path", std::string("/tmp\0/x", 7)}}).error(),
            "\"path\" must not hold a NUL character");
  EXPECT_EQ(opener_call(*test, "reveal_item_in_dir", {{"path", "/no/such/file/here"}}).error(),
            "there is no file or folder at /no/such/file/here");
  EXPECT_TRUE(opener_call(*test, "reveal_item_in_dir", {{"path", "/dev/zero"}}).ok());
  EXPECT_EQ(test->platform->calls_starting("reveal"), (std::vector<std::string>{"reveal /dev/zero"}));
}

// "tel:" is not in the opener's allowed scope, yet the link is opened: followed links are not held
// to the scope of the page command. The scheme is matched whatever its letter case, and the link
// is passed on as written.
TEST(UnshownLinks, MailAndPhoneLinksGoToTheDesktopsHandler) {
  auto test = make_opener_app();
  test->platform->runtime->events.link_not_shown(test->main, "mailto:rota@ordano.test?subject=Week%202");
  test->platform->runtime->events.link_not_shown(test->main, "TEL:+441234");
  EXPECT_EQ(test->platform->calls_starting("open_url"),
            (std::vector<std::string>{"open_url mailto:rota@ordano.test?subject=Week%202", "open_url TEL:+441234"}));
  EXPECT_TRUE(test->handed_over.empty());
}

// The handler gets the program's own name first and the link second, the shape of a real command
// line, so one handler can serve both cases.
TEST(UnshownLinks, LinksOfTheProgramsSchemeAreHandledAsALaterLaunchWouldBe) {
  auto test = make_opener_app();
  test->platform->runtime->events.link_not_shown(test->main, "ordano://navigate/rota");
  ASSERT_EQ(test->handed_over.size(), 1u);
  EXPECT_EQ(test->handed_over[0], (std::vector<std::string>{test->platform->argv.at(0), "ordano://navigate/rota"}));
  EXPECT_TRUE(test->platform->calls_starting("open_url").empty());
}

TEST(UnshownLinks, OtherSchemesAreDropped) {
  auto test = make_opener_app();
  // "ordanox" begins with the program's scheme and "mailto" lacks its colon, so a mere prefix test
  // would wrongly take either of them.
  for (const char* url : {"ftp://files.test/a", "ordanox://rota", "javascript:alert(1)", "mailto"})
    test->platform->runtime->events.link_not_shown(test->main, url);
  // Length 10 keeps the NUL and the "b" after it. As a plain literal the link would shrink to
  // "mailto:a", which would be opened.
  test->platform->runtime->events.link_not_shown(test->main, std::string("mailto:a\0b", 10));
  EXPECT_TRUE(test->platform->calls_starting("open_url").empty());
  EXPECT_TRUE(test->handed_over.empty());
}

}  // namespace
