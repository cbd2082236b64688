#include "shell/semver.h"

#include <algorithm>

namespace shell {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_identifier_char(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }

// Empty text is ruled out separately, as all_of is true for it; this is how parse_number refuses
// the missing middle part of "1..2".
bool is_numeric(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_digit); }

// <numeric identifier>: "0" or a digit run without a leading zero.
base::Result<std::uint64_t, std::string> parse_number(std::string_view s, std::string_view what) {
  if (!is_numeric(s)) return base::fail("invalid " + std::string(what) + " \"" + std::string(s) + "\"");
  if (s.size() > 1 && s[0] == '0') return base::fail(std::string(what) + " has a leading zero");
  std::uint64_t value = 0;
  for (char c : s) {
    auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned arithmetic would wrap silently.
    // 18446744073709551615 still passes; with a last digit of 6 the limit drops to one below the
    // value so far, and it fails.
    if (value > (UINT64_MAX - digit) / 10) return base::fail(std::string(what) + " is too large");
    value = value * 10 + digit;
  }
  return value;
}

base::Result<std::vector<std::string>, std::string> parse_identifiers(std::string_view s, bool pre_release) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t dot = s.find('.', start);
    std::string_view id = s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (id.empty()) return base::fail("empty identifier");
    if (!std::all_of(id.begin(), id.end(), is_identifier_char))
      return base::fail("invalid character in identifier \"" + std::string(id) + "\"");
    if (pre_release && is_numeric(id) && id.size() > 1 && id[0] == '0')
      return base::fail("numeric pre-release identifier has a leading zero");
    out.emplace_back(id);
    if (dot == std::string_view::npos) return out;
    start = dot + 1;
  }
}

std::string join(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) {
    if (!out.empty()) out += '.';
    out += id;
  }
  return out;
}

// Identifiers consisting of only digits compare numerically (by length first, as there are
// no leading zeros), others in ASCII order; numeric ones come before alphanumeric ones.
std::strong_ordering compare_identifier(const std::string& a, const std::string& b) {
  bool na = is_numeric(a), nb = is_numeric(b);
  if (na && nb) {
    // "9" against "10" is one digit against two, so 9 is less, where text order would put it last.
    // Nothing is converted, so numbers of any length compare without overflow.
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
  }
  if (na != nb) return na ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::string SemVer::to_string() const {
  std::string out = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!pre_release.empty()) out += "-" + join(pre_release);
  if (!build_metadata.empty()) out += "+" + join(build_metadata);
  return out;
}

base::Result<SemVer, std::string> parse_semver(std::string_view text) {
  SemVer v;
  std::string_view core = text;
  // Build metadata has to go first because it may contain hyphens: in 1.0.0+a-b the hyphen must
  // not start a pre-release.
  if (size_t plus = core.find('+'); plus != std::string_view::npos) {
    auto build = parse_identifiers(core.substr(plus + 1), false);
    if (!build) return base::fail("build metadata: " + build.error());
    v.build_metadata = std::move(build).value();
    core = core.substr(0, plus);
  }
  // Cuts at the first hyphen; later ones belong to the identifiers, as in 1.0.0-x-y.
  if (size_t dash = core.find('-'); dash != std::string_view::npos) {
    auto pre = parse_identifiers(core.substr(dash + 1), true);
    if (!pre) return base::fail("pre-release: " + pre.error());
    v.pre_release = std::move(pre).value();
    core = core.substr(0, dash);
  }
  std::uint64_t* parts[] = {&v.major, &v.minor, &v.patch};
  const char* names[] = {"major version", "minor version", "patch version"};
  for (int i = 0; i < 3; ++i) {
    size_t dot = core.find('.');
    if ((i < 2) == (dot == std::string_view::npos))
      return base::fail("\"" + std::string(text) + "\" is not MAJOR.MINOR.PATCH");
    auto number = parse_number(core.substr(0, dot), names[i]);
    if (!number) return base::fail(number.error());
    *parts[i] = number.value();
    core = dot == std::string_view::npos ? std::string_view{} : core.substr(dot + 1);
  }
  return v;
}

std::strong_ordering compare_precedence(const SemVer& a, const SemVer& b) {
  if (auto c = a.major <=> b.major; c != 0) return c;
  if (auto c = a.minor <=> b.minor; c != 0) return c;
  if (auto c = a.patch <=> b.patch; c != 0) return c;
  // A version with a pre-release has lower precedence than the same version without.
  if (a.pre_release.empty() && b.pre_release.empty()) return std::strong_ordering::equal;
  if (a.pre_release.empty()) return std::strong_ordering::greater;
  if (b.pre_release.empty()) return std::strong_ordering::less;
  for (size_t i = 0; i < a.pre_release.size() && i < b.pre_release.size(); ++i)
    if (auto c = compare_identifier(a.pre_release[i], b.pre_release[i]); c != 0) return c;
  // All shared identifiers are equal here, so the longer list ranks higher: 1.0.0-alpha comes
  // before 1.0.0-alpha.1.
  return a.pre_release.size() <=> b.pre_release.size();
}

bool operator==(const SemVer& a, const SemVer& b) {
  return a.major == b.major && a.minor == b.minor && a.patch == b.patch && a.pre_release == b.pre_release &&
         a.build_metadata == b.build_metadata;
}

}  // namespace shell
