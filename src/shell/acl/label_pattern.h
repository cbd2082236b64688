// Window and web-view label patterns of the grants: globs, matched against the whole label,
// case-sensitively. They are compiled once, when the list is made, because the bridge
// matches them on every page command and nearly all of them are a plain label.
#pragma once

#include <string>
#include <string_view>

namespace shell {

class LabelPattern {
 public:
  explicit LabelPattern(std::string glob);

  bool matches(std::string_view label) const;
  const std::string& glob() const { return glob_; }

  friend bool operator==(const LabelPattern& a, const LabelPattern& b) { return a.glob_ == b.glob_; }

 private:
  std::string glob_;
  // Without "*", "?" or "[" a glob matches exactly its own text, so a byte comparison does.
  bool literal_;
};

}  // namespace shell
