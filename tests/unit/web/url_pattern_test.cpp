/*
 * Checks the compiling of URL patterns and their matching against URLs, in two parts. The first
 * puts the access-control grants' defaults on top of the constructor-string parser and checks
 * which URLs each grant lets through. The second goes through the pattern language itself: groups,
 * modifiers, regular expressions, canonicalised components, base URLs and patterns that must be
 * refused. Patterns are tested either on a URL string or on a UrlPatternInit, which gives the
 * components directly and so allows input that is not a whole URL.
 */
#include "web/url_pattern.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// The access-control grants' own rules on top of the constructor-string parser.
web::UrlPatternInit grant_init(std::string_view text) {
  auto parsed = web::parse_constructor_string(text);
  EXPECT_TRUE(parsed.ok()) << text;
  // A failed parse is recorded above; the empty init only lets the test go on.
  web::UrlPatternInit init = parsed.ok() ? *parsed : web::UrlPatternInit{};
  // A component left unset compiles to the wildcard. A hostname without a port gets "" instead,
  // which matches only the scheme's default port.
  if (init.hostname && !init.port) init.port = "";
  // An empty search or hash pattern would match only a URL without a query or fragment; the
  // wildcard makes the grant hold whatever these are.
  if (!init.search || init.search->empty()) init.search = "*";
  if (!init.hash || init.hash->empty()) init.hash = "*";
  // The bare "/" is widened as well, so a grant that names just an origin covers all of its paths
  // and not only the root.
  if (!init.pathname || init.pathname->empty() || *init.pathname == "/") init.pathname = "*";
  return init;
}

web::UrlPattern grant(std::string_view text) {
  auto pattern = web::compile_url_pattern(grant_init(text));
  EXPECT_TRUE(pattern.ok()) << text << ": " << (pattern.ok() ? "" : pattern.error());
  // After a failure the pattern of an empty init stands in, so that there is something to return.
  // It matches widely, but the test has already failed by then.
  return pattern.ok() ? std::move(*pattern) : *web::compile_url_pattern(web::UrlPatternInit{});
}

// The parser tells "empty" from "not given". A hostname without a port yields port "", while
// components the text does not reach stay nullopt for grant_init to fill in.
TEST(UrlPatternGrants, ConstructorStringGivesTheNamedComponents) {
  auto init = web::parse_constructor_string("https://app.ordano.app/*");
  ASSERT_TRUE(init.ok());
  EXPECT_EQ(init->protocol, "https");
  EXPECT_EQ(init->hostname, "app.ordano.app");
  EXPECT_EQ(init->port, "");  // a hostname without a port
  EXPECT_EQ(init->pathname, "/*");
  EXPECT_EQ(init->username, std::nullopt);
  EXPECT_EQ(init->search, std::nullopt);
  EXPECT_EQ(init->hash, std::nullopt);

  // The ":" after localhost opens the port, so "*" is the port's wildcard and not a path. The
  // pathname stays unset.
  auto local = web::parse_constructor_string("http://localhost:*");
  ASSERT_TRUE(local.ok());
  EXPECT_EQ(local->protocol, "http");
  EXPECT_EQ(local->hostname, "localhost");
  EXPECT_EQ(local->port, "*");
  EXPECT_EQ(local->pathname, std::nullopt);
}

// Grants consist of fixed text and wildcards, so none of them should need a regular expression
// group. The components read back are those after grant_init: the search "*" and the pathname "*"
// of the localhost grant come from there, not from the text.
TEST(UrlPatternGrants, CompileWithoutARegularExpression) {
  for (const char* text :
       {"https://app.ordano.app/*", "https://api.ordano.app/*", "http://localhost:*", "http://127.0.0.1:*"}) {
    web::UrlPattern pattern = grant(text);
    EXPECT_FALSE(pattern.has_regexp_groups()) << text;
  }
  web::UrlPattern app = grant("https://app.ordano.app/*");
  EXPECT_EQ(app.protocol(), "https");
  EXPECT_EQ(app.hostname(), "app.ordano.app");
  EXPECT_EQ(app.port(), "");
  EXPECT_EQ(app.pathname(), "/*");
  EXPECT_EQ(app.search(), "*");
  EXPECT_EQ(grant("http://localhost:*").port(), "*");
  EXPECT_EQ(grant("http://localhost:*").pathname(), "*");
}

struct GrantCase {
  const char* grant;
  const char* url;
  bool allowed;
};

void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.grant << " vs " << c.url; }

