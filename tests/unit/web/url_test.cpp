#include "web/url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// ---- The ordano: deep-link forms --------------------------------------------------------

struct DeepLinkCase {
  const char* input;
  const char* host;                  // hostname(): empty when there is none
  const char* pathname;              // the path serialisation
  std::optional<std::string> query;  // without "?", nullopt when absent
  const char* href;
};

void PrintTo(const DeepLinkCase& c, std::ostream* os) { *os << c.input; }

class DeepLinkForms : public testing::TestWithParam<DeepLinkCase> {};

TEST_P(DeepLinkForms, GiveHostPathQueryAndHref) {
  const DeepLinkCase& c = GetParam();
  std::optional<web::Url> url = web::parse_url(c.input);
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->scheme(), "ordano");
  EXPECT_EQ(url->hostname(), c.host);
  EXPECT_EQ(url->pathname(), c.pathname);
  EXPECT_EQ(url->query(), c.query);
  EXPECT_EQ(url->href(), c.href);
}

INSTANTIATE_TEST_SUITE_P(
    Url, DeepLinkForms,
    testing::Values(DeepLinkCase{"ordano:", "", "", std::nullopt, "ordano:"},
                    DeepLinkCase{"ordano://", "", "", std::nullopt, "ordano://"},
                    DeepLinkCase{"ordano:navigate/jobs", "", "navigate/jobs", std::nullopt, "ordano:navigate/jobs"},
                    DeepLinkCase{"ordano:///OPEN", "", "/OPEN", std::nullopt, "ordano:///OPEN"},
                    DeepLinkCase{"ordano://OPEN?TO=x", "OPEN", "", "TO=x", "ordano://OPEN?TO=x"},
                    DeepLinkCase{"ordano://open?to=/jobs", "open", "", "to=/jobs", "ordano://open?to=/jobs"},
                    DeepLinkCase{"ordano://navigate//jobs//", "navigate", "//jobs//", std::nullopt,
                                 "ordano://navigate//jobs//"},
                    DeepLinkCase{"ordano://jobs/ignored", "jobs", "/ignored", std::nullopt, "ordano://jobs/ignored"},
                    DeepLinkCase{"ordano:opening-hours", "", "opening-hours", std::nullopt, "ordano:opening-hours"},
                    DeepLinkCase{"ordano://open?", "open", "", "", "ordano://open?"}));

TEST(Url, DeepLinkOpaquePathAndHostFlags) {
  EXPECT_TRUE(web::parse_url("ordano:navigate/jobs")->has_opaque_path());
  EXPECT_FALSE(web::parse_url("ordano:navigate/jobs")->has_host());
  EXPECT_FALSE(web::parse_url("ordano://open")->has_opaque_path());
  EXPECT_TRUE(web::parse_url("ordano://")->has_host());
}

// ---- Every accessor, for inputs with and without a base ---------------------------------

struct AccessorCase {
  const char* input;
  const char* base;  // nullptr: none
  // nullptr href: the parse must fail
  const char* href;
  const char* protocol = "";
  const char* username = "";
  const char* password = "";
  const char* host = "";
  const char* hostname = "";
  const char* port = "";
  const char* pathname = "";
  const char* search = "";
  const char* hash = "";
  const char* origin = "";
};

void PrintTo(const AccessorCase& c, std::ostream* os) {
  *os << '"' << c.input << '"' << (c.base ? std::string(" against ") + c.base : std::string());
}

class Accessors : public testing::TestWithParam<AccessorCase> {};

TEST_P(Accessors, MatchTheUrlApi) {
  const AccessorCase& c = GetParam();
  std::optional<web::Url> url = c.base ? web::parse_url(c.input, std::string_view(c.base)) : web::parse_url(c.input);
  if (!c.href) {
    EXPECT_FALSE(url.has_value()) << url->href();
    return;
  }
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->href(), c.href);
  EXPECT_EQ(url->protocol(), c.protocol);
  EXPECT_EQ(url->username(), c.username);
  EXPECT_EQ(url->password(), c.password);
  EXPECT_EQ(url->host(), c.host);
  EXPECT_EQ(url->hostname(), c.hostname);
  EXPECT_EQ(url->port(), c.port);
  EXPECT_EQ(url->pathname(), c.pathname);
  EXPECT_EQ(url->search(), c.search);
  EXPECT_EQ(url->hash(), c.hash);
  EXPECT_EQ(url->origin(), c.origin);
}

