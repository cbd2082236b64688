/*
 * Checks glob matching as a table of pattern, text and expected answer. A pattern must cover the
 * whole text and letters match by case, so "main" takes neither "main2" nor "Main".
 */
#include "web/glob.h"

#include <gtest/gtest.h>

namespace {

struct GlobCase {
  const char* pattern;
  const char* text;
  bool matches;
};

// GoogleTest prints a failing row through this; it would otherwise show the struct in its own
// generic form.
void PrintTo(const GlobCase& c, std::ostream* os) { *os << '"' << c.pattern << "\" vs \"" << c.text << '"'; }

class Glob : public testing::TestWithParam<GlobCase> {};

TEST_P(Glob, Matches) {
  const GlobCase& c = GetParam();
  EXPECT_EQ(web::glob_match(c.pattern, c.text), c.matches);
}

// "*" takes any run, the empty one and "/" included; "?" takes exactly one character, however many
// bytes it has. In a set both "!" and "^" negate, a "]" in first place is a member, as in "[]a]",
// and so is a "-" in last place. The final row can never match, as the text has no "b"; a matcher
// that went back over every star would try a huge number of splits before saying so.
INSTANTIATE_TEST_SUITE_P(
    Web, Glob,
    testing::Values(GlobCase{"main", "main", true}, GlobCase{"main", "Main", false}, GlobCase{"main", "main2", false},
                    GlobCase{"main", "", false}, GlobCase{"", "", true}, GlobCase{"*", "", true},
                    GlobCase{"*", "a/b/c", true}, GlobCase{"a*", "a", true}, GlobCase{"a*c", "abbbc", true},
                    GlobCase{"a*c", "abbb", false}, GlobCase{"*/*", "x/y/z", true}, GlobCase{"**", "anything", true},
                    GlobCase{"?", "", false}, GlobCase{"?", "a", true}, GlobCase{"?", "ab", false},
                    GlobCase{"?", "\xC3\xA4", true},  // one character, two bytes
                    GlobCase{"w-?", "w-/", true}, GlobCase{"[abc]", "b", true}, GlobCase{"[abc]", "d", false},
                    GlobCase{"[a-c]x", "bx", true}, GlobCase{"[a-c]x", "Bx", false}, GlobCase{"[!a-c]", "d", true},
                    GlobCase{"[!a-c]", "a", false}, GlobCase{"[^a-c]", "d", true}, GlobCase{"[^a-c]", "b", false},
                    GlobCase{"[]a]", "]", true}, GlobCase{"[]a]", "a", true}, GlobCase{"[!]]", "]", false},
                    GlobCase{"[a-]", "-", true}, GlobCase{"[*]", "*", true}, GlobCase{"[*]", "x", false},
                    GlobCase{"[ä-ö]", "\xC3\xB6", true},
                    // An unclosed "[" is a literal "[".
                    GlobCase{"[abc", "[abc", true}, GlobCase{"[abc", "a", false}, GlobCase{"win[", "win[", true},
                    GlobCase{"[", "[", true}, GlobCase{"[!", "[!", true}, GlobCase{"*[", "ab[", true},
                    GlobCase{"\\*", "\\x", true},  // a backslash is an ordinary character
                    GlobCase{"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false}));

}  // namespace
