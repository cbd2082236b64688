// Semantic Versioning 2.0.0 (https://semver.org): parse, format, compare by precedence.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace shell {

struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;     // dot-separated identifiers after "-"
  std::vector<std::string> build_metadata;  // after "+"; ignored by precedence

  std::string to_string() const;
};

base::Result<SemVer, std::string> parse_semver(std::string_view text);

// Precedence as the standard's section 11 defines it; build metadata does not count.
std::strong_ordering compare_precedence(const SemVer& a, const SemVer& b);

// Equal in every field, build metadata included.
bool operator==(const SemVer& a, const SemVer& b);

}  // namespace shell