INSTANTIATE_TEST_SUITE_P(
    Url, Accessors,
    testing::Values(
        AccessorCase{"https://user:pa:ss@App.Ordano.app:443/a/./b/../c?q=1#frag", nullptr,
                     "https://user:pa%3Ass@app.ordano.app/a/c?q=1#frag", "https:", "user", "pa%3Ass", "app.ordano.app",
                     "app.ordano.app", "", "/a/c", "?q=1", "#frag", "https://app.ordano.app"},
        AccessorCase{"http://localhost:5173/", nullptr, "http://localhost:5173/", "http:", "", "", "localhost:5173",
                     "localhost", "5173", "/", "", "", "http://localhost:5173"},
        AccessorCase{"  \thttp://exa\nmple.com/ \x01", nullptr, "http://example.com/", "http:", "", "", "example.com",
                     "example.com", "", "/", "", "", "http://example.com"},
        AccessorCase{"../x?y#z", "http://h/a/b/c", "http://h/a/x?y#z", "http:", "", "", "h", "h", "", "/a/x", "?y",
                     "#z", "http://h"},
        AccessorCase{"//other:8080", "https://h/p", "https://other:8080/", "https:", "", "", "other:8080", "other",
                     "8080", "/", "", "", "https://other:8080"},
        AccessorCase{"?", "http://h/p?q#f", "http://h/p?", "http:", "", "", "h", "h", "", "/p", "", "", "http://h"},
        AccessorCase{"#x", "data:text/plain,hi", "data:text/plain,hi#x", "data:", "", "", "", "", "", "text/plain,hi",
                     "", "#x", "null"},
        AccessorCase{"x", "data:text/plain,hi", nullptr}, AccessorCase{"nothing", nullptr, nullptr},
        AccessorCase{"http://", nullptr, nullptr}, AccessorCase{"http://a:65536/", nullptr, nullptr},
        AccessorCase{"http://a:b/", nullptr, nullptr}, AccessorCase{"http://user@/", nullptr, nullptr},
        AccessorCase{"http://0x7f.1/", nullptr, "http://127.0.0.1/", "http:", "", "", "127.0.0.1", "127.0.0.1", "", "/",
                     "", "", "http://127.0.0.1"},
        AccessorCase{"http://4294967295/", nullptr, "http://255.255.255.255/", "http:", "", "", "255.255.255.255",
                     "255.255.255.255", "", "/", "", "", "http://255.255.255.255"},
        AccessorCase{"http://4294967296/", nullptr, nullptr},
        AccessorCase{"http://0300.0250.1/", nullptr, "http://192.168.0.1/", "http:", "", "", "192.168.0.1",
                     "192.168.0.1", "", "/", "", "", "http://192.168.0.1"},
        AccessorCase{"http://1.2.3.09/", nullptr, nullptr}, AccessorCase{"http://foo.09/", nullptr, nullptr},
        AccessorCase{"http://[0:0:0:0:0:ffff:1.2.3.4]:80/", nullptr, "http://[::ffff:102:304]/", "http:", "", "",
                     "[::ffff:102:304]", "[::ffff:102:304]", "", "/", "", "", "http://[::ffff:102:304]"},
        AccessorCase{"http://[1:0:0:2:0:0:0:3]/", nullptr, "http://[1:0:0:2::3]/", "http:", "", "", "[1:0:0:2::3]",
                     "[1:0:0:2::3]", "", "/", "", "", "http://[1:0:0:2::3]"},
        AccessorCase{"http://[::1::]/", nullptr, nullptr},
        AccessorCase{"http://faß.de/", nullptr, "http://xn--fa-hia.de/", "http:", "", "", "xn--fa-hia.de",
                     "xn--fa-hia.de", "", "/", "", "", "http://xn--fa-hia.de"},
        AccessorCase{"http://%41.com/", nullptr, "http://a.com/", "http:", "", "", "a.com", "a.com", "", "/", "", "",
                     "http://a.com"},
        AccessorCase{"http://a%25b/", nullptr, nullptr}, AccessorCase{"foo://a%zz b/", nullptr, nullptr},
        AccessorCase{"foo://Host%41/p q", nullptr, "foo://Host%41/p%20q", "foo:", "", "", "Host%41", "Host%41", "",
                     "/p%20q", "", "", "null"},
        AccessorCase{"sc://ñ/x", nullptr, "sc://%C3%B1/x", "sc:", "", "", "%C3%B1", "%C3%B1", "", "/x", "", "", "null"},
        AccessorCase{"http://h/ä?ä#ä", nullptr, "http://h/%C3%A4?%C3%A4#%C3%A4", "http:", "", "", "h", "h", "",
                     "/%C3%A4", "?%C3%A4", "#%C3%A4", "http://h"},
        AccessorCase{"http://h/'\"<>`{}?'\"<>`#'\"<>`", nullptr,
                     "http://h/'%22%3C%3E%60%7B%7D?%27%22%3C%3E`#'%22%3C%3E%60", "http:", "", "", "h", "h", "",
                     "/'%22%3C%3E%60%7B%7D", "?%27%22%3C%3E`", "#'%22%3C%3E%60", "http://h"},
        AccessorCase{"file:///C|/x/../../y", nullptr, "file:///C:/y", "file:", "", "", "", "", "", "/C:/y", "", "",
                     "null"},
        AccessorCase{"file://localhost/etc", nullptr, "file:///etc", "file:", "", "", "", "", "", "/etc", "", "", "null"},
        AccessorCase{"file:c:\\a\\b", nullptr, "file:///c:/a/b", "file:", "", "", "", "", "", "/c:/a/b", "", "", "null"},
        AccessorCase{"/d", "file:///C:/a/b", "file:///C:/d", "file:", "", "", "", "", "", "/C:/d", "", "", "null"},
        AccessorCase{"web+x:/.//p", nullptr, "web+x:/.//p", "web+x:", "", "", "", "", "", "//p", "", "", "null"},
        AccessorCase{"blob:https://a.com:444/uuid", nullptr, "blob:https://a.com:444/uuid", "blob:", "", "", "", "", "",
                     "https://a.com:444/uuid", "", "", "https://a.com:444"},
        AccessorCase{"ws://h:80/%2e%2E/x", nullptr, "ws://h/x", "ws:", "", "", "h", "h", "", "/x", "", "", "ws://h"},
        AccessorCase{"HTTP:\\\\h\\p", nullptr, "http://h/p", "http:", "", "", "h", "h", "", "/p", "", "", "http://h"},
        AccessorCase{"http:h", "http://b/c", "http://b/h", "http:", "", "", "b", "b", "", "/h", "", "", "http://b"},
        AccessorCase{"http://a@b@c/", nullptr, "http://a%40b@c/", "http:", "a%40b", "", "c", "c", "", "/", "", "",
                     "http://c"},
        // "^" is in the path percent-encode set.
        AccessorCase{"https://h/a^b", nullptr, "https://h/a%5Eb", "https:", "", "", "h", "h", "", "/a%5Eb", "", "",
                     "https://h"},
        // In an opaque path, only the space right before "?" or "#" becomes %20.
        AccessorCase{"non-special:opaque  ?hi", nullptr, "non-special:opaque %20?hi", "non-special:", "", "", "", "",
                     "", "opaque %20", "?hi", "", "null"},
        AccessorCase{"non-special:a b #x", nullptr, "non-special:a b%20#x", "non-special:", "", "", "", "", "",
                     "a b%20", "", "#x", "null"},
        AccessorCase{"non-special:a b", nullptr, "non-special:a b", "non-special:", "", "", "", "", "", "a b", "", "",
                     "null"},
        // UTS #46 accepts symbols in a domain.
        AccessorCase{"https://%e2%98%83", nullptr, "https://xn--n3h/", "https:", "", "", "xn--n3h", "xn--n3h", "", "/",
                     "", "", "https://xn--n3h"}));

TEST(Url, BaseThatFailsIsAFailure) { EXPECT_FALSE(web::parse_url("/x", std::string_view("not a url")).has_value()); }

TEST(Url, InvalidUtf8IsReadWithReplacementCharacters) {
  std::optional<web::Url> url = web::parse_url("http://h/\xFF");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->pathname(), "/%EF%BF%BD");
}

TEST(Url, QueryAbsentAndEmptyAreDistinct) {
  EXPECT_EQ(web::parse_url("https://h/")->query(), std::nullopt);
  EXPECT_EQ(web::parse_url("https://h/?")->query(), std::optional<std::string>(""));
  EXPECT_EQ(web::parse_url("https://h/?")->search(), "");
}

}  // namespace
