/*
 * Checks the parser, the formatter and the ordering of semantic versions. Valid texts are parsed,
 * compared part by part and formatted back to the same text; invalid ones must give an error and
 * no partial result. Precedence is checked apart from equality, because the two disagree on build
 * metadata.
 */
#include "shell/semver.h"

#include <gtest/gtest.h>

namespace {

using shell::parse_semver;

struct Valid {
  const char* text;
  std::uint64_t major, minor, patch;
  std::vector<std::string> pre, build;
};

class SemVerValid : public testing::TestWithParam<Valid> {};

TEST_P(SemVerValid, ParsesAndFormatsBack) {
  const Valid& c = GetParam();
  auto v = parse_semver(c.text);
  // Stops the row here on a parse error, since the lines below dereference v.
  ASSERT_TRUE(v.ok()) << v.error();
  EXPECT_EQ(v->major, c.major);
  EXPECT_EQ(v->minor, c.minor);
  EXPECT_EQ(v->patch, c.patch);
  EXPECT_EQ(v->pre_release, c.pre);
  EXPECT_EQ(v->build_metadata, c.build);
  EXPECT_EQ(v->to_string(), c.text);
}

// Identifiers stay strings, so the build "001" keeps its zeros and formats back unchanged. Hyphens
// belong to an identifier: "x-y-z.--" splits only at the dot, into "x-y-z" and "--". The last row
// is the largest 64-bit number.
INSTANTIATE_TEST_SUITE_P(
    Grammar, SemVerValid,
    testing::Values(Valid{"0.1.0", 0, 1, 0, {}, {}}, Valid{"1.2.3-alpha.1", 1, 2, 3, {"alpha", "1"}, {}},
                    Valid{"1.0.0-0.3.7", 1, 0, 0, {"0", "3", "7"}, {}},
                    Valid{"1.0.0-x-y-z.--", 1, 0, 0, {"x-y-z", "--"}, {}},
                    Valid{"1.0.0+20130313144700", 1, 0, 0, {}, {"20130313144700"}},
                    Valid{"1.0.0-beta+exp.sha.5114f85", 1, 0, 0, {"beta"}, {"exp", "sha", "5114f85"}},
                    Valid{"1.0.0+001", 1, 0, 0, {}, {"001"}},
                    Valid{"18446744073709551615.0.0", 18446744073709551615u, 0, 0, {}, {}}));

class SemVerInvalid : public testing::TestWithParam<const char*> {};

TEST_P(SemVerInvalid, IsAnError) { EXPECT_FALSE(parse_semver(GetParam()).ok()) << GetParam(); }

// Leading zeros are refused in the three numbers and in a numeric pre-release such as "01", though
// build metadata may have them. An empty identifier is refused wherever it stands: after "-",
// after "+", between two dots, or in "-+". 18446744073709551616 is one more than 64 bits hold and
// must fail, not wrap to 0.
INSTANTIATE_TEST_SUITE_P(Grammar, SemVerInvalid,
                         testing::Values("", "1", "1.2", "1.2.3.4", "01.2.3", "1.02.3", "1.2.03", "1.2.3-", "1.2.3+",
                                         "1.2.3-01", "1.2.3-a..b", "1.2.3-a_b", "v1.2.3", " 1.2.3", "1.2.3 ",
                                         "18446744073709551616.0.0", "1.2.-3", "1.2.3-+"));

// Each version ranks below the next. Numeric identifiers compare as numbers, so beta.2 comes
// before beta.11; a number ranks below a word (alpha.1 before alpha.beta); a pre-release ranks
// below its release.
TEST(SemVerPrecedence, FollowsTheStandardsChain) {
  const char* chain[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta",
                         "1.0.0-beta",  "1.0.0-beta.2",  "1.0.0-beta.11",
                         "1.0.0-rc.1",  "1.0.0",         "1.0.1",
                         "1.1.0",       "2.0.0"};
  // Only neighbours are compared, in both directions, so a comparison that always gave "less"
  // would fail too.
  for (size_t i = 0; i + 1 < std::size(chain); ++i) {
    auto a = parse_semver(chain[i]), b = parse_semver(chain[i + 1]);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_TRUE(shell::compare_precedence(*a, *b) < 0) << chain[i] << " < " << chain[i + 1];
    EXPECT_TRUE(shell::compare_precedence(*b, *a) > 0) << chain[i + 1] << " > " << chain[i];
  }
}

// Zero from compare_precedence does not mean that two versions are the same: 1.0.0+a and 1.0.0+b
// rank alike yet are unequal.
TEST(SemVerPrecedence, IgnoresBuildMetadataButEqualityDoesNot) {
  auto a = parse_semver("1.0.0+a"), b = parse_semver("1.0.0+b");
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_TRUE(shell::compare_precedence(*a, *b) == 0);
  EXPECT_FALSE(*a == *b);
}

TEST(SemVerPrecedence, PackageVersionEqualsItsParts) {
  auto v = parse_semver("0.1.0");
  ASSERT_TRUE(v.ok());
  EXPECT_TRUE(*v == (shell::SemVer{0, 1, 0, {}, {}}));
}

}  // namespace
