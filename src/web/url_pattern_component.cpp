// A compiled component and its matcher: https://urlpattern.spec.whatwg.org/#compile-a-component
//
// The standard turns a component's parts into one regular expression. For parts of fixed
// text, named groups and wildcards we match the parts directly instead: the regular
// expression the standard generates for them is a concatenation of literals, "[^d]+?"
// (segment wildcard), ".*" (full wildcard) and the modifiers "?", "*" and "+" on
// prefix·inner·suffix units, and for a yes/no answer only the set of places each part can
// end at matters, not which one a lazy quantifier would pick. Component values are always
// ASCII (the canonicalisation percent-encodes everything else), so bytes are code points.
#include "web/regexp.h"
#include "web/url_pattern_internal.h"

namespace web {

using pattern::encode;
using Modifier = PatternPart::Modifier;
using PartType = PatternPart::Type;

PatternComponent::PatternComponent() : pattern_string_("*") {
  PatternPart part;
  part.type = PartType::full_wildcard;
  part.name = "0";
  parts_.push_back(part);
}
PatternComponent::~PatternComponent() = default;
PatternComponent::PatternComponent(const PatternComponent&) = default;
PatternComponent& PatternComponent::operator=(const PatternComponent&) = default;
PatternComponent::PatternComponent(PatternComponent&&) noexcept = default;
PatternComponent& PatternComponent::operator=(PatternComponent&&) noexcept = default;

namespace {

char fold(char c, bool ignore_case) {
  return (ignore_case && c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool literal_at(std::string_view value, size_t pos, std::string_view literal, bool ignore_case) {
  if (value.size() - pos < literal.size()) return false;
  if (!ignore_case) return value.compare(pos, literal.size(), literal) == 0;
  for (size_t i = 0; i < literal.size(); ++i) {
    if (fold(value[pos + i], ignore_case) != fold(literal[i], ignore_case)) return false;
  }
  return true;
}

// JavaScript's "." (the full wildcard's) matches every code point but the line terminators.
bool is_line_terminator_at(std::string_view value, size_t pos) {
  char c = value[pos];
  if (c == '\n' || c == '\r') return true;
  return c == '\xE2' && value.size() - pos >= 3 && value[pos + 1] == '\x80' &&
         (value[pos + 2] == '\xA8' || value[pos + 2] == '\xA9');
}

// Matches a list of parts against a value: match(i, pos) says whether parts[i...] match
// value[pos...] to its end. Failures are remembered, so the work is bounded by
// parts × positions × positions.
class PartsMatcher {
 public:
  PartsMatcher(const std::vector<PatternPart>& parts, std::string_view value, ComponentOptions options)
      : parts_(parts), value_(value), options_(options),
        failed_(parts.size() * (value.size() + 1), false) {}

  bool match(size_t index, size_t pos) {
    if (index == parts_.size()) return pos == value_.size();
    size_t key = index * (value_.size() + 1) + pos;
    if (failed_[key]) return false;
    const PatternPart& part = parts_[index];
    bool found = false;
    switch (part.modifier) {
      case Modifier::none:
        found = each_unit_end(part, pos, [&](size_t end) { return match(index + 1, end); });
        break;
      case Modifier::optional:
        found = match(index + 1, pos) ||
                each_unit_end(part, pos, [&](size_t end) { return match(index + 1, end); });
        break;
      case Modifier::zero_or_more:
      case Modifier::one_or_more:
        found = repeat(index, part, pos, part.modifier == Modifier::zero_or_more);
        break;
    }
    if (!found) failed_[key] = true;
    return found;
  }

 private:
  // Calls next(end) for each place one unit (prefix, inner, suffix; or the fixed text) that
  // starts at pos can end at, until next returns true.
  template <class Next>
  bool each_unit_end(const PatternPart& part, size_t pos, Next&& next) {
    const bool ignore_case = options_.ignore_case;
    if (part.type == PartType::fixed_text) {
      return literal_at(value_, pos, part.value, ignore_case) && next(pos + part.value.size());
    }
    if (!literal_at(value_, pos, part.prefix, ignore_case)) return false;
    const size_t start = pos + part.prefix.size();
    auto with_suffix = [&](size_t inner_end) {
      return literal_at(value_, inner_end, part.suffix, ignore_case) && next(inner_end + part.suffix.size());
    };
    if (part.type == PartType::segment_wildcard) {
      // "[^" delimiter "]+?": one or more code points that are not the delimiter.
      for (size_t end = start + 1; end <= value_.size(); ++end) {
        if (options_.delimiter && value_[end - 1] == options_.delimiter) break;
        if (with_suffix(end)) return true;
      }
      return false;
    }
    // ".*": any run without a line terminator.
    for (size_t end = start;; ++end) {
      if (with_suffix(end)) return true;
      if (end == value_.size() || is_line_terminator_at(value_, end)) return false;
    }
  }

  // unit+ (or unit*) followed by the rest of the parts. Each place is gone on from at most
  // once per part, whatever start led to it: when a repetition fails, everything after each
  // place it went on from has been tried, so a later start that reaches such a place has
  // nothing new there. (Without this, runs of wildcards cost positions cubed per part.)
  bool repeat(size_t index, const PatternPart& part, size_t pos, bool zero_allowed) {
    if (zero_allowed && match(index + 1, pos)) return true;
    if (expanded_.empty()) expanded_.assign(failed_.size(), false);
    const size_t row = index * (value_.size() + 1);
    if (expanded_[row + pos]) return false;
    expanded_[row + pos] = true;
    std::vector<size_t> frontier{pos};
    while (!frontier.empty()) {
      size_t from = frontier.back();
      frontier.pop_back();
      bool done = each_unit_end(part, from, [&](size_t end) {
        if (match(index + 1, end)) return true;
        if (!expanded_[row + end]) {
          expanded_[row + end] = true;
          frontier.push_back(end);
        }
        return false;
      });
      if (done) return true;
    }
    return false;
  }

  const std::vector<PatternPart>& parts_;
  std::string_view value_;
  ComponentOptions options_;
  std::vector<bool> failed_;
  std::vector<bool> expanded_;  // (part, place) gone on from by a repetition; made on first use
};

// Fixed text without modifiers, then one full wildcard without a suffix or a modifier: the
// component matches the text of the fixed parts and the wildcard's prefix, then anything.
std::optional<std::string> literal_before_trailing_wildcard(const std::vector<PatternPart>& parts) {
  if (parts.empty()) return std::nullopt;
  const PatternPart& last = parts.back();
  if (last.type != PartType::full_wildcard || last.modifier != Modifier::none || !last.suffix.empty()) {
    return std::nullopt;
  }
  std::string literal;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i].type != PartType::fixed_text || parts[i].modifier != Modifier::none) return std::nullopt;
    literal += parts[i].value;
  }
  literal += last.prefix;
  return literal;
}

bool is_everything(const std::vector<PatternPart>& parts) {
  return parts.size() == 1 && parts[0].type == PartType::full_wildcard && parts[0].prefix.empty() &&
         parts[0].suffix.empty() && (parts[0].modifier == Modifier::none || parts[0].modifier == Modifier::optional ||
                                     parts[0].modifier == Modifier::zero_or_more);
}

// Whether value[from...] holds no line terminator (what a full wildcard cannot match).
bool no_line_terminator_from(std::string_view value, size_t from) {
  for (size_t at = value.find_first_of("\n\r\xE2", from); at != std::string_view::npos;
       at = value.find_first_of("\n\r\xE2", at + 1)) {
    if (is_line_terminator_at(value, at)) return false;
  }
  return true;
}

}  // namespace