class UrlPatternGrantMatch : public testing::TestWithParam<GrantCase> {};

// Each URL is tested as a string and again as a parsed Url, and both ways must agree.
TEST_P(UrlPatternGrantMatch, AllowsExactlyItsOrigin) {
  const GrantCase& c = GetParam();
  web::UrlPattern pattern = grant(c.grant);
  EXPECT_EQ(pattern.test(c.url), c.allowed);
  std::optional<web::Url> url = web::parse_url(c.url);
  // "not a url" does not parse, so only the string form is checked for it; it must answer false,
  // not fail.
  if (url) {
    EXPECT_EQ(pattern.test(*url), c.allowed) << "through a parsed Url";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Web, UrlPatternGrantMatch,
    testing::Values(GrantCase{"https://app.ordano.app/*", "https://app.ordano.app", true},
                    GrantCase{"https://app.ordano.app/*", "https://app.ordano.app/jobs/12?x=1#top", true},
                    GrantCase{"https://app.ordano.app/*", "HTTPS://APP.ORDANO.APP/Jobs", true},
                    GrantCase{"https://app.ordano.app/*", "https://app.ordano.app:443/", true},
                    GrantCase{"https://app.ordano.app/*", "https://app.ordano.app:8443/", false},
                    GrantCase{"https://app.ordano.app/*", "http://app.ordano.app/", false},
                    GrantCase{"https://app.ordano.app/*", "https://evil.app.ordano.app/", false},
                    GrantCase{"https://app.ordano.app/*", "https://app.ordano.app.evil.com/", false},
                    GrantCase{"https://app.ordano.app/*", "https://user:pw@app.ordano.app/", true},
                    GrantCase{"https://app.ordano.app/*", "not a url", false},
                    GrantCase{"https://api.ordano.app/*", "https://api.ordano.app/v1/jobs?q", true},
                    GrantCase{"https://api.ordano.app/*", "https://app.ordano.app/", false},
                    GrantCase{"http://localhost:*", "http://localhost", true},
                    GrantCase{"http://localhost:*", "http://localhost:5173/index.html?x#y", true},
                    GrantCase{"http://localhost:*", "http://LOCALHOST:5173/", true},
                    GrantCase{"http://localhost:*", "https://localhost:5173/", false},
                    GrantCase{"http://localhost:*", "http://localhost.evil.com:5173/", false},
                    GrantCase{"http://localhost:*", "ws://localhost:5173/", false},
                    GrantCase{"http://127.0.0.1:*", "http://127.0.0.1:8080/x", true},
                    GrantCase{"http://127.0.0.1:*", "http://127.0.0.1/", true},
                    GrantCase{"http://127.0.0.1:*", "http://127.1:8080/", true},  // the same host, parsed
                    GrantCase{"http://127.0.0.1:*", "http://127.0.0.2:8080/", false},
                    GrantCase{"http://127.0.0.1:*", "http://[::1]:8080/", false}));

// ---- The standard's examples ------------------------------------------------------------

TEST(UrlPattern, NamedGroupsWildcardsAndModifiers) {
  // ":id" takes one non-empty path segment: "/books/" leaves it nothing, and "1/2" has a slash
  // that it cannot cross.
  auto books = web::compile_url_pattern(web::UrlPatternInit{.pathname = "/books/:id"});
  ASSERT_TRUE(books.ok());
  EXPECT_TRUE(books->test("https://example.com/books/123"));
  EXPECT_FALSE(books->test("https://example.com/books/"));
  EXPECT_FALSE(books->test("https://example.com/books/1/2"));

  // The "/" before ":id" belongs to the group as its prefix, so "?" makes both optional together
  // and "/books" matches without a trailing slash.
  auto optional = web::compile_url_pattern(web::UrlPatternInit{.pathname = "/books/:id?"});
  ASSERT_TRUE(optional.ok());
  EXPECT_TRUE(optional->test("https://example.com/books"));
  EXPECT_TRUE(optional->test("https://example.com/books/1"));
  EXPECT_FALSE(optional->test("https://example.com/books/1/2"));

  // With "+" the prefix repeats too: "/1", "/2" and "/3" are three rounds. At least one is needed,
  // so "/books" alone fails.
  auto repeated = web::compile_url_pattern(web::UrlPatternInit{.pathname = "/books/:id+"});
  ASSERT_TRUE(repeated.ok());
  EXPECT_TRUE(repeated->test("https://example.com/books/1/2/3"));
  EXPECT_FALSE(repeated->test("https://example.com/books"));

  auto any = web::compile_url_pattern(web::UrlPatternInit{.pathname = "/books/:id*"});
  ASSERT_TRUE(any.ok());
  EXPECT_TRUE(any->test("https://example.com/books"));
  EXPECT_TRUE(any->test("https://example.com/books/1/2"));

  // Unlike a named group, "*" crosses slashes, here taking "a/b/image".
  auto png = web::compile_url_pattern(web::UrlPatternInit{.pathname = "/*.png"});
  ASSERT_TRUE(png.ok());
  EXPECT_TRUE(png->test("https://example.com/a/b/image.png"));
  EXPECT_FALSE(png->test("https://example.com/image.jpg"));

  // Braces group text without capturing it. The optional "{*.}" takes "a.b." as one piece, since
  // "*" crosses dots, and the host must end right after "example.com".
  auto subdomains = web::compile_url_pattern(web::UrlPatternInit{.hostname = "{*.}?example.com"});
  ASSERT_TRUE(subdomains.ok());
  EXPECT_TRUE(subdomains->test("https://example.com/"));
  EXPECT_TRUE(subdomains->test("https://a.b.example.com/"));
  EXPECT_FALSE(subdomains->test("https://example.com.evil/"));

  auto grouped = web::compile_url_pattern("https://example.com/foo{/bar}?");
  ASSERT_TRUE(grouped.ok());
  EXPECT_TRUE(grouped->test("https://example.com/foo"));
  EXPECT_TRUE(grouped->test("https://example.com/foo/bar"));
  EXPECT_FALSE(grouped->test("https://example.com/foo/baz"));
  // The braces are kept in the pattern string, as "/foo/bar?" would make another group optional.
  EXPECT_EQ(grouped->pathname(), "/foo{/bar}?");
}

TEST(UrlPattern, RegexpGroupsRunAsEcmascriptRegExps) {
  // The expression in parentheses replaces the usual one-segment rule for ":id" and must match the
  // whole of its part, not just somewhere in it.
  auto digits = web::compile_url_pattern(web::UrlPatternInit{.pathname = "/books/:id(\\d+)"});
  ASSERT_TRUE(digits.ok());
  EXPECT_TRUE(digits->has_regexp_groups());
  EXPECT_TRUE(digits->test("https://example.com/books/123"));
  EXPECT_FALSE(digits->test("https://example.com/books/abc"));
  auto alternatives = web::compile_url_pattern(web::UrlPatternInit{.pathname = "/(blog|post)/:id"});
  ASSERT_TRUE(alternatives.ok());
  EXPECT_TRUE(alternatives->test("https://example.com/post/7"));
  EXPECT_FALSE(alternatives->test("https://example.com/page/7"));
}

// "pathname" is the pattern and "input" the pathname it is tested on.
struct RegexpCase {
  const char* pathname;
  const char* input;
  bool matches;
};

// What ECMAScript's RegExp with the "v" flag does: named groups,
// lookbehind, property escapes, and the set operations of the "v" flag.
TEST(UrlPattern, RegexpGroupsHaveTheVFlagsGrammar) {
  // "--" subtracts and "&&" intersects sets: [[a-z]--a] takes "z" but not "a", and [\d&&[0-1]]
  // takes "0" but not "3". The lookbehind row matches only if the expression can see the "/" that
  // was matched before its own group.
  const RegexpCase cases[] = {
      {"/:foo((?<x>a))", "/a", true}, {"/:foo((?<x>a))", "/b", false}, {"/([[a-z]--a])", "/z", true},
      {"/([[a-z]--a])", "/a", false}, {"/([\\d&&[0-1]])", "/0", true}, {"/([\\d&&[0-1]])", "/3", false},
      {"/((?<=/)x)", "/x", true},     {"/(\\p{Lu}+)", "/ABC", true},   {"/(\\p{Lu}+)", "/abc", false},
  };
  for (const RegexpCase& c : cases) {
    auto pattern = web::compile_url_pattern(web::UrlPatternInit{.pathname = c.pathname});
    ASSERT_TRUE(pattern.ok()) << c.pathname << ": " << pattern.error();
    // Testing on an init sets the pathname alone; the pattern's other components are wildcards and
    // accept the empty rest.
    EXPECT_EQ(pattern->test(web::UrlPatternInit{.pathname = c.input}), c.matches) << c.pathname << " " << c.input;
  }
}

TEST(UrlPattern, ARegexpThatEcmascriptRefusesIsRefusedWithItsReason) {
  // In the Unicode modes an unknown escape is an early error; so is a reversed quantifier.
  for (const char* pathname : {"/(\\m)", "/(\\H)", "/(a{2,1})", "/([[a-z]--])"}) {
    // The error must come when the pattern is compiled, not later as a pattern that matches
    // nothing. The last expression has a "--" with no right operand.
    auto bad = web::compile_url_pattern(web::UrlPatternInit{.pathname = pathname});
    ASSERT_FALSE(bad.ok()) << pathname;
    // The wording tells a refusal of the expression itself from other compile errors, such as an
    // unclosed parenthesis.
    EXPECT_NE(bad.error().find("invalid regular expression"), std::string::npos) << bad.error();
  }
}

// Runs of repeated parts reach the same places from many starts; each must still be tried
// as the standard's regular expression would.
TEST(UrlPattern, RepeatedPartsThatShareTheirPlaces) {
  const RegexpCase cases[] = {
      {"/**x", "/aaaax", true},    {"/**x", "/aaaa", false},         {"/*+*+y", "/ab/cy", true},
      {"/*+*+y", "/ab/c", false},  {"{/:a}+{/:b}+", "/x/y/z", true}, {"{/:a}+{/:b}+", "/x", false},
      {"{a*}+b", "/aXaYb", false}, {"/{a*}+b", "/aXaYb", true},      {"/{a*}+b", "/bXaYb", false},
  };
  for (const RegexpCase& c : cases) {
    auto pattern = web::compile_url_pattern(web::UrlPatternInit{.pathname = c.pathname});
    ASSERT_TRUE(pattern.ok()) << c.pathname << ": " << pattern.error();
    // Confirms that the row really goes without a regular expression group, modifiers and all.
    EXPECT_FALSE(pattern->has_regexp_groups()) << c.pathname;
    EXPECT_EQ(pattern->test(web::UrlPatternInit{.pathname = c.input}), c.matches) << c.pathname << " " << c.input;
  }
}

// The engine is one for the process; patterns compiled and tested on several threads at once
// must neither crash nor mix up answers.
TEST(UrlPattern, RegexpGroupsWorkFromSeveralThreadsAtOnce) {
  auto shared = web::compile_url_pattern(web::UrlPatternInit{.pathname = "/books/:id(\\d+)"});
  ASSERT_TRUE(shared.ok());
  // The workers only count their wrong answers; the one check is made after they have ended.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while the threads run. shared and wrong
    // are captured by reference and outlive the threads, which are joined below.
    threads.emplace_back([&shared, &wrong, t] {
      for (int i = 0; i < 300; ++i) {
        // Both a match and a refusal are asked of the shared pattern in each round, so an answer
        // taken from another call shows up either way.
        if (!shared->test("https://e.example/books/" + std::to_string(i)) || shared->test("https://e.example/books/x")) {
          ++wrong;
        }
        // Each thread also compiles its own pattern, such as "/t2/(\d+)" for t = 2, so compiling
        // overlaps with matching, and a pattern swapped between threads would not match.
        auto own = web::compile_url_pattern(web::UrlPatternInit{.pathname = "/t" + std::to_string(t) + "/(\\d+)"});
        if (!own.ok() || !own->test("https://e.example/t" + std::to_string(t) + "/7")) ++wrong;
      }
    });
  }
  // The join must come before the count is read, and before the vector goes: destroying a thread
  // that is still joinable ends the process.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Hostname and port patterns, and test inputs, are read as the URL API's setters read them.
TEST(UrlPattern, HostnameAndPortAreCanonicalisedLikeTheSetters) {
  // As in the hostname setter, "/" or "#" ends the host and the rest is dropped, and tabs are
  // removed. A space is forbidden in a host, so that pattern is refused instead of trimmed.
  auto path_after_host = web::compile_url_pattern(web::UrlPatternInit{.hostname = "example.com/ignoredpath"});
  ASSERT_TRUE(path_after_host.ok()) << path_after_host.error();
  EXPECT_EQ(path_after_host->hostname(), "example.com");
  auto fragment_after_host = web::compile_url_pattern(web::UrlPatternInit{.hostname = "bad#hostname"});
  ASSERT_TRUE(fragment_after_host.ok());
  EXPECT_TRUE(fragment_after_host->test(web::UrlPatternInit{.hostname = "bad"}));
  auto tab = web::compile_url_pattern(web::UrlPatternInit{.hostname = "bad\thostname"});
  ASSERT_TRUE(tab.ok());
  EXPECT_EQ(tab->hostname(), "badhostname");
  EXPECT_FALSE(web::compile_url_pattern(web::UrlPatternInit{.hostname = "bad hostname"}).ok());

  // The port is read as leading digits: "80x" gives 80, and the tab in "8\t0" is dropped, but
  // "x80" has no digit to start with and does not match.
  auto port = web::compile_url_pattern(web::UrlPatternInit{.port = "80"});
  ASSERT_TRUE(port.ok());
  EXPECT_TRUE(port->test(web::UrlPatternInit{.port = "80x"}));
  EXPECT_TRUE(port->test(web::UrlPatternInit{.port = "8\t0"}));
  EXPECT_FALSE(port->test(web::UrlPatternInit{.port = "x80"}));
  // 80 is the default port of http. The test input is therefore canonicalised to an empty port,
  // while the pattern written "80 " keeps "80", so the two do not match.
  auto trailing_space = web::compile_url_pattern(web::UrlPatternInit{.protocol = "http", .port = "80 "});
  ASSERT_TRUE(trailing_space.ok());
  EXPECT_EQ(trailing_space->port(), "80");
  EXPECT_FALSE(trailing_space->test(web::UrlPatternInit{.protocol = "http", .port = "80"}));
}

TEST(UrlPattern, ConstructorStringAndBaseUrl) {
  // The protocol and the host come from the base URL, so the same path on another host is refused.
  // Without a base a relative pattern has no protocol to go by and does not compile.
  auto relative = web::compile_url_pattern("/books/:id", "https://example.com");
  ASSERT_TRUE(relative.ok());
  EXPECT_TRUE(relative->test("https://example.com/books/1"));
  EXPECT_FALSE(relative->test("https://other.com/books/1"));
  auto no_base = web::compile_url_pattern("/books/:id");
  EXPECT_FALSE(no_base.ok());
}

TEST(UrlPattern, IgnoreCaseAppliesToPathSearchAndHash) {
  // Matching is case-sensitive unless the option is given, as the second pattern shows with the
  // same path.
  auto pattern = web::compile_url_pattern(web::UrlPatternInit{.pathname = "/Books/:id"}, {.ignore_case = true});
  ASSERT_TRUE(pattern.ok());
  EXPECT_TRUE(pattern->test("https://example.com/bOOKS/1"));
  auto sensitive = web::compile_url_pattern(web::UrlPatternInit{.pathname = "/Books/:id"});
  ASSERT_TRUE(sensitive.ok());
  EXPECT_FALSE(sensitive->test("https://example.com/bOOKS/1"));
}

TEST(UrlPattern, TestWithAnInitDictionary) {
  auto pattern = web::compile_url_pattern("https://example.com/books/:id");
  ASSERT_TRUE(pattern.ok());
  // The host of an init is canonicalised like that of a URL, so "EXAMPLE.com" matches.
  EXPECT_TRUE(pattern->test(web::UrlPatternInit{.protocol = "https", .hostname = "EXAMPLE.com", .pathname = "/books/1"}));
  EXPECT_FALSE(pattern->test(web::UrlPatternInit{.pathname = "/books/1"}));  // protocol "" does not match
  // The base gives protocol and host, and the relative path is resolved against it: "books/1"
  // replaces the last segment of "/x" and becomes "/books/1".
  EXPECT_TRUE(pattern->test(web::UrlPatternInit{.pathname = "books/1", .base_url = "https://example.com/x"}));
}

// The reasons, in order: an unclosed regular expression group, a name used twice, a capturing
// group inside a regular expression group, a port above 65535, a space in a host, and a base that
// is not a URL. Each comes back as an error result.
TEST(UrlPattern, PatternsThatDoNotCompile) {
  EXPECT_FALSE(web::compile_url_pattern(web::UrlPatternInit{.pathname = "/(foo"}).ok());
  EXPECT_FALSE(web::compile_url_pattern(web::UrlPatternInit{.pathname = "/:id/:id"}).ok());
  EXPECT_FALSE(web::compile_url_pattern(web::UrlPatternInit{.pathname = "/(a(b))"}).ok());
  EXPECT_FALSE(web::compile_url_pattern(web::UrlPatternInit{.port = "99999"}).ok());
  EXPECT_FALSE(web::compile_url_pattern(web::UrlPatternInit{.hostname = "exa mple.com"}).ok());
  EXPECT_FALSE(web::compile_url_pattern(web::UrlPatternInit{.base_url = "not a url"}).ok());
}

}  // namespace