base::Result<PatternComponent, std::string> PatternComponent::compile(std::string_view input, EncodingCallback callback,
                                                                      ComponentOptions options) {
  // 1. Let part list be the result of running parse a pattern string given input, options,
  // and encoding callback.
  auto parts = pattern::parse_pattern_string(input, options, callback);
  if (!parts) return base::fail(parts.error());
  PatternComponent component;
  component.parts_ = std::move(*parts);
  component.options_ = options;
  // 6. Let pattern string be the result of running generate a pattern string.
  component.pattern_string_ = pattern::generate_pattern_string(component.parts_, options);
  bool has_regexp = false;
  for (const PatternPart& part : component.parts_) has_regexp = has_regexp || part.type == PartType::regexp;
  if (has_regexp) {
    // 2-5. Let regular expression be RegExpCreate(regular expression string, flags), flags
    // being "v", and "vi" when ignoreCase is true. "If this throws an exception, catch it, and
    // throw a TypeError."
    std::string source = pattern::generate_regular_expression(component.parts_, options);
    auto compiled = regexp::compile(source, options.ignore_case);
    if (!compiled) return base::fail("invalid regular expression /" + source + "/: " + compiled.error());
    component.regex_ = std::move(compiled.value());
    component.kind_ = Kind::regex;
  } else if (component.parts_.empty()) {
    component.kind_ = Kind::empty;
  } else if (is_everything(component.parts_)) {
    component.kind_ = Kind::everything;
  } else if (component.parts_.size() == 1 && component.parts_[0].type == PartType::fixed_text &&
             component.parts_[0].modifier == Modifier::none) {
    component.kind_ = Kind::fixed;
  } else if (std::optional<std::string> literal = literal_before_trailing_wildcard(component.parts_)) {
    // "/*", "/app/*", "https://..." prefixes: a starts-with test.
    component.kind_ = Kind::literal_then_anything;
    component.literal_ = std::move(*literal);
  } else {
    component.kind_ = Kind::general;
  }
  return component;
}

bool PatternComponent::matches(std::string_view value) const {
  switch (kind_) {
    case Kind::everything:
      return no_line_terminator_from(value, 0);
    case Kind::empty:
      return value.empty();
    case Kind::fixed:
      return value.size() == parts_[0].value.size() && literal_at(value, 0, parts_[0].value, options_.ignore_case);
    case Kind::literal_then_anything:
      return literal_at(value, 0, literal_, options_.ignore_case) && no_line_terminator_from(value, literal_.size());
    case Kind::general:
      return match_parts(value);
    case Kind::regex:
      return regexp::test(*regex_, value);
  }
  return false;
}

bool PatternComponent::match_parts(std::string_view value) const {
  PartsMatcher matcher(parts_, value, options_);
  return matcher.match(0, 0);
}

}  // namespace web
